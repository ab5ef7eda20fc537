// The measured values of the map and the guards on stored and pasted
// points: a malformed record loses its bad points, never the program.
#include "ui/tools/MapMeasurement.h"

#include "core/library/Units.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace fb {
namespace {

// Takes mixed values (doubles, texts, 64-bit integers, dictionaries), so a record can hold exactly
// the malformed entries each case needs.
ArrayRef array(std::initializer_list<PlistValue> values)
{
    auto a = PlistArray::make();
    for (const auto& v : values)
        a->append(v);
    return a;
}

// A null list leaves its key out altogether, which is how the cases model a missing latitude or
// longitude list.
PlistDict record(ArrayRef lats, ArrayRef lons)
{
    PlistDict r;
    r.set("dataType", "mapLength");
    r.set("value", "12.5");
    if (lats)
        r.set("pointsLat", lats);
    if (lons)
        r.set("pointsLon", lons);
    return r;
}

// Every test unit shares the same id and differs only in its label and its conversion factor text.
Units unit(const char* label, const char* factor)
{
    PlistDict r;
    r.set("unitsId", "14");
    r.set("label", label);
    r.set("factor", factor);
    return Units(r);
}

TEST(MapMeasurement, StoredPointsKeepOnlyRealCoordinates)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        const char* name;
        PlistDict stored;
        std::optional<std::vector<MapPoint>> points;
    };
    // Points are judged pair by pair. A pair is dropped if either member is unreadable, non-finite
    // or out of range. Bounds are inclusive: (−90, 180) is kept while 91 and 180.5 are dropped.
    // Missing both keys gives nullopt, but one missing list or lists of unequal length give an
    // empty list.
    const Case cases[] = {
        {"good numbers and numeric texts", record(array({1.5, "2.5", std::int64_t(3)}), array({-1.0, "-2", 4.0})),
         std::vector<MapPoint>{{1.5, -1}, {2.5, -2}, {3, 4}}},
        {"no points at all", record(nullptr, nullptr), std::nullopt},
        {"empty lists", record(array({}), array({})), std::vector<MapPoint>{}},
        {"longitudes missing", record(array({1.0, 2.0}), nullptr), std::vector<MapPoint>{}},
        {"lists of unequal length", record(array({1.0, 2.0, 3.0}), array({1.0, 2.0})), std::vector<MapPoint>{}},
        {"texts that are not numbers", record(array({"north", 2.0, "3x"}), array({1.0, "east", 3.0})),
         std::vector<MapPoint>{}},
        {"a dictionary in place of a number", record(array({1.0, PlistDict::make()}), array({1.0, 2.0})),
         std::vector<MapPoint>{{1, 1}}},
        {"out of range", record(array({91.0, -90.0, 10.0, 10.0}), array({0.0, 180.0, 180.5, -200.0})),
         std::vector<MapPoint>{{-90, 180}}},
        {"not finite", record(array({nan, inf, 5.0}), array({1.0, 1.0, -inf})), std::vector<MapPoint>{}},
    };
    for (const auto& c : cases) {
        // The record stores mapLength, yet the data type checked below is mapArea, so the type
        // passed in is the one the value carries.
        const CalcValue value = mapValueFromRecord(c.stored, TypeName::mapArea);
        EXPECT_EQ(value.pointArray(), c.points) << c.name;
        EXPECT_EQ(value.dataType(), std::optional<std::string>(TypeName::mapArea)) << c.name;
        // The stored value text survives as the number whatever happens to the points.
        EXPECT_EQ(value.numericValue(), 12.5) << c.name;
    }
}

TEST(MapMeasurement, RegionsTheMapCannotShowAreDropped)
{
    struct Case {
        MapRegion region;
        bool usable;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Zero, negative, zero-longitude and NaN spans are rejected, as are a centre at latitude 95
    // and a latitude span of 200. A 180 × 360 span centred at (−90, 180) is accepted, so the
    // limits are inclusive.
    const Case cases[] = {
        {{{45, -122}, {0.01, 0.02}}, true},  {{{0, 0}, {0, 0}}, false},        {{{45, -122}, {-1, 1}}, false},
        {{{45, -122}, {0.01, 0}}, false},    {{{95, 0}, {1, 1}}, false},        {{{nan, 0}, {1, 1}}, false},
        {{{10, 10}, {nan, 1}}, false},       {{{10, 10}, {200, 1}}, false},     {{{-90, 180}, {180, 360}}, true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(isUsableRegion(c.region), c.usable) << c.region.center.latitude << " " << c.region.span.latitudeDelta;
        CalcValue value;
        value.setMapRegion(c.region);
        // An unusable region is replaced by a default MapRegion, not kept in part.
        EXPECT_EQ(usableMapValue(value).mapRegion(), c.usable ? c.region : MapRegion{});
    }
}

TEST(MapMeasurement, PastedPointsOutOfRangeAreDropped)
{
    CalcValue pasted = CalcValue::initWithString("3", TypeName::mapLength);
    // Latitude 100 and a NaN latitude are dropped. The two good points keep their order.
    pasted.setPointArray(std::vector<MapPoint>{{10, 10}, {100, 0}, {std::nan(""), 0}, {11, 11}});
    EXPECT_EQ(usableMapValue(pasted).pointArray(), (std::vector<MapPoint>{{10, 10}, {11, 11}}));
    // A value that never had points stays nullopt rather than becoming an empty list.
    EXPECT_EQ(usableMapValue(CalcValue::initWithString("3")).pointArray(), std::nullopt);
}

TEST(MapMeasurement, LengthOfADegreeInTheUnit)
{
    const std::vector<MapPoint> degree{{0, 0}, {1, 0}};
    const Units metres = unit("m (map)", "1");
    const Units feet = unit("ft (map)", "3.2808399");

    // The last argument turns on thousands grouping. 111,195.10 m is above 100, so it is shown
    // with no decimals.
    const CalcValue grouped = measuredLength(degree, {}, &metres, true);
    EXPECT_EQ(grouped.stringValue(), "111,195");
    EXPECT_NEAR(grouped.numericValue(), 111195.10, 0.01);
    EXPECT_EQ(grouped.dataType(), std::optional<std::string>(TypeName::mapLength));
    EXPECT_EQ(grouped.pointArray(), degree);
    // The label " (map)" is cut from the unit's name, leaving "111,195 m".
    EXPECT_EQ(resultLabel(grouped, &metres), "111,195 m");

    EXPECT_EQ(measuredLength(degree, {}, &metres, false).stringValue(), "111195");
    // The factor multiplies metres: 111,195.10 × 3.2808399 ≈ 364,813.32 ft.
    EXPECT_NEAR(measuredLength(degree, {}, &feet, false).numericValue(), 364813.32, 0.01);
}

TEST(MapMeasurement, ZeroResultsReadAsTheirPatterns)
{
    const Units metres = unit("m (map)", "1");
    const Units squareMetres = unit("m² (map)", "1");
    EXPECT_EQ(resultLabel(measuredLength({}, {}, &metres, true), &metres), "0.00 m");
    // Two points enclose nothing, so the zero area is printed with the four-decimal area pattern.
    EXPECT_EQ(resultLabel(measuredArea({{1, 1}, {1.1, 1}}, {}, &squareMetres), &squareMetres), "0.0000 m²");
    // Content without the unit: the number alone, and zero.
    const CalcValue noUnit = measuredLength({{0, 0}, {1, 0}}, {}, nullptr, true);
    // The points still span a degree, so the zero comes from the missing unit, not from the
    // geometry.
    EXPECT_EQ(noUnit.numericValue(), 0);
    EXPECT_EQ(resultLabel(noUnit, nullptr), "0.00");
}

TEST(MapMeasurement, AreaIsGroupedAndCarriesTheRegion)
{
    // About 100 m by 100 m on the equator.
    const std::vector<MapPoint> square{{0, 0}, {0, 0.000899322}, {0.000899322, 0.000899322}, {0.000899322, 0}};
    const MapRegion region{{0.0005, 0.0005}, {0.002, 0.002}};
    const Units squareFeet = unit("ft² (map)", "10.7639104");
    const CalcValue area = measuredArea(square, region, &squareFeet);
    // Each side is 0.000899322° × 111,195 m ≈ 100 m, and 10,000 m² × 10.7639104 ≈ 107,639 ft². The
    // tolerance of 30 covers the sides not being exactly 100 m.
    EXPECT_NEAR(area.numericValue(), 107639, 30);
    // A comma at index 3 means six digits grouped as "107,639".
    EXPECT_EQ(area.stringValue()->find(','), 3u);
    EXPECT_EQ(area.mapRegion(), region);
    EXPECT_EQ(resultLabel(area, &squareFeet).substr(area.stringValue()->size()), " ft²");
}

} // namespace
} // namespace fb
