/*
 * Implements the calendar service on one ICU GregorianCalendar that the object owns. Each query
 * converts between the engine's instant and ICU's UDate, then either sets the calendar's time and
 * reads its fields, or clears it, sets fields and reads the time. Both paths overwrite the
 * calendar's state first, so a result depends only on the arguments, not on earlier calls.
 */
#include "platform/icu/IcuCalendarService.h"

#include "core/base/Clock.h"

#include <unicode/gregocal.h>
#include <unicode/timezone.h>

#include <stdexcept>
#include <string>

namespace fb {
namespace {

// ICU counts milliseconds from 1 January 1970; the engine counts seconds
// from 1 January 2001.
UDate toUDate(double instant)
{
    return (instant + kUnixToReferenceSeconds) * 1000.0;
}

double fromUDate(UDate date)
{
    // The inverse of toUDate: an instant of 0 becomes kUnixToReferenceSeconds × 1000 milliseconds
    // and comes back as 0.
    return date / 1000.0 - kUnixToReferenceSeconds;
}

} // namespace

IcuCalendarService::IcuCalendarService() : IcuCalendarService(icu::TimeZone::createDefault()) {}

IcuCalendarService::IcuCalendarService(const std::string& zoneId)
    : IcuCalendarService(icu::TimeZone::createTimeZone(icu::UnicodeString::fromUTF8(zoneId)))
{
}

// The calendar adopts zone, so both public constructors hand it a newly created zone and keep no
// pointer of their own.
IcuCalendarService::IcuCalendarService(icu::TimeZone* zone)
{
    UErrorCode status = U_ZERO_ERROR;
    calendar_ = std::make_unique<icu::GregorianCalendar>(zone, status);
    if (U_FAILURE(status))
        throw std::runtime_error(std::string("cannot create the calendar: ") + u_errorName(status));
    calendar_->setFirstDayOfWeek(UCAL_SUNDAY);
    calendar_->setMinimalDaysInFirstWeek(1);
}

CalendarFields IcuCalendarService::fieldsOf(double instant) const
{
    UErrorCode status = U_ZERO_ERROR;
    calendar_->setTime(toUDate(instant), status);
    // The extended year keeps counting through year 1 into the years before
    // it (0, -1, …) where the era year would turn back to 1.
    CalendarFields f;
    f.year = calendar_->get(UCAL_EXTENDED_YEAR, status);
    // ICU counts months from 0, so January reads 0 and is returned as 1.
    f.month = calendar_->get(UCAL_MONTH, status) + 1;
    f.day = calendar_->get(UCAL_DATE, status);
    f.hour = calendar_->get(UCAL_HOUR_OF_DAY, status);
    f.minute = calendar_->get(UCAL_MINUTE, status);
    f.second = calendar_->get(UCAL_SECOND, status);
    // ICU numbers weekdays from 1 for Sunday to 7 for Saturday.
    f.weekday = calendar_->get(UCAL_DAY_OF_WEEK, status);
    f.weekOfYear = calendar_->get(UCAL_WEEK_OF_YEAR, status);
    return f;
}

double IcuCalendarService::instantFrom(const LocalDateTime& local) const
{
    UErrorCode status = U_ZERO_ERROR;
    // Clearing first drops what fieldsOf left behind, such as milliseconds, so only the fields set
    // here decide the instant.
    calendar_->clear();
    calendar_->set(UCAL_EXTENDED_YEAR, local.year);
    // The engine's month 1 to 12 becomes ICU's 0 to 11.
    calendar_->set(UCAL_MONTH, local.month - 1);
    calendar_->set(UCAL_DATE, local.day);
    calendar_->set(UCAL_HOUR_OF_DAY, local.hour);
    calendar_->set(UCAL_MINUTE, local.minute);
    calendar_->set(UCAL_SECOND, local.second);
    return fromUDate(calendar_->getTime(status));
}

double IcuCalendarService::daylightSavingOffsetAt(double instant) const
{
    UErrorCode status = U_ZERO_ERROR;
    int32_t rawOffset = 0;
    int32_t dstOffset = 0;
    calendar_->getTimeZone().getOffset(toUDate(instant), false, rawOffset, dstOffset, status);
    // ICU gives the offset in milliseconds, such as 3600000 in summer time, returned as 3600
    // seconds; a failed lookup counts as no offset.
    return U_SUCCESS(status) ? dstOffset / 1000.0 : 0.0;
}

} // namespace fb
