#include "core/value/CalendarFormat.h"

#include "core/base/DateFormatter.h"

#include <cmath>
#include <cstdint>

namespace fb {

void formatDateValue(std::string& target, double seconds, const std::string& pattern, const DateFormatter& formatter)
{
    target = formatter.format(seconds, pattern);
}

void formatWeekdays(std::string& target, double mask)
{
    static const char* const kLetters[] = {"Su", "M", "T", "W", "Th", "F", "S"};
    target.clear();
    // Only the seven low bits mean anything; a number too large (or not a
    // number at all) to have an integer part shows no days.
    const double whole = std::trunc(mask);
    if (!(std::fabs(whole) < 9.0e18))
        return;
    const auto bits = static_cast<std::int64_t>(whole);
    for (int day = 0; day < 7; ++day)
        if (bits & (std::int64_t(1) << day))
            target += kLetters[day];
}

} // namespace fb
