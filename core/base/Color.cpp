/*
 * Parses seven-character colour strings into a Color, reading each hexadecimal pair digit by digit
 * and scaling it from 0 to 1.
 */
#include "core/base/Color.h"

namespace fb {
namespace {

int hexDigit(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

double hexPair(const std::string& s, std::size_t at)
{
    const int hi = hexDigit(s[at]), lo = hexDigit(s[at + 1]);
    // A bad first digit gives 0, and a bad second keeps the first digit alone, so "3z" reads as
    // 3/255.
    const int value = hi < 0 ? 0 : lo < 0 ? hi : hi * 16 + lo;
    return value / 255.0;
}

} // namespace

std::optional<Color> colorFromHexString(const std::string& colorString)
{
    if (colorString.size() != 7)
        return std::nullopt;
    return Color{hexPair(colorString, 1), hexPair(colorString, 3), hexPair(colorString, 5), 1.0};
}

} // namespace fb
