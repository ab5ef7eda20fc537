#include "core/value/NumberText.h"

#include <charconv>
#include <clocale>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <locale.h>

namespace fb {
namespace {

locale_t cLocale()
{
    static const locale_t locale = newlocale(LC_ALL_MASK, "C", locale_t(nullptr));
    return locale;
}

// Switches the calling thread to the C locale for its lifetime; other
// threads and the process-wide locale are untouched.
class CLocaleScope {
public:
    CLocaleScope() : previous_(uselocale(cLocale())) {}
    ~CLocaleScope() { uselocale(previous_); }
    CLocaleScope(const CLocaleScope&) = delete;
    CLocaleScope& operator=(const CLocaleScope&) = delete;

private:
    locale_t previous_;
};

bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

// The decimals of a plain fixed-point pattern, none for any other pattern.
std::optional<int> fixedDecimals(std::string_view pattern)
{
    if (pattern == "%f")
        return 6;
    if (pattern.starts_with("%0."))
        pattern.remove_prefix(3);
    else if (pattern.starts_with("%."))
        pattern.remove_prefix(2);
    else
        return std::nullopt;
    if (pattern.size() < 2 || pattern.size() > 3 || pattern.back() != 'f')
        return std::nullopt;
    int decimals = 0;
    const auto [end, error] = std::from_chars(pattern.data(), pattern.data() + pattern.size() - 1, decimals);
    if (error != std::errc() || end != pattern.data() + pattern.size() - 1 || decimals > 17)
        return std::nullopt;
    return decimals;
}

} // namespace

std::string formatC(const char* pattern, ...)
{
    CLocaleScope scope;
    va_list args;
    va_start(args, pattern);
    va_list again;
    va_copy(again, args);
    const int length = std::vsnprintf(nullptr, 0, pattern, args);
    va_end(args);
    std::string out;
    if (length > 0) {
        out.resize(std::size_t(length) + 1);
        std::vsnprintf(out.data(), out.size(), pattern, again);
        out.resize(std::size_t(length));
    }
    va_end(again);
    return out;
}

std::string formatNumber(std::string_view pattern, double number)
{
    if (const auto decimals = fixedDecimals(pattern)) {
        // 309 integer digits at most, a sign, a point and the decimals.
        char buffer[340];
        const auto [end, error] =
            std::to_chars(buffer, buffer + sizeof buffer, number, std::chars_format::fixed, *decimals);
        if (error == std::errc())
            return std::string(buffer, end);
    }
    return formatC(std::string(pattern).c_str(), number);
}

std::string exactNumberText(double number)
{
    // The longest is the smallest subnormal: "0.", 323 zeros and two digits.
    char buffer[340];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, number, std::chars_format::fixed).ptr;
    return std::string(buffer, end);
}

double readNumber(std::string_view text)
{
    std::string plain;
    plain.reserve(text.size());
    for (char c : text)
        if (c != ',')
            plain += c;

    // Hexadecimal is not a way anyone types a measurement: "0x1A" reads as
    // its leading 0, as any other trailing letters would be ignored.
    std::size_t p = 0;
    while (p < plain.size() && isBlank(plain[p]))
        ++p;
    std::size_t digits = p;
    if (digits < plain.size() && (plain[digits] == '+' || plain[digits] == '-'))
        ++digits;
    if (digits + 1 < plain.size() && plain[digits] == '0' && (plain[digits + 1] == 'x' || plain[digits + 1] == 'X'))
        plain.resize(digits + 1);

    char* end = nullptr;
    const double value = strtod_l(plain.c_str(), &end, cLocale());
    return end == plain.c_str() ? 0.0 : value;
}

std::string countText(std::size_t count, std::string_view one, std::string_view many)
{
    return std::to_string(count) + " " + std::string(count == 1 ? one : many);
}

std::optional<std::string> decimalText(const PlistValue& leaf)
{
    if (const std::string* text = leaf.string())
        return *text;
    if (const std::int64_t* whole = leaf.integer())
        return std::to_string(*whole);
    if (const double* real = leaf.real()) {
        char buffer[64];
        const auto end = std::to_chars(buffer, buffer + sizeof buffer, *real).ptr;
        return std::string(buffer, end);
    }
    return std::nullopt;
}

} // namespace fb
