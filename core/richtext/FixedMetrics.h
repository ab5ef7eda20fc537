// Measurement with fixed proportions, independent of any installed font:
// every character of a font of size S is 0.5·S wide and a line 1.2·S high.
// Layouts measured with it are reproducible on every machine.
#pragma once

#include "core/richtext/TextMeasurer.h"

namespace fb {

class FixedMetrics : public TextMeasurer {
public:
    Size measure(const std::string& text, const TextFont& font) const override;
    double ascender(const TextFont& font) const override { return 0.9 * font.pointSize; }
    double descender(const TextFont& font) const override { return 0.3 * font.pointSize; }
    double capHeight(const TextFont& font) const override { return 0.7 * font.pointSize; }
};

} // namespace fb
