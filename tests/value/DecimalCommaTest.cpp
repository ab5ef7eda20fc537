// Number text must not follow the process locale: a value typed, stored or
// shown under a locale with a decimal comma reads and prints with ".".
#include "core/value/CalcValue.h"
#include "core/value/DurationFormat.h"
#include "core/value/LengthFormat.h"
#include "core/value/NumberFormat.h"
#include "core/value/NumberText.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>

namespace fb {
namespace {

// Switches the whole process to a German decimal-comma locale, confirms it took effect, and
// restores "C" afterwards.
class DecimalCommaLocale : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The test is skipped, not failed, when the locale is not installed on the machine.
        if (!std::setlocale(LC_ALL, "de_DE.UTF-8"))
            GTEST_SKIP() << "the de_DE.UTF-8 locale is not installed (scripts/deps.sh generates it)";
        char probe[16];
        // If printf did not write a comma here, the tests below would prove nothing, so the setup
        // stops.
        std::snprintf(probe, sizeof probe, "%0.1f", 2.5);
        ASSERT_STREQ(probe, "2,5") << "the locale should write a decimal comma";
    }
    // Restoring "C" keeps the process locale from leaking into later tests.
    void TearDown() override { std::setlocale(LC_ALL, "C"); }
};

TEST_F(DecimalCommaLocale, PrintsWithAPoint)
{
    // formatC always writes a point, whatever printf itself would do in this locale.
    EXPECT_EQ(formatC("%0.2f|%f|%g", 1234.5, 0.25, 1.5), "1234.50|0.250000|1.5");
    EXPECT_EQ(CalcValue::initWithNumeric(2.5, "numeric", "0.2").stringValue(), "2.50");
    EXPECT_EQ(CalcValue::initWithNumeric(2.5, "money", "0.3").stringValue(), "2.500");

    PlistDict record;
    CalcValue::initWithNumeric(12.5, "date", "0.0").saveToDictionary(record);
    EXPECT_EQ(record.getString("value"), "12.500000");

    std::string target;
    setDouble(target, -0.125);
    EXPECT_EQ(target, "-0.125");
    // 5.2916667 feet is 5 feet 3.5 inches, shown with a fraction of superscript and subscript
    // digits.
    formatFeetInchString(target, 5.2916667);
    EXPECT_EQ(target, "5\u2019 3 \u00B9/\u2082\u201D");
    formatDurationDHMValue(target, 24 * 1234.5);
    // 24 * 1234.5 hours is 1234.5 days, with a comma grouping the thousands and 12:00 for the half
    // day.
    EXPECT_EQ(target, "1,234d 12:00");
}

TEST_F(DecimalCommaLocale, ReadsWithAPointAndIgnoresCommas)
{
    EXPECT_EQ(readNumber("3.25"), 3.25);
    // The comma is read as grouping, never as the decimal point.
    EXPECT_EQ(readNumber("1,234.5"), 1234.5);
    EXPECT_EQ(CalcValue::initWithString("1,234.5").numericValue(), 1234.5);

    PlistDict record;
    record.set("value", "0.75");
    EXPECT_EQ(CalcValue::initWithDictionary(record, std::nullopt).numericValue(), 0.75);
}

} // namespace
} // namespace fb
