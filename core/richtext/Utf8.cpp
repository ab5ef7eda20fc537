/*
 * Decodes UTF-8 one code point at a time and sorts code points into white space and punctuation;
 * utf8Length counts code points by repeated decoding.
 */
#include "core/richtext/Utf8.h"

namespace fb {

char32_t nextCodePoint(std::string_view text, std::size_t& at)
{
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    std::size_t extra = 0;
    char32_t value = lead;
    // Leads 0xF0 to 0xF4 take three continuation bytes, 0xE0 to 0xEF two, 0xC2 to 0xDF one; ASCII,
    // stray continuations, 0xC0, 0xC1 and 0xF5 upward take none.
    if (lead >= 0xF0 && lead < 0xF5) {
        extra = 3;
        value = lead & 0x07;
    } else if (lead >= 0xE0 && lead < 0xF0) {
        extra = 2;
        value = lead & 0x0F;
    } else if (lead >= 0xC2 && lead < 0xE0) {
        extra = 1;
        value = lead & 0x1F;
    }
    std::size_t i = 1;
    // Stops at the end of the text or at the first byte that is not of the form 10xxxxxx.
    for (; i <= extra && at + i < text.size() && (byte(at + i) & 0xC0) == 0x80; ++i)
        value = (value << 6) | (byte(at + i) & 0x3F);
    // A short or broken sequence yields just its lead byte and advances one byte, so the bytes
    // after it are read again on their own: E2 82 'A' gives 0xE2, 0x82, then 'A'.
    if (extra == 0 || i <= extra) {
        at += 1;
        return lead;
    }
    at += extra + 1;
    return value;
}

std::size_t utf8Length(std::string_view text)
{
    std::size_t count = 0;
    // Each call advances at least one byte, so the loop ends.
    for (std::size_t at = 0; at < text.size(); ++count)
        nextCodePoint(text, at);
    return count;
}

bool isWhiteSpace(char32_t c)
{
    return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
           (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F ||
           c == 0x3000;
}

bool isPunctuation(char32_t c)
{
    switch (c) {
    case '!': case '"': case '#': case '%': case '&': case '\'': case '(': case ')': case '*':
    case ',': case '-': case '.': case '/': case ':': case ';': case '?': case '@': case '[':
    case '\\': case ']': case '_': case '{': case '}':
    case 0xA1: case 0xA7: case 0xAB: case 0xB6: case 0xB7: case 0xBB: case 0xBF:
    case 0x3001: case 0x3002: case 0x3003:
        return true;
    default:
        return (c >= 0x2010 && c <= 0x2027) || (c >= 0x2030 && c <= 0x2043) || (c >= 0x2045 && c <= 0x2051) ||
               (c >= 0x2053 && c <= 0x205E);
    }
}

} // namespace fb
