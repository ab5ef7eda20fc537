// Dates and weekday sets as text.
#pragma once

#include <string>

namespace fb {

class DateFormatter;

// The target becomes the moment `seconds` after 1 January 2001 UTC written
// with a Unicode date pattern, in the current locale and time zone.
void formatDateValue(std::string& target, double seconds, const std::string& pattern, const DateFormatter& formatter);

// The target becomes the letters of the weekdays whose bits are set in the
// integer part of mask, Sunday (bit 0) first: 62 gives MTWThF.
void formatWeekdays(std::string& target, double mask);

} // namespace fb
