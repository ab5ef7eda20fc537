// Gregorian calendar fields in the device's current time zone. Instants are
// seconds since 1 January 2001 00:00:00 UTC. Weeks run Sunday to Saturday and
// week 1 is the week holding 1 January, whatever the user's region prefers,
// because the calendar arithmetic of the library counts on it.
#pragma once

namespace fb {

struct CalendarFields {
    int year = 1;
    int month = 1;      // 1 January … 12 December
    int day = 1;
    int hour = 0;
    int minute = 0;
    int second = 0;
    int weekday = 1;    // 1 Sunday … 7 Saturday
    int weekOfYear = 1; // the last days of December can be in week 1 of the next year
};

// A local date and time; fields left alone take the calendar's defaults
// (year 1, 1 January, midnight).
struct LocalDateTime {
    int year = 1;
    int month = 1;
    int day = 1;
    int hour = 0;
    int minute = 0;
    int second = 0;
};

class CalendarService {
public:
    virtual ~CalendarService() = default;

    virtual CalendarFields fieldsOf(double instant) const = 0;

    // A local time that a daylight-saving change skips moves on by the
    // length of the change: 2:30 on a night that jumps from 2:00 to 3:00
    // reads as 3:30.
    virtual double instantFrom(const LocalDateTime& local) const = 0;

    // The daylight-saving offset in force at the instant, in seconds
    // (3600 in summer time in most zones, 0 otherwise).
    virtual double daylightSavingOffsetAt(double instant) const = 0;
};

} // namespace fb
