// The calendar service on ICU: a Gregorian calendar in one time zone, set to
// Sunday-first weeks with week 1 holding 1 January in every region.
#pragma once

#include "core/base/CalendarService.h"

#include <unicode/calendar.h>

#include <memory>
#include <string>

namespace fb {

class IcuCalendarService final : public CalendarService {
public:
    // In the time zone the system is set to.
    IcuCalendarService();
    // In the zone with this identifier ("Europe/Berlin"); an unknown
    // identifier gives UTC.
    explicit IcuCalendarService(const std::string& zoneId);

    CalendarFields fieldsOf(double instant) const override;
    double instantFrom(const LocalDateTime& local) const override;
    double daylightSavingOffsetAt(double instant) const override;

private:
    explicit IcuCalendarService(icu::TimeZone* zone);

    // ICU calendars compute fields in place, so even reading changes them.
    std::unique_ptr<icu::Calendar> calendar_;
};

} // namespace fb
