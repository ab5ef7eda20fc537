/*
 * Splits texts on a separator and trims blanks from their ends.
 */
#include "core/calc/TextParts.h"

namespace fb {

std::vector<std::string> splitText(std::string_view text, std::string_view separator)
{
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t at = text.find(separator, start);
        if (at == std::string_view::npos) {
            // An empty text, or one ending in the separator, ends with an empty part: "a|" gives
            // "a" and "".
            parts.emplace_back(text.substr(start));
            return parts;
        }
        parts.emplace_back(text.substr(start, at - start));
        start = at + separator.size();
    }
}

std::string_view trimWhitespace(std::string_view text)
{
    constexpr std::string_view kBlanks = " \t\r\n\v\f";
    const auto first = text.find_first_not_of(kBlanks);
    if (first == std::string_view::npos)
        return {};
    // The result views the caller's text, which must outlive it.
    return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

} // namespace fb
