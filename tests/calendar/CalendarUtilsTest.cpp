/*
 * Checks CalendarUtils against hand-worked cases over IcuCalendarService instances built for named
 * time zones. The Calendar helper turns a Day into local midnight and reads an instant back to its
 * local Day, so most cases are written and compared as dates. Tables cover counting business days
 * (start excluded, end included) and weekdays in a set (both ends included), and stepping either
 * count from a date. Further cases cover the extra hour that stored summer dates carry, and the
 * date-time and time-only forms, where a FixedClock supplies today's date.
 */
#include "core/library/CalendarUtils.h"
#include "platform/icu/IcuCalendarService.h"
#include "tests/support/FixedClock.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <ostream>
#include <string>

namespace fb {
namespace {

using test::FixedClock;

struct Day {
    int year, month, day;
    bool operator==(const Day&) const = default;
};

// Lets gtest print a Day in failure messages as year-month-day, without zero padding.
std::ostream& operator<<(std::ostream& out, const Day& d)
{
    return out << d.year << "-" << d.month << "-" << d.day;
}

// Weekday sets put weekday d at bit d − 1 with Sunday as 1, as the Sunday-only set 1 finding 52
// Sundays in 2019 shows. So 62 is Monday to Friday and 127 is every day.
constexpr WeekdaySet kMondayToFriday = 62;
constexpr WeekdaySet kEveryDay = 127;

// Members are built in declaration order, so service must stay declared before utils, which is
// constructed from it.
class Calendar {
public:
    explicit Calendar(const char* zone) : service(zone), utils(service) {}

    // Giving only the date fields yields local midnight in the zone the service was built with.
    double midnight(Day d) const { return service.instantFrom({d.year, d.month, d.day}); }
    Day dayOf(double instant) const
    {
        CalendarFields f = service.fieldsOf(instant);
        return {f.year, f.month, f.day};
    }

    IcuCalendarService service;
    CalendarUtils utils;
};

struct BusinessDaysCase {
    const char* name;
    Day from, to;
    std::int64_t expected;
};

TEST(CalendarUtils, BusinessDaysBetweenDates)
{
    // The start day is left out and the end day taken in: Monday to Friday is 4, Saturday to
    // Monday is 1, and swapping the ends negates the count. There are no holidays, so 2019's 261
    // weekdays less Tuesday 1 January give 260.
    const BusinessDaysCase cases[] = {
        {"a date and itself", {2019, 5, 15}, {2019, 5, 15}, 0},
        {"Monday to Friday", {2019, 5, 13}, {2019, 5, 17}, 4},
        {"Friday to Monday", {2019, 5, 17}, {2019, 5, 20}, 1},
        {"Wednesday to Wednesday two weeks on", {2019, 5, 15}, {2019, 5, 29}, 10},
        {"Saturday to Monday", {2019, 5, 18}, {2019, 5, 20}, 1},
        {"Sunday to Saturday", {2019, 5, 19}, {2019, 5, 25}, 5},
        {"across the year end", {2018, 12, 28}, {2019, 1, 2}, 3},
        {"into the December days of week 1", {2019, 12, 20}, {2019, 12, 31}, 7},
        {"within the December days of week 1", {2019, 12, 29}, {2019, 12, 31}, 2},
        {"from week 1 to week 1 of one year", {2019, 1, 1}, {2019, 12, 31}, 260},
        {"from week 52 into the next year", {2019, 12, 27}, {2020, 1, 6}, 6},
    };
    Calendar utc("UTC");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        double from = utc.midnight(c.from);
        double to = utc.midnight(c.to);
        EXPECT_EQ(utc.utils.businessDaysFrom(from, to), c.expected);
        EXPECT_EQ(utc.utils.businessDaysFrom(to, from), -c.expected);
    }
}

// Times of day do not count: only the calendar days of the two dates do.
TEST(CalendarUtils, BusinessDaysIgnoreTheTimeOfDay)
{
    Calendar utc("UTC");
    const IcuCalendarService& s = utc.service;
    EXPECT_EQ(utc.utils.businessDaysFrom(s.instantFrom({2018, 12, 28, 10}), s.instantFrom({2019, 1, 2, 9})), 3);
    EXPECT_EQ(utc.utils.businessDaysFrom(s.instantFrom({2019, 5, 13, 23, 59}), s.instantFrom({2019, 5, 17, 0, 1})), 4);
    EXPECT_EQ(utc.utils.businessDaysFrom(s.instantFrom({2019, 5, 17, 8}), s.instantFrom({2019, 5, 17, 20})), 0);
}

struct StepCase {
    const char* name;
    Day from;
    std::int32_t businessDays;
    Day expected;
};

TEST(CalendarUtils, DateFromBusinessDays)
{
    // A weekend start steps forward as if from the Friday before and backward as if from the
    // Monday after: Saturday +1 is Monday, and Sunday −5 is Monday the 13th. A step of 0 leaves
    // even a weekend day unchanged. New Year's Day counts, so Friday 27 December +7 runs 30, 31,
    // 1, 2, 3, 6 and 7 January.
    const StepCase cases[] = {
        {"Thursday +3", {2019, 5, 16}, 3, {2019, 5, 21}},
        {"Tuesday -3", {2019, 5, 21}, -3, {2019, 5, 16}},
        {"Friday +1", {2019, 5, 17}, 1, {2019, 5, 20}},
        {"Monday -1", {2019, 5, 20}, -1, {2019, 5, 17}},
        {"Wednesday +5", {2019, 5, 15}, 5, {2019, 5, 22}},
        {"Wednesday -10", {2019, 5, 15}, -10, {2019, 5, 1}},
        {"Sunday +1", {2019, 5, 19}, 1, {2019, 5, 20}},
        {"Sunday +6", {2019, 5, 19}, 6, {2019, 5, 27}},
        {"Saturday +1", {2019, 5, 18}, 1, {2019, 5, 20}},
        {"Saturday +5", {2019, 5, 18}, 5, {2019, 5, 24}},
        {"Saturday +6", {2019, 5, 18}, 6, {2019, 5, 27}},
        {"Saturday 0", {2019, 5, 18}, 0, {2019, 5, 18}},
        {"Saturday -1", {2019, 5, 18}, -1, {2019, 5, 17}},
        {"Sunday -1", {2019, 5, 19}, -1, {2019, 5, 17}},
        {"Sunday -5", {2019, 5, 19}, -5, {2019, 5, 13}},
        {"Sunday -6", {2019, 5, 19}, -6, {2019, 5, 10}},
        {"Sunday 0", {2019, 5, 19}, 0, {2019, 5, 19}},
        {"Friday +7 over the year end", {2019, 12, 27}, 7, {2020, 1, 7}},
    };
    Calendar utc("UTC");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(utc.dayOf(utc.utils.dateFromBusinessDays(utc.midnight(c.from), c.businessDays)), c.expected);
    }
}

TEST(CalendarUtils, DateFromBusinessDaysKeepsTheTimeOfDay)
{
    Calendar utc("UTC");
    double thursdayAfternoon = utc.service.instantFrom({2019, 5, 16, 15, 45});
    EXPECT_EQ(utc.utils.dateFromBusinessDays(thursdayAfternoon, 3), utc.service.instantFrom({2019, 5, 21, 15, 45}));
}

TEST(CalendarUtils, ExtremeCountsStayWithinReach)
{
    Calendar utc("UTC");
    double monday = utc.midnight({2019, 5, 13});
    // The int32 limits must still yield a finite instant, and instants far beyond any real
    // calendar must still give a count of the right sign.
    const std::int32_t extremes[] = {std::numeric_limits<std::int32_t>::max(), std::numeric_limits<std::int32_t>::min()};
    for (std::int32_t n : extremes) {
        EXPECT_TRUE(std::isfinite(utc.utils.dateFromBusinessDays(monday, n)));
        EXPECT_TRUE(std::isfinite(utc.utils.dateFromWeekdayCount(monday, n, 1)));
    }
    EXPECT_GT(utc.utils.businessDaysFrom(-1e300, 1e300), 0);
    EXPECT_LT(utc.utils.businessDaysFrom(1e300, -1e300), 0);
}

struct WeekdayCountCase {
    const char* name;
    Day from, to;
    WeekdaySet weekdays;
    std::int64_t expected;
};

TEST(CalendarUtils, WeekdayCountBetweenDates)
{
    // Unlike business days, both ends count here: Monday to the next Monday with every day chosen
    // is 8. Bits above Saturday (128, 1024) are dropped, and an empty set counts nothing.
    const WeekdayCountCase cases[] = {
        {"no weekdays chosen", {2019, 5, 13}, {2019, 6, 13}, 0, 0},
        {"every day, a week apart", {2019, 5, 13}, {2019, 5, 20}, kEveryDay, 8},
        {"Monday to Friday of one week", {2019, 5, 13}, {2019, 5, 17}, kMondayToFriday, 5},
        {"a chosen day and itself", {2019, 5, 15}, {2019, 5, 15}, kMondayToFriday, 1},
        {"an unchosen day and itself", {2019, 5, 18}, {2019, 5, 18}, kMondayToFriday, 0},
        {"Mondays and Thursdays over four weeks", {2019, 5, 13}, {2019, 6, 9}, 2 | 16, 8},
        {"bits above Saturday are ignored", {2019, 5, 13}, {2019, 5, 17}, kMondayToFriday | 128 | 1024, 5},
        {"across the year end", {2018, 12, 28}, {2019, 1, 2}, kMondayToFriday, 4},
        {"Mondays to Fridays of a whole year", {2019, 1, 1}, {2019, 12, 31}, kMondayToFriday, 261},
        {"Sundays of a whole year", {2019, 1, 1}, {2019, 12, 31}, 1, 52},
    };
    Calendar utc("UTC");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        double from = utc.midnight(c.from);
        double to = utc.midnight(c.to);
        EXPECT_EQ(utc.utils.weekdayCountFrom(from, to, c.weekdays), c.expected);
        // A single day counts the same either way round.
        EXPECT_EQ(utc.utils.weekdayCountFrom(to, from, c.weekdays), from == to ? c.expected : -c.expected);
    }
}

struct FromCountCase {
    const char* name;
    Day from;
    std::int32_t count;
    WeekdaySet weekdays;
    Day expected;
};

TEST(CalendarUtils, DateFromWeekdayCount)
{
    // A count of ±1 from a chosen day returns that day, and a count of 0 or an empty set returns
    // the start. The third Thursday from Wednesday 1 May runs 2, 9, 16 May. Sundays of 2019 start
    // on 6 January, so the 52nd is 29 December.
    const FromCountCase cases[] = {
        {"Sunday, first weekday", {2019, 5, 19}, 1, kMondayToFriday, {2019, 5, 20}},
        {"Sunday, last weekday before", {2019, 5, 19}, -1, kMondayToFriday, {2019, 5, 17}},
        {"a chosen day counts itself", {2019, 5, 15}, 1, kMondayToFriday, {2019, 5, 15}},
        {"backwards too", {2019, 5, 15}, -1, kMondayToFriday, {2019, 5, 15}},
        {"a count of 0", {2019, 5, 18}, 0, kMondayToFriday, {2019, 5, 18}},
        {"no weekdays chosen", {2019, 5, 18}, 5, 0, {2019, 5, 18}},
        {"third Thursday", {2019, 5, 1}, 3, 16, {2019, 5, 16}},
        {"tenth Monday or Thursday", {2019, 5, 13}, 10, 2 | 16, {2019, 6, 13}},
        {"fifty-second Sunday of 2019", {2019, 1, 1}, 52, 1, {2019, 12, 29}},
        {"261st weekday of 2019 counted back", {2019, 12, 31}, -261, kMondayToFriday, {2019, 1, 1}},
    };
    Calendar utc("UTC");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(utc.dayOf(utc.utils.dateFromWeekdayCount(utc.midnight(c.from), c.count, c.weekdays)), c.expected);
    }
}

// Stored date values sit at local midnight plus the daylight-saving offset,
// which keeps them inside their day.
TEST(CalendarUtils, DaylightSavingCorrections)
{
    struct Case {
        const char* zone;
        Day summer, winter;
    } cases[] = {
        {"America/New_York", {2019, 7, 4}, {2019, 1, 15}},
        {"Europe/Berlin", {2019, 7, 4}, {2019, 1, 15}},
        {"Australia/Sydney", {2019, 1, 15}, {2019, 7, 4}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.zone);
        Calendar cal(c.zone);
        double summerMidnight = cal.midnight(c.summer);
        double winterMidnight = cal.midnight(c.winter);
        double summerNoon = cal.service.instantFrom({c.summer.year, c.summer.month, c.summer.day, 12});

        // In summer the correction adds one hour, and in winter it changes nothing; for Sydney the
        // summer date is in January.
        EXPECT_EQ(cal.utils.correctDateForDST(summerNoon), summerNoon + 3600);
        EXPECT_EQ(cal.utils.correctDateForDST(winterMidnight), winterMidnight);

        double summerDate = cal.utils.dateOnly(summerNoon);
        // dateOnly drops the time of day and then adds the summer hour, so the stored value is
        // midnight + 3600. That value is still on the same day and is unchanged by a second
        // dateOnly. In winter, 5000 s past midnight falls back to midnight itself.
        EXPECT_EQ(summerDate, summerMidnight + 3600);
        EXPECT_EQ(cal.dayOf(summerDate), c.summer);
        EXPECT_EQ(cal.utils.dateOnly(summerDate), summerDate);
        EXPECT_EQ(cal.utils.dateOnly(winterMidnight + 5000), winterMidnight);

        // A step of no business days still applies both corrections.
        EXPECT_EQ(cal.utils.dateFromBusinessDays(summerDate, 0), summerDate + 7200);
        EXPECT_EQ(cal.utils.dateFromBusinessDays(winterMidnight, 0), winterMidnight);
    }
}

TEST(CalendarUtils, SummerDateToWinterDateOfTheNextYear)
{
    Calendar newYork("America/New_York");
    double friday = newYork.utils.dateOnly(newYork.midnight({2018, 6, 29}));
    double wednesday = newYork.utils.dateOnly(newYork.midnight({2019, 1, 2}));
    // The stored summer date carries the extra hour and the winter one does not, yet both counts
    // go by calendar day. The weekday count is one higher because Friday 29 June is itself chosen
    // and both ends count.
    EXPECT_EQ(newYork.utils.businessDaysFrom(friday, wednesday), 133);
    EXPECT_EQ(newYork.utils.weekdayCountFrom(friday, wednesday, kMondayToFriday), 134);
}

TEST(CalendarUtils, DateAndTimeForms)
{
    Calendar newYork("America/New_York");
    const IcuCalendarService& s = newYork.service;
    double moment = s.instantFrom({2019, 7, 4, 15, 45, 30});

    // Seconds are cut off: 15:45:30 becomes 15:45.
    EXPECT_EQ(newYork.utils.dateTimeOnly(moment), s.instantFrom({2019, 7, 4, 15, 45}));
    // 1:30 comes twice on the night summer time ends; each keeps its own.
    double firstHalfPastOne = s.instantFrom({2019, 11, 3}) + 5400;
    // Midnight + 5400 s is the first 1:30 (still summer time) and 3600 s more is the second.
    // Truncating 45.25 s past either must not move it onto the other.
    for (double repeated : {firstHalfPastOne, firstHalfPastOne + 3600})
        EXPECT_EQ(newYork.utils.dateTimeOnly(repeated + 45.25), repeated);

    double time = newYork.utils.timeOnly(moment);
    // timeOnly puts the hour and minute on 1 January of year 1 with seconds cleared. A January
    // date with the same time therefore gives the identical value, whatever its daylight-saving
    // state.
    EXPECT_EQ(time, s.instantFrom({1, 1, 1, 15, 45}));
    CalendarFields f = s.fieldsOf(time);
    EXPECT_EQ(f.hour, 15);
    EXPECT_EQ(f.minute, 45);
    EXPECT_EQ(f.second, 0);
    EXPECT_EQ(newYork.utils.timeOnly(s.instantFrom({2019, 1, 20, 15, 45})), time);

    FixedClock leapDayMorning(s.instantFrom({2020, 2, 29, 8, 0, 12}));
    // With no value to replace, the time goes onto the clock's day, 29 February 2020. A full
    // moment supplies only its hour and minute, so 15:45:30 lands as 15:45.
    EXPECT_EQ(newYork.utils.dateTimeFromTime(moment, std::nullopt, leapDayMorning), s.instantFrom({2020, 2, 29, 15, 45}));
    EXPECT_EQ(newYork.utils.dateTimeFromTime(time, std::nullopt, leapDayMorning), s.instantFrom({2020, 2, 29, 15, 45}));
    // A time lands on the day of the value it replaces, on today's when that
    // is itself a bare time of day.
    const double newYearsEveLate = s.instantFrom({2018, 12, 31, 23, 59});
    EXPECT_EQ(newYork.utils.dateTimeFromTime(time, newYearsEveLate, leapDayMorning), s.instantFrom({2018, 12, 31, 15, 45}));
    EXPECT_EQ(newYork.utils.dateTimeFromTime(moment, time, leapDayMorning), s.instantFrom({2020, 2, 29, 15, 45}));
}

} // namespace
} // namespace fb
