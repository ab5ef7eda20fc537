// Exact fractions for working out in a test what a calculation on decimal
// figures should give, free of the binary rounding the program does: 86.4
// is 432/5 here, and 86.4 / 0.3 is exactly 288.
#pragma once

#include <cstdint>
#include <numeric>
#include <string>

namespace fb::test {

// n / d in lowest terms with d > 0. The figures of a test stay far inside
// 64 bits.
struct Rational {
    std::int64_t n;
    std::int64_t d = 1;
};

inline Rational reduced(std::int64_t n, std::int64_t d)
{
    if (d < 0) {
        n = -n;
        d = -d;
    }
    const std::int64_t g = std::gcd(n, d);
    return {n / g, d / g};
}

inline Rational operator*(Rational a, Rational b) { return reduced(a.n * b.n, a.d * b.d); }
inline Rational operator/(Rational a, Rational b) { return reduced(a.n * b.d, a.d * b.n); }
inline Rational operator+(Rational a, Rational b) { return reduced(a.n * b.d + b.n * a.d, a.d * b.d); }
inline Rational operator-(Rational a, Rational b) { return a + Rational{-b.n, b.d}; }

inline std::int64_t floorOf(Rational r)
{
    const std::int64_t q = r.n / r.d;
    return (r.n % r.d != 0 && r.n < 0) ? q - 1 : q;
}

inline std::int64_t ceilOf(Rational r) { return -floorOf({-r.n, r.d}); }
inline std::int64_t truncOf(Rational r) { return r.n / r.d; }

// To the nearest whole number, halves away from zero.
inline std::int64_t roundOf(Rational r)
{
    return r.n >= 0 ? floorOf(r + Rational{1, 2}) : ceilOf(r - Rational{1, 2});
}

// To the nearest whole number, halves to even.
inline std::int64_t rintOf(Rational r)
{
    if (r.d != 2)
        return roundOf(r);
    const std::int64_t below = floorOf(r);
    return below % 2 == 0 ? below : below + 1;
}

// r written with the given count of decimals, the last one rounded halves
// to even, as printf rounds: 2675/1000 with 2 decimals is "2.68", 2665/1000
// is "2.66".
inline std::string decimalText(Rational r, int decimals)
{
    std::int64_t scale = 1;
    for (int i = 0; i < decimals; ++i)
        scale *= 10;
    const std::int64_t k = rintOf(r * Rational{scale, 1});
    const std::string sign = k < 0 ? "-" : "";
    std::string digits = std::to_string(k < 0 ? -k : k);
    if (decimals == 0)
        return sign + digits;
    if (digits.size() <= std::size_t(decimals))
        digits.insert(0, std::size_t(decimals) + 1 - digits.size(), '0');
    digits.insert(digits.size() - std::size_t(decimals), ".");
    return sign + digits;
}

// A decimal figure as it is typed, and its exact value.
struct Decimal {
    const char* text;
    Rational exact;
};

// Figures of the sample's calculators that have no exact binary form, with
// whole numbers they are combined with.
inline constexpr Decimal kTypedDecimals[] = {
    {"0.1", {1, 10}}, {"0.3", {3, 10}}, {"0.6", {3, 5}}, {"1.08", {27, 25}},
    {"86.4", {432, 5}}, {"27", {27, 1}}, {"12", {12, 1}},
};

} // namespace fb::test
