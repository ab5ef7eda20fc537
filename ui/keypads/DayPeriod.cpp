/*
 * Scans a date pattern for an unquoted day-period letter, flipping a quoted state at each
 * apostrophe, so "h:mm 'at' a" is found by its last letter only.
 */
#include "ui/keypads/DayPeriod.h"

namespace fb {

bool showsDayPeriod(const std::string& datePattern)
{
    bool quoted = false;
    for (const char c : datePattern) {
        if (c == '\'')
            quoted = !quoted;
        else if (c == 'a' && !quoted)
            return true;
    }
    return false;
}

} // namespace fb
