// Text measurement with Qt's fonts (the application's default font as the
// system font).
#pragma once

#include "core/richtext/TextMeasurer.h"

#include <QFontMetricsF>

#include <optional>

namespace fb {

class QtTextMeasurer : public TextMeasurer {
public:
    Size measure(const std::string& text, const TextFont& font) const override;
    double ascender(const TextFont& font) const override;
    double descender(const TextFont& font) const override;
    double capHeight(const TextFont& font) const override;

private:
    const QFontMetricsF& metrics(const TextFont& font) const;

    // The metrics of the font asked for last: text is measured word by
    // word, mostly in the same font.
    mutable TextFont lastFont_;
    mutable std::optional<QFontMetricsF> lastMetrics_;
};

} // namespace fb
