// The Linux kernel's industrial-I/O accelerometer, read from its files
// under /sys/bus/iio/devices: raw counts of each axis, with the scale (and
// offset) that turn them into m/s^2, and the mount matrix that turns the
// chip's axes into the device's.
#pragma once

#include "ui/tools/Acceleration.h"

#include <array>
#include <filesystem>
#include <optional>

namespace fb {

class IioAccelerometerFiles {
public:
    // The first device under root with all three axes, or nothing.
    static std::optional<IioAccelerometerFiles> find(const std::filesystem::path& root);

    // The current sample, in g; nothing when a file cannot be read.
    std::optional<Acceleration> read() const;

    const std::filesystem::path& device() const { return device_; }

private:
    explicit IioAccelerometerFiles(std::filesystem::path device);

    std::filesystem::path device_;
    std::array<double, 9> mountMatrix_{1, 0, 0, 0, 1, 0, 0, 0, 1};
};

} // namespace fb
