/*
 * Measures text with Qt font metrics, keeping at most sixteen fonts in a list ordered by last use,
 * each with a table of ASCII advances filled as characters are met. entry finds or builds a font's
 * record and moves it to the front, and measure, ascender, descender and capHeight all go through
 * it, so every query refreshes its font's place. A string wholly in ASCII measures as the sum of
 * its cached advances. At the first byte of 128 or more, the partial sum is dropped and the whole
 * string is handed to Qt's shaper instead.
 */
#include "platform/qt/QtTextMeasurer.h"

#include "platform/qt/QtFonts.h"

#include <algorithm>

namespace fb {
namespace {

constexpr std::size_t kFontsKept = 16;
// Marks an advance not measured yet; entry fills every slot of a new record with it.
constexpr double kUnknown = -1;

} // namespace

QtTextMeasurer::QtTextMeasurer() = default;
QtTextMeasurer::~QtTextMeasurer() = default;

QtTextMeasurer::FontEntry& QtTextMeasurer::entry(const TextFont& font) const
{
    auto found = std::find_if(fonts_.begin(), fonts_.end(), [&](const auto& e) { return e->font == font; });
    if (found == fonts_.end()) {
        const QFontMetricsF metrics = metricsFor(toQFont(font));
        auto e = std::unique_ptr<FontEntry>(new FontEntry{font, metrics, metrics.height(), {}});
        e->advances.fill(kUnknown);
        // A seventeenth font drops the least recently used record, which sits at the back.
        if (fonts_.size() >= kFontsKept)
            fonts_.pop_back();
        fonts_.insert(fonts_.begin(), std::move(e));
        return *fonts_.front();
    }
    if (found != fonts_.begin())
        std::rotate(fonts_.begin(), found, found + 1);
    return *fonts_.front();
}

Size QtTextMeasurer::measure(const std::string& text, const TextFont& font) const
{
    FontEntry& e = entry(font);
    double width = 0;
    for (unsigned char c : text) {
        if (c >= 128) {
            // Beyond ASCII the shaper decides (combining marks, scripts).
            width = e.metrics.horizontalAdvance(QString::fromUtf8(text.data(), qsizetype(text.size())));
            return {width, e.height};
        }
        double& advance = e.advances[c];
        if (advance == kUnknown)
            advance = e.metrics.horizontalAdvance(QChar(c));
        width += advance;
    }
    return {width, e.height};
}

double QtTextMeasurer::ascender(const TextFont& font) const
{
    return entry(font).metrics.ascent();
}

double QtTextMeasurer::descender(const TextFont& font) const
{
    return entry(font).metrics.descent();
}

double QtTextMeasurer::capHeight(const TextFont& font) const
{
    return entry(font).metrics.capHeight();
}

} // namespace fb
