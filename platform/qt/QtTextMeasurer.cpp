#include "platform/qt/QtTextMeasurer.h"

#include "platform/qt/QtFonts.h"

namespace fb {

const QFontMetricsF& QtTextMeasurer::metrics(const TextFont& font) const
{
    if (!lastMetrics_ || !(font == lastFont_)) {
        lastFont_ = font;
        lastMetrics_.emplace(metricsFor(toQFont(font)));
    }
    return *lastMetrics_;
}

Size QtTextMeasurer::measure(const std::string& text, const TextFont& font) const
{
    const QFontMetricsF& m = metrics(font);
    return {m.horizontalAdvance(QString::fromUtf8(text.data(), qsizetype(text.size()))), m.height()};
}

double QtTextMeasurer::ascender(const TextFont& font) const
{
    return metrics(font).ascent();
}

double QtTextMeasurer::descender(const TextFont& font) const
{
    return metrics(font).descent();
}

double QtTextMeasurer::capHeight(const TextFont& font) const
{
    return metrics(font).capHeight();
}

} // namespace fb
