// Samples from a file, handed out one at a time: the scripted mode's
// accelerometer ("sample:N" delivers the next N) and the tests'.
#pragma once

#include "ui/tools/Accelerometer.h"

#include <istream>
#include <optional>
#include <string>
#include <vector>

namespace fb {

// Lines of three numbers "x y z" in g; blank lines are skipped. Nothing
// when a line is not three finite numbers; error names the line.
std::optional<std::vector<Acceleration>> readAccelerationSamples(std::istream& in, std::string& error);

class AccelerometerReplay : public Accelerometer {
public:
    explicit AccelerometerReplay(std::vector<Acceleration> samples) : samples_(std::move(samples)) {}

    bool isAvailable() const override { return true; }
    // Takes the next sample, delivered when someone listens; false when
    // there is none left.
    bool deliverNext();
    std::size_t remaining() const { return samples_.size() - next_; }

private:
    std::vector<Acceleration> samples_;
    std::size_t next_ = 0;
};

} // namespace fb
