// This machine's accelerometer: Qt Sensors' when it lists one, else the
// kernel's industrial-I/O accelerometer, else one that is not available.
#pragma once

#include "ui/tools/Accelerometer.h"

#include <memory>

namespace fb {

std::unique_ptr<Accelerometer> systemAccelerometer();

} // namespace fb
