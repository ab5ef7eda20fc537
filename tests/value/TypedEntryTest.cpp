// Lengths, hours and times typed as people write them: each text read
// whole, with the value worked out by hand, and the texts no value begins
// with.
#include "core/value/TypedEntry.h"

#include <gtest/gtest.h>

#include <optional>

namespace fb {
namespace {

struct Reading {
    const char* text;
    std::optional<double> value; // nothing: the text is refused
    TypedPart part = TypedPart::First;
};

void expectReadings(const std::vector<Reading>& cases, TypedReading (*read)(std::string_view))
{
    for (const Reading& c : cases) {
        SCOPED_TRACE(c.text);
        const TypedReading reading = read(c.text);
        EXPECT_EQ(reading.accepted, c.value.has_value());
        if (!c.value)
            continue;
        ASSERT_TRUE(reading.value.has_value());
        EXPECT_NEAR(*reading.value, *c.value, 1e-12);
        EXPECT_EQ(reading.part, c.part);
    }
}

TEST(TypedEntry, FeetFieldsReadTheNotation)
{
    const auto second = TypedPart::Second;
    const auto fraction = TypedPart::Fraction;
    expectReadings(
        {
            {"10", 10},
            {"10'", 10, second},
            {"10'6", 10.5, second},
            {"10'6\"", 10.5, second},
            {"10' 6\"", 10.5, second},
            {"10'-6\"", 10.5, second},
            {"10'6 3/8\"", 10 + 6.375 / 12, second},
            {"10'6 3/8", 10 + 6.375 / 12, fraction},
            {"10'6 3/", 10.5, fraction},             // a fraction without its denominator adds nothing yet
            {"6 3/8\"", 6.375 / 12, second},         // a fraction makes the number inches
            {"6-3/8\"", 6.375 / 12, second},
            {"6 3/8", 6.375 / 12, fraction},
            {"6 3/", 6, fraction},                   // feet until the fraction has its denominator
            {"6-", 6, fraction},
            {"3/8\"", 0.375 / 12, second},
            {"6 1/3\"", 6.3125 / 12, second},        // snapped to the nearest sixteenth: 5/16
            {"6 31/32\"", 7.0 / 12, second},         // 31/32 is a whole inch
            {"5'", 5, second},
            {"14\"", 14.0 / 12, second},
            {"2.5", 2.5},                            // decimal feet: 2' 6"
            {"10'6.5\"", 10 + 6.5 / 12, second},
            {".5", 0.5},
            {"-2'3", -2.25, second},
            {"", 0},
            {"10'6\"1", std::nullopt},               // nothing after the inch mark
            {"10''", std::nullopt},
            {"10'6'", std::nullopt},
            {"2.5.", std::nullopt},
            {"2.5 1/2", std::nullopt},               // a fraction follows whole inches only
            {"6 3/0", std::nullopt},
            {"6  3", std::nullopt},
            {"'", std::nullopt},
            {"\"", std::nullopt},
            {"1,234", std::nullopt},
            {"6 3/8x", std::nullopt},
            {"123456789012345", 123456789012345},
            {"1234567890123456", std::nullopt},      // a 16th digit is more than a double holds
            {"0000000000000000001", 1},              // leading zeros are no digits of the number
            {("." + std::string(400, '0') + "1").c_str(), 0},  // far below what a double holds
        },
        [](std::string_view text) { return readTypedLength(text, true); });
}

TEST(TypedEntry, InchFieldsReadTheNotation)
{
    const auto fraction = TypedPart::Fraction;
    expectReadings(
        {
            {"3 1/2", 3.5, fraction},
            {"3 1/2\"", 3.5},
            {"5.5", 5.5},
            {"6-3/8\"", 6.375},
            {"5'", 60},                              // feet in an inch field are twelve inches each
            {"5'6\"", 66},
            {"-3", -3},
            {"3\"4", std::nullopt},
        },
        [](std::string_view text) { return readTypedLength(text, false); });
}

TEST(TypedEntry, HoursReadDecimalsOrMinutes)
{
    const auto second = TypedPart::Second;
    expectReadings(
        {
            {"1.5", 1.5},
            {"1:30", 1.5, second},
            {"1:3", 1.05, second},
            {":45", 0.75, second},
            {"130", 130},
            {"0.25", 0.25},
            {"1:7", std::nullopt},                  // no minutes begin with 7
            {"1:305", std::nullopt},
            {"1.5:", std::nullopt},
            {"1:30.", std::nullopt},
            {"2d", std::nullopt},                   // days only where the field has them
            {"1,5", std::nullopt},
        },
        [](std::string_view text) { return readTypedHours(text, false); });
    expectReadings(
        {
            {"2d", 48},
            {"2d 4:30", 52.5, second},
            {"2d4", 52},
            {"30:15", 30.25, second},
            {"2d 3d", std::nullopt},
        },
        [](std::string_view text) { return readTypedHours(text, true); });
}

TEST(TypedEntry, TimesReadTwelveAndTwentyFourHourClocks)
{
    const auto second = TypedPart::Second;
    const std::optional<double> notYet; // accepted, but no time yet
    struct TimeCase {
        const char* text;
        bool accepted;
        std::optional<double> minutes;
        TypedPart part = TypedPart::First;
    };
    const TimeCase cases[] = {
        {"730p", true, 19 * 60 + 30},
        {"7:30p", true, 19 * 60 + 30, second},
        {"7:30 pm", true, 19 * 60 + 30, second},
        {"7:30P", true, 19 * 60 + 30, second},
        {"0730", true, 7 * 60 + 30},
        {"19:30", true, 19 * 60 + 30, second},
        {"1930", true, 19 * 60 + 30},
        {"7:30", true, 7 * 60 + 30, second},        // no am or pm: the 24-hour clock
        {"6:45a", true, 6 * 60 + 45, second},
        {"12a", true, 0},
        {"12:15p", true, 12 * 60 + 15, second},
        {"7p", true, 19 * 60},
        {"7", true, 7 * 60},
        {"19:", true, 19 * 60, second},
        {"25", true, notYet},                       // begins 253, 2:53
        {"253", true, 2 * 60 + 53},
        {"13:7", false, notYet},                    // 13:75 is refused at its 7
        {"25:", false, notYet},                     // and 25:00 at its ":"
        {"29", false, notYet},
        {"2500", false, notYet},
        {"13p", false, notYet},                     // no 13 on a 12-hour clock
        {"0p", false, notYet},
        {"7:3p", false, notYet},
        {"7:30pp", false, notYet},
        {"7:30p1", false, notYet},
        {"12345", false, notYet},
        {"7.30", false, notYet},
    };
    for (const TimeCase& c : cases) {
        SCOPED_TRACE(c.text);
        const TypedReading reading = readTypedTime(c.text);
        EXPECT_EQ(reading.accepted, c.accepted);
        if (!c.accepted)
            continue;
        EXPECT_EQ(reading.value, c.minutes);
        EXPECT_EQ(reading.part, c.part);
    }
}

TEST(TypedEntry, SignificantDigitsSkipLeadingZeros)
{
    EXPECT_EQ(significantDigits("000120.50"), 5);
    EXPECT_EQ(significantDigits("0.00012"), 2);
    EXPECT_EQ(significantDigits("-12"), 2);
    EXPECT_EQ(significantDigits(""), 0);
}

} // namespace
} // namespace fb
