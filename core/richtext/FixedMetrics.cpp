/*
 * Sizes text as 0.5·pointSize per utf8Length unit wide and 1.2·pointSize high.
 */
#include "core/richtext/FixedMetrics.h"

#include "core/richtext/Utf8.h"

namespace fb {

Size FixedMetrics::measure(const std::string& text, const TextFont& font) const
{
    return {0.5 * font.pointSize * double(utf8Length(text)), 1.2 * font.pointSize};
}

} // namespace fb
