#include "ui/tools/GeoMeasure.h"

#include <clipper.hpp>

#include <algorithm>
#include <cmath>

namespace fb {

namespace {

constexpr double kRadiansPerDegree = 0.017453292519943295;
// The area is measured in a plane of integer units of 10 micrometres.
constexpr double kPlaneUnitsPerMetre = 100000;

} // namespace

double distanceFromMapPoint(const MapPoint& from, const MapPoint& to)
{
    const double lat1 = from.lat * kRadiansPerDegree;
    const double lat2 = to.lat * kRadiansPerDegree;
    const double halfDLat = std::sin((lat2 - lat1) / 2);
    const double halfDLon = std::sin((to.lon - from.lon) * kRadiansPerDegree / 2);
    // Rounding can push the term past 1 for nearly opposite points, and the
    // square root of the negative rest would make the length NaN.
    const double a = std::clamp(halfDLat * halfDLat + std::cos(lat1) * std::cos(lat2) * halfDLon * halfDLon, 0.0, 1.0);
    return 2 * std::atan2(std::sqrt(a), std::sqrt(1 - a)) * kEarthRadiusMetres;
}

double directionFromMapPoint(const MapPoint& from, const MapPoint& to)
{
    const double lat1 = from.lat * kRadiansPerDegree;
    const double lat2 = to.lat * kRadiansPerDegree;
    const double dLon = (to.lon - from.lon) * kRadiansPerDegree;
    return std::atan2(std::sin(dLon) * std::cos(lat2),
                      std::cos(lat1) * std::sin(lat2) - std::sin(lat1) * std::cos(lat2) * std::cos(dLon));
}

double lineLength(const std::vector<MapPoint>& points)
{
    double length = 0;
    for (std::size_t i = 1; i < points.size(); ++i)
        length += distanceFromMapPoint(points[i], points[i - 1]);
    return length;
}

double ClipperWrapper::area(const std::vector<MapPoint>& points)
{
    if (points.size() < 3)
        return 0;
    // Every point is placed by its distance and bearing from the first, so
    // the plane is true to distances from there (an azimuthal projection).
    ClipperLib::Path path;
    path.reserve(points.size());
    path.emplace_back(0, 0);
    for (std::size_t i = 1; i < points.size(); ++i) {
        const double d = distanceFromMapPoint(points[0], points[i]) * kPlaneUnitsPerMetre;
        const double theta = directionFromMapPoint(points[0], points[i]);
        path.emplace_back(static_cast<ClipperLib::cInt>(std::trunc(d * std::sin(theta))),
                          static_cast<ClipperLib::cInt>(std::trunc(d * std::cos(theta))));
    }
    ClipperLib::Paths simple;
    ClipperLib::SimplifyPolygon(path, simple, ClipperLib::pftEvenOdd);
    double sum = 0;
    for (const auto& polygon : simple)
        sum += ClipperLib::Area(polygon);
    return std::fabs(sum / (kPlaneUnitsPerMetre * kPlaneUnitsPerMetre));
}

const char* magnitudePattern(double value, bool area)
{
    if (value > 100)
        return "%0.0f";
    if (value > 10)
        return "%0.1f";
    if (value > 1)
        return "%0.2f";
    if (value > 0.1)
        return "%0.3f";
    if (value > 0.01)
        return "%0.4f";
    return area ? "%0.4f" : "%0.2f";
}

} // namespace fb
