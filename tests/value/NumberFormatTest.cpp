/*
 * Checks how numbers become text: formatNumber must match printf, digits are grouped by threes,
 * infinities become words, money gets its symbol and padded decimals, setDouble prints a trimmed
 * shortest form, currentFormat counts decimals, and lengthDescCompare orders labels longest first.
 * Most tests use expectAll, which copies each input into a string, runs an in-place operation on
 * it and compares the result.
 */
#include "core/value/NumberFormat.h"
#include "core/value/NumberText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <random>
#include <vector>

namespace fb {
namespace {

using Case = std::pair<const char*, const char*>;

// Op must take a std::string& and edit it in place; the input is streamed with each failure.
template <typename Op>
void expectAll(std::initializer_list<Case> cases, Op op)
{
    for (const auto& [in, out] : cases) {
        std::string target = in;
        op(target);
        EXPECT_EQ(target, out) << "from " << in;
    }
}

// The fast path for fixed-point patterns must print what printf prints,
// digit for digit: equations read the printed values back.
TEST(FormatNumber, PrintsExactlyAsPrintf)
{
    // The fixed values cover both signed zeros, the smallest denormal, numbers beyond 2^53 whose
    // %f digits are the full binary expansion, both infinities and NaN.
    std::vector<double> numbers = {0.0, -0.0, 0.125, 2.5, -2.5, 0.5, 1.0 / 3, 1e-7, 5e-324, 123456789.987654321,
                                   1e15, 1e22, 1e300, -1e308, std::numeric_limits<double>::infinity(),
                                   -std::numeric_limits<double>::infinity(), std::nan("")};
    // The fixed seed makes the 2000 random numbers the same on every run; 10^u with u in [-8, 17),
    // times a factor in (-1, 1), covers both signs from tiny to large.
    std::mt19937_64 rng(7);
    for (int i = 0; i < 2000; ++i) {
        const double magnitude = std::pow(10.0, std::uniform_real_distribution<double>(-8, 17)(rng));
        numbers.push_back(std::uniform_real_distribution<double>(-1, 1)(rng) * magnitude);
    }
    // The patterns include width and zero padding, a literal prefix before the conversion, and %g
    // as one that is not fixed-point.
    for (const char* pattern : {"%f", "%0.0f", "%0.2f", "%.3f", "%0.10f", "%0.15f", "%08.2f", "-%0.0f", "%g"}) {
        for (double number : numbers) {
            // 512 bytes hold the longest output, %0.15f of -1e308: a sign, 309 integer digits, the
            // point and 15 decimals.
            char expected[512];
            std::snprintf(expected, sizeof expected, pattern, number);
            // ASSERT stops the test at the first mismatch instead of reporting thousands.
            ASSERT_EQ(formatNumber(pattern, number), expected) << pattern << " of " << number;
        }
    }
}

TEST(Grouping, GroupsIntegerDigitsByThrees)
{
    // The rows show that leading zeros are dropped, a bare leading point gains a 0, existing
    // commas are regrouped, and letters count as digits, so "abcd1234" becomes "ab,cd1,234".
    expectAll({{"1234567.891", "1,234,567.891"},
               {"0.50", "0.50"},
               {"00042", "42"},
               {"-1234", "-1,234"},
               {"1.5e+20", "1.5e+20"},
               {"1,234.5", "1,234.5"}, // already grouped
               {"12,34567", "1,234,567"},
               {"123", "123"},
               {"1234", "1,234"},
               {"-123", "-123"},
               {"-0.5", "-0.5"},
               {".5", "0.5"},
               {"-.5", "-0.5"},
               {"0", "0"},
               {"000", "0"},
               {"-", "-"},
               {"", ""},
               {"hello", "hello"},  // any "e" leaves the text alone
               {"abcd1234", "ab,cd1,234"},
               {"\u20AC12345", "\u20AC12,345"}}, // counted by characters, not bytes
              addNumericCommas);
}

TEST(NonFinite, NumericAndMoneyFormattersShowWords)
{
    auto paddedDollar = [](std::string& t) { formatPaddedMoneyValueWithSymbol(t, "$"); };
    auto dollar = [](std::string& t) { formatMoneyValueWithSymbol(t, "$"); };
    // Lambdas without captures turn into the function pointers that the list holds, so all three
    // run through the same cases.
    for (auto op : std::initializer_list<void (*)(std::string&)>{formatNumericValue, paddedDollar, dollar})
        expectAll({{"inf", "Infinity (\u221E)"}, {"-inf", "-Infinity (\u221E)"}, {"nan", ""}}, op);
}

TEST(Money, SymbolGoesAfterTheSignAndPadsDecimals)
{
    // Decimals are padded to two only when one or none follows the point; "12.345" keeps its three
    // and "-3", which has no point, is not padded. The symbol always goes after the minus sign.
    expectAll({{"12.5", "$12.50"},
               {"-3", "-$3"},
               {"12.", "$12.00"},
               {".5", "$0.50"},
               {"12.345", "$12.345"},
               {"-12.5", "-$12.50"}},
              [](std::string& t) { addMoneySymbol(t, "$"); });
    expectAll({{".5", "\u20AC0.50"}}, [](std::string& t) { addMoneySymbol(t, "\u20AC"); });
    // A symbol of several characters is put in whole after the sign.
    expectAll({{"-.5", "-C$0.50"}, {"5.0", "C$5.00"}}, [](std::string& t) { addMoneySymbol(t, "C$"); });
    // A currency whose sign is only its label ("5.00 €") has no symbol.
    expectAll({{"5.00", "5.00"}, {"5.0", "5.00"}, {"5.", "5.00"}, {".5", "0.50"}, {"-5.5", "-5.50"}, {"5", "5"}},
              [](std::string& t) { addMoneySymbol(t, ""); });
}

TEST(Money, PaddedAndPlainForms)
{
    expectAll({{"5", "$5"}, {"5.1", "$5.10"}, {"1234.5", "$1,234.50"}, {"-1234567", "-$1,234,567"}},
              [](std::string& t) { formatPaddedMoneyValueWithSymbol(t, "$"); });
    expectAll({{"5.00", "5.00"}, {"1234.5", "1,234.50"}},
              [](std::string& t) { formatPaddedMoneyValueWithSymbol(t, ""); });
    expectAll({{"1234.5", "$1,234.5"}, {"-1234.5", "-$1,234.5"}, {"5", "$5"}},
              [](std::string& t) { formatMoneyValueWithSymbol(t, "$"); });
}

TEST(ShortestForm, PrintsTenDecimalsTrimmed)
{
    // Ten decimals are printed and the trailing zeros and point are trimmed, so 1e-11 becomes "0"
    // and 1e26 shows the exact digits of the nearest double.
    const std::pair<double, const char*> cases[] = {
        {0.1 + 0.2, "0.3"}, {2, "2"}, {-2.5, "-2.5"}, {1.0 / 3, "0.3333333333"},
        {1e-11, "0"},       {1e20, "100000000000000000000"}, {1e26, "100000000000000004764729344"},
    };
    for (const auto& [number, text] : cases) {
        std::string target = "old";
        setDouble(target, number);
        EXPECT_EQ(target, text);
    }
}

TEST(TypedFormat, CountsDigitsAfterThePoint)
{
    // The result is "0.N", where N counts the digits after the point up to a limit of 9; commas
    // are skipped, and a trailing point with no digits gives 0.
    const Case cases[] = {
        {"", "0.0"},           {"3", "0.0"},          {"12.50", "0.2"},        {"1,234.567", "0.3"},
        {"12.", "0.0"},        {"0007.25", "0.2"},    {"0.12345678", "0.8"},   {"0.123456789", "0.9"},
        {"1.1234567890123", "0.9"},
    };
    for (const auto& [text, format] : cases)
        EXPECT_EQ(currentFormat(text), format) << text;
}

TEST(LengthOrder, LongerFirstAndEqualLengthsTie)
{
    // A longer label compares as less, so it sorts first; "µm" ties with "km" because length
    // counts characters, not bytes.
    EXPECT_EQ(lengthDescCompare("abc", "ab"), std::strong_ordering::less);
    EXPECT_EQ(lengthDescCompare("ab", "abc"), std::strong_ordering::greater);
    EXPECT_EQ(lengthDescCompare("ab", "cd"), std::strong_ordering::equal);
    EXPECT_EQ(lengthDescCompare("\u00B5m", "km"), std::strong_ordering::equal); // µ is one character

    std::vector<std::string> labels{"m", "mm", "km/h", "ft"};
    // stable_sort keeps "mm" before "ft", the order they had in the input, because their lengths
    // are equal.
    std::stable_sort(labels.begin(), labels.end(), [](auto& a, auto& b) { return lengthDescCompare(a, b) < 0; });
    EXPECT_EQ(labels, (std::vector<std::string>{"km/h", "mm", "ft", "m"}));
}

} // namespace
} // namespace fb
