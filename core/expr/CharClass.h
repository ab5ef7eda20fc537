// Character classes of the expression language: ASCII only, whatever the
// locale, so that an equation reads the same on every device.
#pragma once

namespace fb::expr {

constexpr bool isLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

constexpr bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

} // namespace fb::expr
