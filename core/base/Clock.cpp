/*
 * Reads the system clock and moves its count from the Unix epoch to 2001.
 */
#include "core/base/Clock.h"

#include <chrono>

namespace fb {

double SystemClock::now() const
{
    using namespace std::chrono;
    auto sinceEpoch = duration<double>(system_clock::now().time_since_epoch()).count();
    return sinceEpoch - kUnixToReferenceSeconds;
}

} // namespace fb
