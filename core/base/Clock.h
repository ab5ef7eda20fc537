// The current time, as seconds since 1 January 2001 00:00:00 UTC. Behind an
// interface so that tests can fix the moment a tape or a state is stamped.
#pragma once

namespace fb {

// Seconds between 1 January 1970 and 1 January 2001, both UTC.
inline constexpr double kUnixToReferenceSeconds = 978307200.0;

class Clock {
public:
    virtual ~Clock() = default;
    virtual double now() const = 0;
};

class SystemClock final : public Clock {
public:
    double now() const override;
};

} // namespace fb
