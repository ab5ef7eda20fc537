/*
 * Tests IcuCalendarService, which turns an instant into calendar fields in one time zone and turns
 * local wall-clock fields back into an instant. The instants count seconds from 1 January 2001
 * UTC, since instant 0 is expected to read as that date. fieldsOf splits an instant into fields,
 * instantFrom goes from LocalDateTime to an instant, and daylightSavingOffsetAt gives only the
 * daylight-saving part of the zone offset, in seconds. One table of UTC cases runs under the
 * default locale and again under a German locale. A fixture saves the process-wide ICU default
 * locale and zone and puts them back, so tests that change them do not affect later tests.
 */
#include "platform/icu/IcuCalendarService.h"

#include <unicode/locid.h>
#include <unicode/timezone.h>

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <tuple>

namespace fb {
namespace {

// One row of the UTC table: a label for failure messages, an instant in seconds, and the expected
// fields. Checked against the labels, the braces hold year, month, day, hour, minute, second,
// weekday (1 is Sunday, 7 is Saturday) and week of year.
struct FieldsCase {
    const char* name;
    double instant;
    CalendarFields expected;
};

// Each field gets its own EXPECT_EQ, so a failure names the field that differs and reports every
// mismatch rather than only the first.
void expectFields(const CalendarFields& f, const CalendarFields& e)
{
    EXPECT_EQ(f.year, e.year);
    EXPECT_EQ(f.month, e.month);
    EXPECT_EQ(f.day, e.day);
    EXPECT_EQ(f.hour, e.hour);
    EXPECT_EQ(f.minute, e.minute);
    EXPECT_EQ(f.second, e.second);
    EXPECT_EQ(f.weekday, e.weekday);
    EXPECT_EQ(f.weekOfYear, e.weekOfYear);
}

// Weeks run Sunday to Saturday and week 1 holds 1 January, so late December
// days can belong to week 1 while their year is still the old one.
const FieldsCase kUtcCases[] = {
    {"reference date", 0, {2001, 1, 1, 0, 0, 0, 2, 1}},
    {"Saturday 28 December 2019", 599184000, {2019, 12, 28, 0, 0, 0, 7, 52}},
    {"Sunday 29 December 2019 opens week 1", 599270400, {2019, 12, 29, 0, 0, 0, 1, 1}},
    {"Tuesday 31 December 2019, 13:14:15", 599443200 + 13 * 3600 + 14 * 60 + 15, {2019, 12, 31, 13, 14, 15, 3, 1}},
    {"Friday 1 January 2021", 631152000, {2021, 1, 1, 0, 0, 0, 6, 1}},
    {"Saturday 2 January 2021", 631152000 + 86400, {2021, 1, 2, 0, 0, 0, 7, 1}},
    {"Sunday 3 January 2021", 631152000 + 2 * 86400, {2021, 1, 3, 0, 0, 0, 1, 2}},
};

// With a UTC zone no offset applies, so every step is whole seconds. For example, 631152000 + 2 *
// 86400 is two days after Friday 1 January 2021, which is Sunday, the first day of week 2.
TEST(IcuCalendarService, FieldsOfInstants)
{
    IcuCalendarService utc("UTC");
    for (const auto& c : kUtcCases) {
        // Attaches the case name to every failure raised inside expectFields.
        SCOPED_TRACE(c.name);
        expectFields(utc.fieldsOf(c.instant), c.expected);
    }
}

// The members are initialised when the fixture is built, before the test body runs, so they hold
// the defaults that were in force before the test changed them.
class DefaultLocaleAndZone : public ::testing::Test {
protected:
    void TearDown() override
    {
        // The status is only filled in here; a failed restore is not reported.
        UErrorCode status = U_ZERO_ERROR;
        icu::Locale::setDefault(savedLocale_, status);
        // adoptDefault takes ownership of the zone, so release hands the pointer over and keeps
        // unique_ptr from deleting it a second time.
        icu::TimeZone::adoptDefault(savedZone_.release());
    }

private:
    icu::Locale savedLocale_ = icu::Locale::getDefault();
    // createDefault returns a new copy of the current default zone, which this member owns until
    // TearDown.
    std::unique_ptr<icu::TimeZone> savedZone_{icu::TimeZone::createDefault()};
};

// German weeks start on Monday and need four days in week 1; the library's
// counts need Sunday-first weeks with week 1 holding 1 January everywhere.
TEST_F(DefaultLocaleAndZone, WeeksAreSundayFirstInEveryRegion)
{
    UErrorCode status = U_ZERO_ERROR;
    // The locale is switched before the service is built, and the table still has to read the
    // same, so week rules must not come from the default locale.
    icu::Locale::setDefault(icu::Locale::getGermany(), status);
    // If the locale could not be set, the test would pass trivially under the old locale, so it
    // stops here.
    ASSERT_TRUE(U_SUCCESS(status));
    IcuCalendarService utc("UTC");
    for (const auto& c : kUtcCases) {
        SCOPED_TRACE(c.name);
        expectFields(utc.fieldsOf(c.instant), c.expected);
    }
}

TEST_F(DefaultLocaleAndZone, DefaultConstructionFollowsTheSystemZone)
{
    // The zone must be set before construction, because a service built without a zone name takes
    // the default that exists at that moment.
    icu::TimeZone::adoptDefault(icu::TimeZone::createTimeZone("Europe/Berlin"));
    IcuCalendarService local;
    // Berlin in June is UTC+1 plus one hour of daylight saving, so 12:00 local is 10:00 UTC, and
    // the daylight-saving part is 3600 seconds.
    double midsummer = local.instantFrom({2019, 6, 21, 12});
    EXPECT_EQ(local.daylightSavingOffsetAt(midsummer), 3600);
    EXPECT_EQ(midsummer, IcuCalendarService("UTC").instantFrom({2019, 6, 21, 10}));
}

// Each local time is turned into an instant and read back in the same zone. Fields not given in a
// case default the same way on both sides.
TEST(IcuCalendarService, InstantFromLocalFields)
{
    struct Case {
        const char* zone;
        LocalDateTime local;
        LocalDateTime readBack;
    } cases[] = {
        {"America/New_York", {2019, 1, 15, 9, 30, 5}, {2019, 1, 15, 9, 30, 5}},
        {"America/New_York", {2019, 7, 4, 23, 59, 59}, {2019, 7, 4, 23, 59, 59}},
        {"America/New_York", {2020, 2, 29}, {2020, 2, 29}},
        {"America/New_York", {1900, 3, 1, 12}, {1900, 3, 1, 12}},
        // Clocks jump from 2:00 to 3:00 that night.
        {"America/New_York", {2019, 3, 10, 2, 30}, {2019, 3, 10, 3, 30}},
        // The base day of time-of-day values.
        {"Europe/Berlin", {1, 1, 1, 14, 5}, {1, 1, 1, 14, 5}},
    };
    for (const auto& c : cases) {
        // A new service is built for each case, because the zone is given at construction.
        IcuCalendarService service(c.zone);
        CalendarFields f = service.fieldsOf(service.instantFrom(c.local));
        const LocalDateTime& e = c.readBack;
        // Comparing tuples prints all six values when they differ. Weekday and week are left out
        // because only the time round trip matters here.
        EXPECT_EQ(std::make_tuple(f.year, f.month, f.day, f.hour, f.minute, f.second),
                  std::make_tuple(e.year, e.month, e.day, e.hour, e.minute, e.second))
            << c.zone;
    }

    // Five hours behind UTC in winter, four in summer.
    IcuCalendarService newYork("America/New_York");
    IcuCalendarService utc("UTC");
    EXPECT_EQ(newYork.instantFrom({2019, 1, 15, 9, 30}), utc.instantFrom({2019, 1, 15, 14, 30}));
    // In July New York is four hours behind, so 9:30 local is 13:30 UTC.
    EXPECT_EQ(newYork.instantFrom({2019, 7, 15, 9, 30}), utc.instantFrom({2019, 7, 15, 13, 30}));
}

// Only the daylight-saving part is checked, not the whole UTC offset. Sydney shifts in January
// because it is in the southern hemisphere, and Lord Howe shifts by only half an hour, 1800
// seconds.
TEST(IcuCalendarService, DaylightSavingOffset)
{
    struct Case {
        const char* zone;
        LocalDateTime when;
        double offset;
    } cases[] = {
        {"America/New_York", {2019, 7, 1, 12}, 3600},
        {"America/New_York", {2019, 1, 1, 12}, 0},
        {"Europe/Berlin", {2019, 10, 27, 1, 30}, 3600}, // before clocks go back at 3:00
        {"Europe/Berlin", {2019, 10, 27, 3, 30}, 0},
        {"Australia/Sydney", {2019, 1, 1, 12}, 3600},
        {"Australia/Sydney", {2019, 7, 1, 12}, 0},
        {"Australia/Lord_Howe", {2019, 1, 1, 12}, 1800},
        {"UTC", {2019, 7, 1, 12}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.zone);
        IcuCalendarService service(c.zone);
        // The instant comes from the local time in the same zone. For example, Berlin at 3:30 on
        // 27 October falls after clocks go back, so it reads 0.
        EXPECT_EQ(service.daylightSavingOffsetAt(service.instantFrom(c.when)), c.offset);
    }
}

TEST(IcuCalendarService, InstantsBeyondTheCalendarDoNotFail)
{
    IcuCalendarService utc("UTC");
    // The values are far outside any calendar, including infinity and NaN. The calls must still
    // return, without throwing or crashing.
    for (double instant : {1e300, -1e300, std::numeric_limits<double>::infinity(), std::numeric_limits<double>::quiet_NaN()}) {
        CalendarFields f = utc.fieldsOf(instant);
        // Only the weekday range and a zero offset are required; the other fields of such instants
        // carry no meaning the test relies on.
        EXPECT_GE(f.weekday, 1);
        EXPECT_LE(f.weekday, 7);
        EXPECT_EQ(utc.daylightSavingOffsetAt(instant), 0);
    }
}

} // namespace
} // namespace fb
