/*
 * Copies the text byte by byte, putting the three-byte look-alike in place of each '<'; all other
 * bytes pass unchanged.
 */
#include "core/tape/PlainTextMarkup.h"

namespace fb {

std::string plainTextMarkup(std::string_view text)
{
    constexpr std::string_view kLookAlike = "\u2039";
    std::string markup;
    markup.reserve(text.size());
    for (const char c : text) {
        if (c == '<')
            markup += kLookAlike;
        else
            markup += c;
    }
    return markup;
}

} // namespace fb
