// Lengths, bearings and areas of tapped lines, checked against GeographicLib:
// its geodesics on a sphere of the same radius must agree to rounding, and
// on the WGS84 ellipsoid within the spherical model's known error.
#include "ui/tools/GeoMeasure.h"

#include <GeographicLib/Geodesic.hpp>
#include <GeographicLib/PolygonArea.hpp>

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

namespace fb {
namespace {

using GeographicLib::Geodesic;
using GeographicLib::PolygonArea;

// A flattening of zero makes this geodesic a sphere of the same radius the code under test uses.
// The function-local static is built on the first call and then shared by every test below.
const Geodesic& sphere()
{
    static const Geodesic geodesic(kEarthRadiusMetres, 0);
    return geodesic;
}

// A sphere of mean radius is within about 0.6 % of the ellipsoid.
constexpr double kSphericalError = 0.006;

// Points are written as {latitude, longitude} in degrees, which is the order the Inverse and
// Direct calls read them back in.
struct Pair {
    const char* name;
    MapPoint from, to;
};

// The date-line pair lies 0.3° apart going east across 180°, so a formula that ignored wrapping
// would measure almost the whole way round instead.
const Pair kPairs[] = {
    {"one degree on a meridian", {0, 0}, {1, 0}},
    {"one degree on the equator", {0, 10}, {0, 11}},
    {"a city block", {40.7484, -73.9857}, {40.7490, -73.9850}},
    {"across an ocean", {40.7128, -74.0060}, {51.5074, -0.1278}},
    {"across the date line", {-17.7, 179.9}, {-17.6, -179.8}},
    {"near the pole", {89.5, 0}, {89.5, 120}},
    {"southern hemisphere", {-33.8688, 151.2093}, {-37.8136, 144.9631}},
};

TEST(GeoMeasure, DistanceIsTheGreatCircleOfTheSphere)
{
    for (const auto& [name, from, to] : kPairs) {
        double onSphere = 0, onEllipsoid = 0;
        sphere().Inverse(from.lat, from.lon, to.lat, to.lon, onSphere);
        Geodesic::WGS84().Inverse(from.lat, from.lon, to.lat, to.lon, onEllipsoid);
        const double d = distanceFromMapPoint(from, to);
        // The tolerance is relative 1e-9 plus 1e-6 m, so the short city-block pair is not held to
        // a bound finer than double rounding allows.
        EXPECT_NEAR(d, onSphere, 1e-9 * onSphere + 1e-6) << name;
        EXPECT_NEAR(d, onEllipsoid, kSphericalError * onEllipsoid) << name;
        // Swapping the endpoints must give the same length to within a few units in the last
        // place, not just to the tolerance above.
        EXPECT_DOUBLE_EQ(d, distanceFromMapPoint(to, from)) << name;
    }
}

TEST(GeoMeasure, OneDegreeOfLatitudeIsTheArcOfTheRadius)
{
    const double d = distanceFromMapPoint({0, 0}, {1, 0});
    // The second bound fixes the radius as well as the formula: 111195.1 × 180 / π ≈ 6,371,009 m,
    // and ±0.05 m on the arc allows only about ±3 m on the radius.
    EXPECT_NEAR(d, kEarthRadiusMetres * std::numbers::pi / 180, 1e-6);
    EXPECT_NEAR(d, 111195.1, 0.05);
}

TEST(GeoMeasure, NearlyOppositePointsHaveHalfTheCircumference)
{
    // Rounding puts the haversine term of these just above 1.
    const Pair opposite[] = {
        {"exactly opposite", {12.345678, 0}, {-12.345678, -180}},
        {"opposite across the date line", {12.345678, 17.5}, {-12.345678, -162.5}},
        {"poles", {90, 0}, {-90, 0}},
    };
    for (const auto& [name, from, to] : opposite) {
        const double d = distanceFromMapPoint(from, to);
        // An inverse sine of a term above 1 would give NaN, so the result must be finite before
        // the half-circumference comparison means anything.
        ASSERT_TRUE(std::isfinite(d)) << name;
        // Half the circumference is π × R, required to within a millimetre.
        EXPECT_NEAR(d, std::numbers::pi * kEarthRadiusMetres, 1e-3) << name;
    }
}

TEST(GeoMeasure, BearingIsTheInitialAzimuth)
{
    for (const auto& [name, from, to] : kPairs) {
        double s12 = 0, azi1 = 0, azi2 = 0;
        sphere().Inverse(from.lat, from.lon, to.lat, to.lon, s12, azi1, azi2);
        // GeographicLib gives azi1 in degrees clockwise from north, while directionFromMapPoint
        // returns radians, hence the π / 180.
        EXPECT_NEAR(directionFromMapPoint(from, to), azi1 * std::numbers::pi / 180, 1e-9) << name;
    }
    const double quarter = std::numbers::pi / 2;
    // Due north is 0, east is +π/2 and west is −π/2. Due south is checked through fabs because
    // either +π or −π is accepted.
    EXPECT_NEAR(directionFromMapPoint({0, 0}, {1, 0}), 0, 1e-12);
    EXPECT_NEAR(directionFromMapPoint({0, 0}, {0, 1}), quarter, 1e-12);
    EXPECT_NEAR(std::fabs(directionFromMapPoint({1, 0}, {0, 0})), 2 * quarter, 1e-12);
    EXPECT_NEAR(directionFromMapPoint({0, 1}, {0, 0}), -quarter, 1e-12);
}

TEST(GeoMeasure, LengthLeavesTheLineOpen)
{
    const std::vector<MapPoint> triangle{{0, 0}, {0.001, 0}, {0.001, 0.001}};
    const double open = distanceFromMapPoint(triangle[0], triangle[1]) + distanceFromMapPoint(triangle[1], triangle[2]);
    // Only consecutive points are summed: the closing side from the last point back to the first
    // is not counted. Fewer than two points give 0.
    EXPECT_DOUBLE_EQ(lineLength(triangle), open);
    EXPECT_EQ(lineLength({}), 0);
    EXPECT_EQ(lineLength({{45, 45}}), 0);
}

// The corners of a lot of the given sides, walked from a south-west corner
// by geodesics, so that the reference does not share our plane.
std::vector<MapPoint> lot(double lat, double lon, double east, double north)
{
    std::vector<MapPoint> corners{{lat, lon}};
    double lat2 = 0, lon2 = 0;
    // The corners go SW, SE (walking east, azimuth 90), NE (north from SE) and NW (north from SW).
    // The north side is not forced to equal the south side, as meridians converge.
    sphere().Direct(lat, lon, 90, east, lat2, lon2);
    corners.push_back({lat2, lon2});
    double lat3 = 0, lon3 = 0;
    sphere().Direct(lat2, lon2, 0, north, lat3, lon3);
    corners.push_back({lat3, lon3});
    double lat4 = 0, lon4 = 0;
    sphere().Direct(lat, lon, 0, north, lat4, lon4);
    corners.push_back({lat4, lon4});
    return corners;
}

double referenceArea(const std::vector<MapPoint>& points, const Geodesic& earth)
{
    PolygonArea polygon(earth);
    for (const auto& p : points)
        polygon.AddPoint(p.lat, p.lon);
    double perimeter = 0, area = 0;
    // Compute(false, true, ...) asks for a signed area without reversing the points. fabs then
    // makes the reference independent of the way round.
    polygon.Compute(false, true, perimeter, area);
    return std::fabs(area);
}

TEST(GeoMeasure, AreaOfALotMatchesTheGeodesicPolygon)
{
    struct Lot {
        const char* name;
        double lat, lon, east, north;
    };
    const Lot lots[] = {
        {"suburban lot", 45.5, -122.6, 30, 40},
        {"field", 52.1, 5.3, 400, 250},
        {"farm", -34.9, 138.6, 2000, 1500},
        {"near the equator", 0.2, 30, 100, 100},
        {"far north", 69.6, 18.9, 120, 80},
    };
    for (const auto& l : lots) {
        const auto corners = lot(l.lat, l.lon, l.east, l.north);
        const double area = ClipperWrapper::area(corners);
        EXPECT_NEAR(area, referenceArea(corners, sphere()), 1e-4 * area + 0.01) << l.name;
        // The WGS84 bound is twice the length error, because area scales as the square of length:
        // 1.006² ≈ 1.012.
        EXPECT_NEAR(area, referenceArea(corners, Geodesic::WGS84()), 2 * kSphericalError * area) << l.name;
    }
}

TEST(GeoMeasure, AreaIgnoresTheWayRoundAndCountsEachLoop)
{
    const auto square = lot(40, -105, 100, 100);
    const std::vector<MapPoint> anticlockwise{square[0], square[3], square[2], square[1]};
    // A 100 m by 100 m lot gives 10,000 m².
    EXPECT_NEAR(ClipperWrapper::area(square), 10000, 1);
    EXPECT_NEAR(ClipperWrapper::area(anticlockwise), ClipperWrapper::area(square), 1e-6);

    // A bow tie: the two triangles meeting at the centre, not their
    // cancelling signed areas.
    const std::vector<MapPoint> bowTie{square[0], square[1], square[3], square[2]};
    // The centre averages the SW and NE corners, which for a lot this small stands for the point
    // where the crossing sides meet.
    const MapPoint centre{(square[0].lat + square[2].lat) / 2, (square[0].lon + square[2].lon) / 2};
    const double triangles = ClipperWrapper::area({square[0], square[1], centre})
        + ClipperWrapper::area({square[3], square[2], centre});
    EXPECT_NEAR(ClipperWrapper::area(bowTie), triangles, 1e-3 * triangles);
    // Each triangle is a quarter of the 10,000 m² square, so the pair comes to about 5,000 m².
    EXPECT_NEAR(ClipperWrapper::area(bowTie), 5000, 5);
}

TEST(GeoMeasure, LinesThatEncloseNothingHaveNoArea)
{
    // The lines are empty, a single point, one segment, three points on one meridian, and an
    // out-and-back path that returns to its start. None of them encloses anything.
    const std::vector<std::vector<MapPoint>> lines{
        {},
        {{10, 10}},
        {{10, 10}, {10.001, 10}},
        {{10, 10}, {10.001, 10}, {10.002, 10}},
        {{10, 10}, {10.001, 10.001}, {10, 10}},
    };
    for (const auto& line : lines)
        EXPECT_EQ(ClipperWrapper::area(line), 0) << line.size() << " points";
}

TEST(GeoMeasure, MagnitudePatternNarrowsWithSize)
{
    struct Case {
        double value;
        const char* length;
        const char* area;
    };
    // The cases show the bands: up to 0.01 a length takes 2 decimals and an area 4; just above
    // 0.01 both take 4; 0.5 and 1 take 3; 1.5 to 10 take 2; 10.5 to 100 take 1; above 100 take 0.
    // The upper bound of each band belongs to that band.
    const Case cases[] = {
        {0, "%0.2f", "%0.4f"},       {0.005, "%0.2f", "%0.4f"},  {0.01, "%0.2f", "%0.4f"},
        {0.0101, "%0.4f", "%0.4f"},  {0.1, "%0.4f", "%0.4f"},    {0.5, "%0.3f", "%0.3f"},
        {1, "%0.3f", "%0.3f"},       {1.5, "%0.2f", "%0.2f"},    {10, "%0.2f", "%0.2f"},
        {10.5, "%0.1f", "%0.1f"},    {100, "%0.1f", "%0.1f"},    {100.0001, "%0.0f", "%0.0f"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(std::string(magnitudePattern(c.value, false)), c.length) << c.value;
        EXPECT_EQ(std::string(magnitudePattern(c.value, true)), c.area) << c.value;
    }
}

} // namespace
} // namespace fb
