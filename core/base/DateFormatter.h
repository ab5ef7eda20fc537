// Writes moments as text with Unicode date patterns (UTS #35), the way the
// user's device shows dates: in its current locale and time zone.
#pragma once

#include <string>

namespace fb {

class DateFormatter {
public:
    virtual ~DateFormatter() = default;
    // seconds: since 1 January 2001 00:00:00 UTC. pattern: such as "MM.dd.yy".
    virtual std::string format(double seconds, const std::string& pattern) const = 0;
};

} // namespace fb
