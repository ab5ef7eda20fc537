// How the angle sensor turns accelerometer samples into a tilt angle, and
// the angle into the text an angle field takes.
#pragma once

#include "ui/tools/Acceleration.h"

#include <string>

namespace fb {

class UnitType;
class Units;

// The way the interface is turned against the device's natural
// orientation, numbered as the readings and the instrument know them.
enum class InterfaceOrientation { Portrait = 1, PortraitUpsideDown = 2, LandscapeRight = 3, LandscapeLeft = 4 };

bool isLandscape(InterfaceOrientation orientation);

// A device lying flat has almost no gravity in the plane of its screen, so
// the direction of that gravity is noise.
bool liesFlat(const Acceleration& sample);

// Gravity in the plane of the screen, smoothed over the last second or so
// of samples, which steadies a hand-held reading.
class TiltFilter {
public:
    void add(const Acceleration& sample);
    // Radians in (-pi, pi]; 0 with gravity along +x, -pi/2 upright.
    double angle(InterfaceOrientation orientation) const;

private:
    double x_ = 0, y_ = 0;
};

// The text of the tilt for a field in units (a member of family): "%0.2f"
// of the angle counted anticlockwise from level, so that a device upright in
// portrait reads 90 degrees. Converted from the family's degree unit; a
// family without one is read in radians when units is labelled "rad", in
// degrees otherwise.
std::string angleText(double radians, const UnitType* family, const Units* units);

} // namespace fb
