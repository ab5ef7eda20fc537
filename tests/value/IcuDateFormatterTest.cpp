#include "platform/icu/IcuDateFormatter.h"

#include "core/value/FieldDisplay.h"

#include <gtest/gtest.h>
#include <unicode/locid.h>
#include <unicode/timezone.h>

#include <limits>
#include <memory>

namespace fb {
namespace {

// Pins ICU's default locale and zone for each case and puts back what the
// process had, so that cases do not leak into one another.
class IcuDates : public ::testing::Test {
protected:
    void SetUp() override
    {
        // createDefault returns a copy that the caller owns, held here so that TearDown can hand
        // it back through setDefault, which copies it.
        savedZone_.reset(icu::TimeZone::createDefault());
        savedLocale_ = icu::Locale::getDefault();
        use("en_US", "UTC");
    }
    void TearDown() override
    {
        icu::TimeZone::setDefault(*savedZone_);
        UErrorCode status = U_ZERO_ERROR;
        icu::Locale::setDefault(savedLocale_, status);
    }
    // adoptDefault takes ownership of the new zone. ASSERT_TRUE in this void helper returns only
    // from use, not from the calling test.
    static void use(const char* locale, const char* zone)
    {
        UErrorCode status = U_ZERO_ERROR;
        icu::Locale::setDefault(icu::Locale(locale), status);
        ASSERT_TRUE(U_SUCCESS(status));
        icu::TimeZone::adoptDefault(icu::TimeZone::createTimeZone(zone));
    }

    IcuDateFormatter formatter;

private:
    std::unique_ptr<icu::TimeZone> savedZone_;
    icu::Locale savedLocale_;
};

// 1 July 2021 12:00 UTC.
constexpr double kMidsummer = 1625140800.0 - 978307200.0;

TEST_F(IcuDates, SecondsCountFromTheReferenceDateInUtc)
{
    EXPECT_EQ(formatter.format(0, "yyyy-MM-dd HH:mm:ss"), "2001-01-01 00:00:00");
    EXPECT_EQ(formatter.format(-86400, "yyyy-MM-dd"), "2000-12-31");
    EXPECT_EQ(formatter.format(kMidsummer, "yyyy-MM-dd HH:mm"), "2021-07-01 12:00");
    // 31 days and 15.5 hours after the reference is 1 February 2001 15:30, which the default
    // pattern shows with a 12-hour clock as "02.01.01  03:30 PM".
    EXPECT_EQ(formatter.format(31 * 86400 + 15.5 * 3600, display::kDefaultDatePattern), "02.01.01  03:30 PM");
}

TEST_F(IcuDates, FollowTheCurrentZoneWithDaylightSaving)
{
    use("en_US", "America/New_York");
    // New York is UTC-5 in winter, so moment 0 falls on the evening before, and UTC-4 in summer,
    // so midsummer shows as 08:00.
    EXPECT_EQ(formatter.format(0, "yyyy-MM-dd HH:mm zzz"), "2000-12-31 19:00 EST");
    EXPECT_EQ(formatter.format(kMidsummer, "yyyy-MM-dd HH:mm zzz"), "2021-07-01 08:00 EDT");
}

TEST_F(IcuDates, FollowTheCurrentLocale)
{
    use("de_DE", "Europe/Berlin");
    // Berlin is UTC+1 in January, so moment 0 is 01:00, and the day and month names follow the
    // German locale.
    EXPECT_EQ(formatter.format(0, "EEEE, d. MMMM y HH:mm"), "Montag, 1. Januar 2001 01:00");
}

TEST_F(IcuDates, BadPatternsAndMomentsGiveEmptyText)
{
    // NaN, infinity and an empty pattern each give "" rather than an error.
    EXPECT_EQ(formatter.format(std::numeric_limits<double>::quiet_NaN(), "y"), "");
    EXPECT_EQ(formatter.format(std::numeric_limits<double>::infinity(), "y"), "");
    EXPECT_EQ(formatter.format(0, ""), "");
}

TEST_F(IcuDates, AFieldShowsItsDateByItsUnitPattern)
{
    const CalcValue day = CalcValue::initWithNumeric(kMidsummer, "date", "0.0");
    display::FieldUnits units;
    EXPECT_EQ(display::convertedStringValue(day, units, formatter), "07.01.21  12:00 PM");
    units.datePattern = "EEE d MMM";
    EXPECT_EQ(display::convertedStringValue(day, units, formatter), "Thu 1 Jul");
}

} // namespace
} // namespace fb
