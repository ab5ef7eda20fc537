// The library's colour settings as Qt colours.
#pragma once

#include "core/base/Color.h"

#include <QColor>

#include <optional>

namespace fb {

// An absent setting draws white.
inline QColor toQColor(const std::optional<Color>& color)
{
    if (!color)
        return Qt::white;
    return QColor::fromRgbF(float(color->red), float(color->green), float(color->blue), float(color->alpha));
}

} // namespace fb
