// Text measurement with Qt's fonts (the application's default font as the
// system font).
#pragma once

#include "core/richtext/TextMeasurer.h"

#include <QFontMetricsF>

#include <array>
#include <memory>
#include <vector>

namespace fb {

class QtTextMeasurer : public TextMeasurer {
public:
    QtTextMeasurer();
    ~QtTextMeasurer() override;

    Size measure(const std::string& text, const TextFont& font) const override;
    double ascender(const TextFont& font) const override;
    double descender(const TextFont& font) const override;
    double capHeight(const TextFont& font) const override;

private:
    // A font in use with its metrics and the advances of the ASCII
    // characters met so far. Fonts are drawn without kerning, so a plain
    // ASCII word is exactly as wide as its characters' advances together.
    struct FontEntry {
        TextFont font;
        QFontMetricsF metrics;
        double height;
        std::array<double, 128> advances;
    };
    FontEntry& entry(const TextFont& font) const;

    // A layout uses a handful of fonts; the most recently used comes first.
    mutable std::vector<std::unique_ptr<FontEntry>> fonts_;
};

} // namespace fb
