// Text measurement, the one font service the layout needs.
#pragma once

#include "core/richtext/Geometry.h"
#include "core/richtext/TextFont.h"

#include <string>

namespace fb {

class TextMeasurer {
public:
    virtual ~TextMeasurer() = default;
    // Width and height of a UTF-8 string set in the font on one line.
    virtual Size measure(const std::string& text, const TextFont& font) const = 0;
    virtual double ascender(const TextFont& font) const = 0;
    virtual double descender(const TextFont& font) const = 0;
    virtual double capHeight(const TextFont& font) const = 0;
};

} // namespace fb
