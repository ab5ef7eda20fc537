// The business-day and weekday operations against counts made by walking
// the calendar day by day, over stretches holding year ends (with the late
// December days of week 1) and daylight-saving changes.
#include "core/library/CalendarUtils.h"
#include "platform/icu/IcuCalendarService.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <functional>
#include <vector>

namespace fb {
namespace {

constexpr WeekdaySet kMondayToFriday = 62;

// Every day from 25 June 2018 to 12 January 2020; the sampled days are the
// stretches around both summers and both year ends.
class CalendarWalk {
public:
    explicit CalendarWalk(const char* zone) : service(zone), utils(service)
    {
        for (int i = 0;; ++i) {
            double midnight = service.instantFrom({2018, 6, 25 + i});
            CalendarFields f = service.fieldsOf(midnight);
            midnights.push_back(midnight);
            weekdays.push_back(f.weekday);
            if (f.year == 2020 && f.month == 1 && f.day == 12)
                break;
        }
        for (int d = 1; d <= 7; ++d) {
            std::int64_t n = 0;
            for (int w : weekdays)
                seenUpTo[d - 1].push_back(n += w == d);
        }
        for (std::size_t i = 0; i < midnights.size(); ++i) {
            CalendarFields f = service.fieldsOf(midnights[i]);
            bool nearYearEnd = (f.month == 12 && f.day >= 14) || (f.month == 1 && f.day <= 12);
            bool midsummer = (f.month == 6 && f.day >= 25) || (f.month == 7 && f.day <= 8);
            if (nearYearEnd || midsummer)
                sampled.push_back(i);
        }
    }

    // The chosen days after day i up to and including day j; negative when j is before i.
    std::int64_t countAfter(std::size_t i, std::size_t j, WeekdaySet set) const
    {
        if (j < i)
            return -countAfter(j, i, set);
        std::int64_t n = 0;
        for (int d = 1; d <= 7; ++d)
            if ((set >> (d - 1)) & 1)
                n += seenUpTo[d - 1][j] - seenUpTo[d - 1][i];
        return n;
    }

    bool isChosen(std::size_t i, WeekdaySet set) const { return (set >> (weekdays[i] - 1)) & 1; }

    bool sameDay(double instant, std::size_t i) const
    {
        CalendarFields a = service.fieldsOf(instant);
        CalendarFields b = service.fieldsOf(midnights[i]);
        return a.year == b.year && a.month == b.month && a.day == b.day;
    }

    IcuCalendarService service;
    CalendarUtils utils;
    std::vector<double> midnights;
    std::vector<int> weekdays;
    std::vector<std::size_t> sampled;
    std::vector<std::int64_t> seenUpTo[7]; // per weekday: how many of the days up to each index have it
};

const char* const kZones[] = {"UTC", "America/New_York", "Europe/Berlin", "Australia/Sydney"};

// The forms a date reaches the operations in: plain local midnight, a stored
// date value, and a date with a time of day that differs between the ends.
struct DateForm {
    const char* name;
    std::function<double(const CalendarWalk&, std::size_t)> make;
};

const DateForm kForms[] = {
    {"local midnight", [](const CalendarWalk& w, std::size_t i) { return w.midnights[i]; }},
    {"date value", [](const CalendarWalk& w, std::size_t i) { return w.utils.dateOnly(w.midnights[i]); }},
    {"date and time",
     [](const CalendarWalk& w, std::size_t i) {
         return w.midnights[i] + (i % 2 ? 7 * 3600 + 15 * 60 : 18 * 3600 + 30 * 60);
     }},
};

TEST(CalendarPlainCount, BusinessDaysAreThePlainCount)
{
    for (const char* zone : kZones) {
        CalendarWalk walk(zone);
        for (const auto& form : kForms) {
            SCOPED_TRACE(std::string(zone) + ", " + form.name);
            for (std::size_t i : walk.sampled)
                for (std::size_t j : walk.sampled)
                    ASSERT_EQ(walk.utils.businessDaysFrom(form.make(walk, i), form.make(walk, j)),
                              walk.countAfter(i, j, kMondayToFriday))
                        << "from day " << i << " to day " << j;
        }
    }
}

TEST(CalendarPlainCount, WeekdayCountIsThePlainCountWithBothEnds)
{
    // Both ends are read as days, so the plain instants add nothing here.
    const WeekdaySet sets[] = {0, 2 | 16, kMondayToFriday, 64 | 1};
    for (const char* zone : {"UTC", "America/New_York", "Australia/Sydney"}) {
        CalendarWalk walk(zone);
        for (const auto& form : {kForms[1], kForms[2]}) {
            SCOPED_TRACE(std::string(zone) + ", " + form.name);
            for (WeekdaySet set : sets)
                for (std::size_t i : walk.sampled)
                    for (std::size_t j : walk.sampled) {
                        std::int64_t inclusive = walk.countAfter(i, j, set) + (j >= i ? 1 : -1) * walk.isChosen(std::min(i, j), set);
                        ASSERT_EQ(walk.utils.weekdayCountFrom(form.make(walk, i), form.make(walk, j), set), inclusive)
                            << "set " << set << " from day " << i << " to day " << j;
                    }
        }
    }
}

// Stepping the counted business days from a date lands on the other date
// whenever that date is a business day, and so does stepping forwards from
// a weekend day.
TEST(CalendarPlainCount, SteppingBusinessDaysInvertsTheCount)
{
    for (const char* zone : kZones) {
        CalendarWalk walk(zone);
        for (const auto& form : {kForms[0], kForms[1]}) {
            SCOPED_TRACE(std::string(zone) + ", " + form.name);
            for (std::size_t i : walk.sampled)
                for (std::size_t j : walk.sampled) {
                    bool fromWeekend = !walk.isChosen(i, kMondayToFriday);
                    if (!walk.isChosen(j, kMondayToFriday) || (fromWeekend && j < i))
                        continue;
                    double from = form.make(walk, i);
                    auto n = static_cast<std::int32_t>(walk.utils.businessDaysFrom(from, form.make(walk, j)));
                    ASSERT_TRUE(walk.sameDay(walk.utils.dateFromBusinessDays(from, n), j))
                        << "from day " << i << " by " << n << " to day " << j;
                }
        }
    }
}

TEST(CalendarPlainCount, DateFromWeekdayCountReachesTheCount)
{
    const WeekdaySet sets[] = {1, 2 | 16, kMondayToFriday, 127};
    for (const char* zone : kZones) {
        CalendarWalk walk(zone);
        SCOPED_TRACE(zone);
        for (WeekdaySet set : sets)
            for (std::size_t i : walk.sampled)
                for (std::int32_t n : {-400, -30, -7, -2, -1, 1, 2, 5, 11, 30, 400}) {
                    double date = walk.utils.dateOnly(walk.midnights[i]);
                    double reached = walk.utils.dateFromWeekdayCount(date, n, set);
                    CalendarFields f = walk.service.fieldsOf(reached);
                    ASSERT_TRUE((set >> (f.weekday - 1)) & 1) << "set " << set << " from day " << i << " by " << n;
                    ASSERT_EQ(reached, walk.utils.dateOnly(reached));
                    // A chosen day reached from itself counts 1 either way round.
                    if (reached == date) {
                        ASSERT_EQ(std::abs(n), 1);
                    }
                    ASSERT_EQ(walk.utils.weekdayCountFrom(date, reached, set), reached == date ? 1 : n)
                        << "set " << set << " from day " << i << " by " << n;
                }
    }
}

} // namespace
} // namespace fb
