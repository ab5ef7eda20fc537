// A clock that tells the moment a test sets, in seconds since 1 January 2001 UTC.
#pragma once

#include "core/base/Clock.h"

namespace fb::test {

class FixedClock final : public Clock {
public:
    explicit FixedClock(double seconds) : seconds(seconds) {}
    double now() const override { return seconds; }

    double seconds;
};

} // namespace fb::test
