// Durations, stored in hours, in the three layouts a unit can ask for.
// Each replaces the target; the target's text is only looked at for "inf",
// "-inf" and "nan", which are shown as words.
#pragma once

#include <string>

namespace fb {

// Days, hours and minutes: 50.5 gives 2d 02:30, 48 gives "2d ".
void formatDurationDHMValue(std::string& target, double hours);
// Hours and minutes: 5.5 gives 5:30, 1234 gives 1234:00.
void formatDurationHMValue(std::string& target, double hours);
// Years of 365 days, months of a twelfth of that, and days: 9125 gives "1y 15d ".
void formatDurationYMDValue(std::string& target, double hours);

} // namespace fb
