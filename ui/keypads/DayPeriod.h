// Whether a time is read and typed on a 12-hour clock. The keypads and the
// key editing of time fields both ask, so the am/pm key is shown exactly
// when the hours roll over at 12.
#pragma once

#include <string>

namespace fb {

// True when the Unicode date pattern prints the day period ("a", as in
// "h:mm a" or "hh:mm aaa"); letters inside quoted literal text, such as
// the "a" of 'at', do not count.
bool showsDayPeriod(const std::string& datePattern);

} // namespace fb
