// Lengths and areas on the earth's surface, for lines tapped on a map. The
// earth is a sphere of radius 6371.01 km: simple, and within about half a
// percent of the ellipsoid, which is far finer than a finger on a map.
#pragma once

#include "core/value/CalcValue.h"

#include <vector>

namespace fb {

inline constexpr double kEarthRadiusMetres = 6371.01 * 1000;

// Great-circle distance in metres (haversine).
double distanceFromMapPoint(const MapPoint& from, const MapPoint& to);
// Initial bearing in radians from `from` towards `to`: 0 north, positive east.
double directionFromMapPoint(const MapPoint& from, const MapPoint& to);

// The sum of the distances between consecutive points; the line is not
// closed.
double lineLength(const std::vector<MapPoint>& points);

// The area enclosed when the line is closed back to its first point, in
// square metres, never negative. A line that crosses itself counts each of
// its loops once, whichever way round it was tapped.
class ClipperWrapper {
public:
    static double area(const std::vector<MapPoint>& points);
};

// The printf pattern a measured number is shown with: fewer decimals the
// larger it is. Zero reads 0.00 as a length and 0.0000 as an area.
const char* magnitudePattern(double value, bool area);

} // namespace fb
