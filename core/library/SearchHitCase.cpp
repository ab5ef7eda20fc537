/*
 * Lowercases UTF-8 text one character at a time. decode reads each well-formed sequence, lowercase
 * maps its code point through fixed shifts, single cases and alternating-pair tables, and encode
 * writes it back only when it changed. Bytes that do not start a well-formed sequence are copied
 * one at a time. No mapping makes a character longer in bytes, so reserving the input size is
 * always enough.
 */
#include "core/library/SearchHitCase.h"

namespace fb {
namespace {

// Both ends are inclusive.
struct Range {
    char32_t first;
    char32_t last;
};

// Alphabets whose capital and small letters alternate, the capital on the
// even code point or, in the second table, on the odd one.
constexpr Range kCapitalOnEven[] = {
    {0x0100, 0x012F}, {0x0132, 0x0137}, {0x014A, 0x0177}, {0x03D8, 0x03EF}, {0x0460, 0x0481},
    {0x048A, 0x04BF}, {0x04D0, 0x052F}, {0x1E00, 0x1E95}, {0x1EA0, 0x1EFF},
};
constexpr Range kCapitalOnOdd[] = {{0x0139, 0x0148}, {0x0179, 0x017E}, {0x04C1, 0x04CE}};

bool within(const Range& range, char32_t c)
{
    return c >= range.first && c <= range.last;
}

char32_t lowercase(char32_t c)
{
    // A shift of 0x20, as in 0x41 to 0x61, with 0xD7 and 0x03A2 excluded so that they stay
    // unchanged.
    if ((c >= 'A' && c <= 'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7) || (c >= 0x0391 && c <= 0x03AB && c != 0x03A2) ||
        (c >= 0x0410 && c <= 0x042F) || (c >= 0xFF21 && c <= 0xFF3A))
        return c + 0x20;
    // For example, 0x0400 becomes 0x0450.
    if (c >= 0x0400 && c <= 0x040F)
        return c + 0x50;
    if (c >= 0x0531 && c <= 0x0556)
        return c + 0x30;
    // For example, 0x0388 becomes 0x03AD.
    if (c >= 0x0388 && c <= 0x038A)
        return c + 0x25;
    // These capitals have no common shift. 0x0130 maps to a one-byte letter, so it shrinks from
    // two bytes to one.
    switch (c) {
    case 0x0130: return 'i';
    case 0x0178: return 0xFF;
    case 0x0386: return 0x03AC;
    case 0x038C: return 0x03CC;
    case 0x038E: return 0x03CD;
    case 0x038F: return 0x03CE;
    case 0x04C0: return 0x04CF;
    default: break;
    }
    // For example, 0x0100 is even inside the first range and becomes 0x0101, while 0x0101 is odd
    // and is left as it is.
    for (const Range& range : kCapitalOnEven)
        if (within(range, c) && c % 2 == 0)
            return c + 1;
    // For example, 0x0139 is odd and becomes 0x013A.
    for (const Range& range : kCapitalOnOdd)
        if (within(range, c) && c % 2 == 1)
            return c + 1;
    return c;
}

// The length of the well-formed UTF-8 sequence at the start of text and its
// character, or 0 when the bytes there are no such sequence.
std::size_t decode(const std::string& text, std::size_t at, char32_t& c)
{
    // The caller guarantees at < text.size(). Later bytes are read only after the length check
    // below.
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[at + i]); };
    const unsigned char lead = byte(0);
    // Continuation bytes and leads 0xC0, 0xC1 and 0xF5 or above start no valid sequence. Rejecting
    // 0xC0 and 0xC1 already rules out overlong two-byte forms.
    std::size_t length = lead < 0x80 ? 1 : lead >= 0xC2 && lead < 0xE0 ? 2 : lead >= 0xE0 && lead < 0xF0 ? 3
                                         : lead >= 0xF0 && lead < 0xF5 ? 4 : 0;
    // A sequence cut off by the end of the text counts as invalid.
    if (length == 0 || at + length > text.size())
        return 0;
    // The mask keeps the lead's payload bits: 0x1F for two bytes, 0x0F for three and 0x07 for
    // four. For example, C3 9C gives 0x03, then (0x03 << 6) | 0x1C = 0xDC.
    c = length == 1 ? lead : char32_t(lead & (0x7F >> length));
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xC0) != 0x80)
            return 0;
        c = (c << 6) | (byte(i) & 0x3F);
    }
    const bool overlong = (length == 3 && c < 0x800) || (length == 4 && c < 0x10000);
    // Surrogate code points and values above 0x10FFFF are rejected like malformed bytes.
    return overlong || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF) ? 0 : length;
}

void encode(std::string& out, char32_t c)
{
    // Three bytes are enough, because lowercase only changes code points below 0x10000. For
    // example, 0xFC is written as C3 BC.
    if (c < 0x80) {
        out += char(c);
    } else if (c < 0x800) {
        out += char(0xC0 | (c >> 6));
        out += char(0x80 | (c & 0x3F));
    } else {
        out += char(0xE0 | (c >> 12));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    }
}

} // namespace

std::string lowercaseText(const std::string& text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        char32_t c = 0;
        // A zero length means an invalid byte. Exactly one byte is copied, and the bytes after it
        // are tried again as possible starts.
        const std::size_t length = decode(text, at, c);
        const char32_t lower = length ? lowercase(c) : c;
        if (length && lower != c)
            encode(out, lower);
        else
            out.append(text, at, length ? length : 1);
        at += length ? length : 1;
    }
    return out;
}

} // namespace fb
