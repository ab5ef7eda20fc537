// The calendar arithmetic of calculator topics: the day, date-and-time and
// time-of-day forms of an instant, business days, and counts of chosen
// weekdays. Instants are seconds since 1 January 2001 00:00:00 UTC; calendar
// fields are read in the device's time zone.
//
// Many results carry a daylight-saving correction: an instant plus the
// daylight-saving offset in force at it. Stored date values include it, so
// the correction is kept wherever those values are made or compared.
#pragma once

#include "core/base/CalendarService.h"
#include "core/base/Clock.h"

#include <cstdint>
#include <optional>

namespace fb {

// A set of weekdays: bit n - 1 stands for weekday n, 1 being Sunday, so
// Monday to Friday is 62.
using WeekdaySet = std::int32_t;

class CalendarUtils {
public:
    explicit CalendarUtils(const CalendarService& calendar) : calendar_(calendar) {}

    // The instant plus the daylight-saving offset at it.
    double correctDateForDST(double date) const;

    // Local midnight of the date's day, corrected for daylight saving: the
    // value of a "date" field.
    double dateOnly(double date) const;
    // The date with its seconds dropped, uncorrected: a "dateTime" value.
    double dateTimeOnly(double date) const;
    // The local hour and minute of the date on 1 January of year 1: a "time" value.
    double timeOnly(double date) const;
    // The local hour and minute of the date on the day of onDayOf: the day
    // a time of day typed, pasted or edited into a field lands on. Today's
    // day stands in when there is none, or when onDayOf is itself a bare
    // time of day (on year 1), whose differences from times on real days
    // would count two thousand years.
    double dateTimeFromTime(double date, std::optional<double> onDayOf, const Clock& clock) const;
    // The date itself when it has a day; a bare time of day on today's.
    double dateTimeOnADay(double date, const Clock& clock) const;

    // The business days (Monday to Friday) after the earlier date up to and
    // including the later one; negative when to is before from.
    std::int64_t businessDaysFrom(double from, double to) const;
    // The date reached by stepping businessDays business days forwards (or
    // backwards when negative), keeping the time of day.
    double dateFromBusinessDays(double date, std::int32_t businessDays) const;

    // The days of the set from the earlier to the later date, both included;
    // negative when to is before from.
    std::int64_t weekdayCountFrom(double from, double to, WeekdaySet withWeekdays) const;
    // The day on which the count-th day of the set is reached, counting the
    // date itself; backwards when count is negative, the date itself when 0.
    double dateFromWeekdayCount(double date, std::int32_t weekdayCount, WeekdaySet withWeekdays) const;

private:
    const CalendarService& calendar_;
};

} // namespace fb
