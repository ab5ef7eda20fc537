/*
 * Helpers for reading tag parameters. The case-insensitive comparisons lower only ASCII A to Z.
 * The two number readers take the longest numeric prefix of a text and limit the result. The
 * splitter breaks a text on "@". tagNumber scans the prefix by hand, then strips the sign and
 * hands the unsigned span to std::from_chars, applying the sign afterwards.
 */
#include "core/richtext/MarkupText.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>

namespace fb {
namespace {

char lower(char c)
{
    return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c;
}

// Upper limit for tagNumber results, and the value used for results too large for a double.
constexpr double kLargestTagNumber = 1e6;

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

} // namespace

bool equalsNoCase(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return lower(x) == lower(y); });
}

bool startsWithNoCase(std::string_view text, std::string_view prefix)
{
    return text.size() >= prefix.size() && equalsNoCase(text.substr(0, prefix.size()), prefix);
}

bool containsNoCase(std::string_view text, std::string_view part)
{
    auto found = std::search(text.begin(), text.end(), part.begin(), part.end(),
                             [](char x, char y) { return lower(x) == lower(y); });
    // An empty part matches any text; the explicit check covers empty text, where std::search
    // returns begin, which equals end.
    return found != text.end() || part.empty();
}

double tagNumber(std::string_view text)
{
    std::size_t at = 0;
    while (at < text.size() && (text[at] == ' ' || text[at] == '\t'))
        ++at;
    const std::size_t start = at;
    if (at < text.size() && (text[at] == '+' || text[at] == '-'))
        ++at;
    const std::size_t digitsStart = at;
    while (at < text.size() && isDigit(text[at]))
        ++at;
    // A number needs a digit before or after the point: "." and "-." give 0, while "5." and ".5"
    // are read.
    bool anyDigit = at > digitsStart;
    if (at < text.size() && text[at] == '.') {
        const std::size_t fraction = ++at;
        while (at < text.size() && isDigit(text[at]))
            ++at;
        anyDigit = anyDigit || at > fraction;
    }
    if (!anyDigit)
        return 0;
    bool negativeExponent = false;
    // The exponent is taken only when digits follow the e and its optional sign; "3e" or "3e+"
    // stops before the e.
    if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
        std::size_t e = at + 1;
        if (e < text.size() && (text[e] == '+' || text[e] == '-')) {
            negativeExponent = text[e] == '-';
            ++e;
        }
        if (e < text.size() && isDigit(text[e])) {
            at = e;
            while (at < text.size() && isDigit(text[at]))
                ++at;
        }
    }
    // Example: " -2.5e3px" gives the span "-2.5e3". negative is set, from_chars reads "2.5e3" as
    // 2500, and the result is -2500.
    std::string_view number = text.substr(start, at - start);
    const bool negative = !number.empty() && number.front() == '-';
    if (!number.empty() && (number.front() == '+' || number.front() == '-'))
        number.remove_prefix(1);
    double value = 0;
    auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
    // Out of range with a negative exponent counts as too small and becomes 0; otherwise the value
    // becomes the cap, so "1e999" gives 1e6.
    if (error == std::errc::result_out_of_range)
        value = negativeExponent ? 0 : kLargestTagNumber;
    // Sizes and distances this large mean nothing on a page; beyond them the
    // single-precision arithmetic of the layout would overflow to infinities.
    value = std::min(value, kLargestTagNumber);
    // The sign is applied after the limit, so results lie within ±1e6.
    return negative ? -value : value;
}

int tagInteger(std::string_view text)
{
    std::size_t at = 0;
    while (at < text.size() && (text[at] == ' ' || text[at] == '\t'))
        ++at;
    bool negative = false;
    if (at < text.size() && (text[at] == '+' || text[at] == '-'))
        negative = text[at++] == '-';
    long long value = 0;
    for (; at < text.size() && isDigit(text[at]); ++at) {
        value = value * 10 + (text[at] - '0');
        // Stopping one above INT_MAX keeps the accumulator from overflowing on long digit runs. It
        // still lets "-2147483648" reach INT_MIN, and larger values clamp to INT_MAX or INT_MIN.
        if (value > (long long)INT_MAX + 1)
            value = (long long)INT_MAX + 1;
    }
    if (negative)
        value = -value;
    return int(std::clamp<long long>(value, INT_MIN, INT_MAX));
}

std::string_view restAfter(std::string_view text, std::size_t at)
{
    // Guards substr, which throws when at is past the size; at equal to the size also gives an
    // empty view.
    return at < text.size() ? text.substr(at) : std::string_view{};
}

std::vector<std::string> splitParameters(std::string_view text)
{
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t at = text.find('@', start);
        // Every "@" ends a piece, so "a@@b" gives "a", "", "b", a trailing "@" gives a final empty
        // piece, and text without "@" (even empty text) gives exactly one piece.
        parts.emplace_back(text.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
        if (at == std::string_view::npos)
            return parts;
        start = at + 1;
    }
}

} // namespace fb
