// The background that needs no pictures: lines of latitude and longitude at
// a round step that leaves room between them, each labelled. It is the map
// offline and in tests, and still tells the user where a line lies.
#pragma once

#include "ui/tools/MapProjection.h"

#include <string>
#include <vector>

namespace fb {

struct GraticuleLine {
    bool meridian = false; // a line of longitude (vertical)
    double position = 0;   // x of a meridian, y of a parallel, in view points
    std::string label;     // "45°N", "122.5°W"
};

// The step in degrees: the smallest of 1, 2, 5 times a power of ten (up to
// 30°) whose lines lie at least minSpacing points apart at the centre.
double graticuleStep(const MapViewport& view, double minSpacing);
std::vector<GraticuleLine> graticuleLines(const MapViewport& view, double minSpacing);
// "0°", "12.5°N", "3°W": as few decimals as the step needs.
std::string degreeLabel(double degrees, bool latitude, double step);

} // namespace fb
