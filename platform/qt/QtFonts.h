// Turning the layout's fonts into Qt fonts. Sizes are points on a 72-dpi
// device, so that one point of the layout is one unit of the painter.
#pragma once

#include "core/richtext/TextFont.h"

#include <QFont>
#include <QFontMetricsF>

namespace fb {

// The empty family is the application's default font.
QFont toQFont(const TextFont& font);

// Metrics on the 72-dpi reference device.
QFontMetricsF metricsFor(const QFont& font);

// Pictures drawn at 72 dpi: a pixel is a point.
inline constexpr int kDotsPerMeter72 = 2835;

} // namespace fb
