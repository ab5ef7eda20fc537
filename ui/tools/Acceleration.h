// One accelerometer sample: gravity and motion along the device's axes, in
// g. The axes are those of the screen held upright in its natural
// orientation: x to the right, y upwards, z out of the screen, with the
// signs that put gravity along -y when the device stands upright and along
// -z when it lies face up.
#pragma once

namespace fb {

struct Acceleration {
    double x = 0, y = 0, z = 0;
};

} // namespace fb
