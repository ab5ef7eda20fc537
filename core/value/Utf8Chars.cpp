#include "core/value/Utf8Chars.h"

namespace fb {
namespace {

// The length of the sequence a lead byte starts; a stray continuation or
// invalid byte stands alone.
std::size_t sequenceLength(unsigned char lead)
{
    if (lead >= 0xF0 && lead <= 0xF7)
        return 4;
    if (lead >= 0xE0)
        return lead <= 0xEF ? 3 : 1;
    if (lead >= 0xC0)
        return 2;
    return 1;
}

} // namespace

std::vector<std::string> utf8Chars(std::string_view text)
{
    std::vector<std::string> chars;
    for (std::size_t p = 0; p < text.size();) {
        std::size_t n = sequenceLength(static_cast<unsigned char>(text[p]));
        std::size_t end = p + 1;
        while (end < text.size() && end < p + n && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
            ++end;
        chars.emplace_back(text.substr(p, end - p));
        p = end;
    }
    return chars;
}

std::size_t utf16Length(std::string_view text)
{
    std::size_t length = 0;
    for (const auto& c : utf8Chars(text))
        length += c.size() == 4 ? 2 : 1;
    return length;
}

} // namespace fb
