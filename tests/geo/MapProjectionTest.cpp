// The map's plane: points and coordinates, regions set and read back, the
// graticule's labels, and the scripted position source's argument.
#include "ui/tools/MapGraticule.h"
#include "ui/tools/MapLocation.h"
#include "ui/tools/MapProjection.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace fb {
namespace {

// The helper centres the view on the world point of the given coordinate. Its default size is 375
// × 600.
MapViewport viewport(double lat, double lon, double zoom, double width = 375, double height = 600)
{
    MapViewport view;
    view.center = worldPointFor({lat, lon});
    view.zoom = zoom;
    view.width = width;
    view.height = height;
    return view;
}

TEST(MapProjection, PointsAndCoordinatesRoundTrip)
{
    const MapCoordinate places[] = {{0, 0}, {45.5, -122.6}, {-33.9, 151.2}, {70, 179.99}, {-60, -179.99}};
    for (const auto& place : places) {
        const MapViewport view = viewport(place.latitude, place.longitude, 12);
        double x = 0, y = 0;
        view.viewPointFor(place, x, y);
        // The centre coordinate must land in the middle of the view.
        EXPECT_NEAR(x, view.width / 2, 1e-6);
        EXPECT_NEAR(y, view.height / 2, 1e-6);
        // Moving 80 px up (negative y) must give a greater latitude, so view y grows southward.
        const MapCoordinate back = view.coordinateAt(x + 50, y - 80);
        double x2 = 0, y2 = 0;
        view.viewPointFor(back, x2, y2);
        EXPECT_NEAR(x2, x + 50, 1e-6) << place.latitude << "," << place.longitude;
        EXPECT_NEAR(y2, y - 80, 1e-6);
        EXPECT_GT(back.latitude, place.latitude);
    }
}

TEST(MapProjection, EastIsRightAndNorthIsUp)
{
    const MapViewport view = viewport(45, 10, 10);
    const MapCoordinate upRight = view.coordinateAt(view.width, 0);
    EXPECT_GT(upRight.latitude, 45);
    EXPECT_GT(upRight.longitude, 10);
    // Across the date line the map goes on east.
    const MapViewport dateLine = viewport(0, 179.999, 14);
    // At zoom 14 the right edge lies just east of 180°, and the longitude wraps to below −179.9
    // instead of going past 180.
    EXPECT_LT(dateLine.coordinateAt(dateLine.width, 0).longitude, -179.9);
}

TEST(MapProjection, RegionSetIsShownWhole)
{
    const MapRegion regions[] = {
        {{45.5, -122.6}, {0.002, 0.002}},
        {{-33.9, 151.2}, {0.5, 0.05}},
        {{0, 0}, {0.01, 2}},
        {{60, 20}, {3, 3}},
    };
    const MapViewport blank = viewport(0, 0, 2);
    for (const auto& wanted : regions) {
        const auto fitted = blank.fitting(wanted);
        // fitting returns nothing for regions it cannot show, so each of these regions must be
        // accepted.
        ASSERT_TRUE(fitted);
        const MapRegion shown = fitted->region();
        EXPECT_NEAR(shown.center.latitude, wanted.center.latitude, 1e-9);
        EXPECT_NEAR(shown.center.longitude, wanted.center.longitude, 1e-9);
        // Both extents fit; at least one fills the view.
        EXPECT_GE(shown.span.latitudeDelta, wanted.span.latitudeDelta * 0.999);
        EXPECT_GE(shown.span.longitudeDelta, wanted.span.longitudeDelta * 0.999);
        const bool filled = std::fabs(shown.span.latitudeDelta / wanted.span.latitudeDelta - 1) < 0.01
            || std::fabs(shown.span.longitudeDelta / wanted.span.longitudeDelta - 1) < 0.01;
        EXPECT_TRUE(filled) << wanted.span.latitudeDelta << " " << wanted.span.longitudeDelta;
    }
}

TEST(MapProjection, DegenerateRegionsAreIgnored)
{
    const MapViewport view = viewport(10, 10, 5);
    EXPECT_FALSE(view.fitting({{0, 0}, {0, 0}}));
    EXPECT_FALSE(view.fitting({{10, 10}, {-0.1, 0.1}}));
    EXPECT_FALSE(view.fitting({{10, 10}, {std::nan(""), 0.1}}));
    EXPECT_FALSE(viewport(10, 10, 5, 0, 0).fitting({{10, 10}, {1, 1}}));
}

TEST(MapProjection, ZoomKeepsThePointUnderTheCursor)
{
    MapViewport view = viewport(45, -122, 12);
    const MapCoordinate before = view.coordinateAt(300, 100);
    // zoomAbout moves the centre so that the coordinate under (300, 100) stays put at the new
    // zoom.
    view.zoomAbout(14.5, 300, 100);
    const MapCoordinate after = view.coordinateAt(300, 100);
    EXPECT_NEAR(after.latitude, before.latitude, 1e-9);
    EXPECT_NEAR(after.longitude, before.longitude, 1e-9);
    view.zoomAbout(99, 0, 0);
    // A requested zoom of 99 is clamped to kMaxZoom.
    EXPECT_EQ(view.zoom, kMaxZoom);
}

// Zoomed out the view stops at one world filling it, and wheel steps past
// that move nothing: stepping back in returns to what was shown.
TEST(MapProjection, ZoomingOutStopsAtOneWorld)
{
    for (const auto& [width, height] : {std::pair{375.0, 667.0}, std::pair{1024.0, 768.0}, std::pair{100.0, 50.0}}) {
        MapViewport view = viewport(45, -122, 6, width, height);
        for (int step = 0; step < 30; ++step)
            view.zoomAbout(view.zoom - 0.5, width / 3, height / 4);
        // The smallest world size is the largest of width, height and 256. For example, 375 × 667
        // stops at 667, and 100 × 50 stops at 256.
        EXPECT_NEAR(view.worldSize(), std::max({width, height, 256.0}), 1e-6) << width;
        EXPECT_GE(view.worldSize(), width) << "the world is never repeated side by side";

        const MapViewport outmost = view;
        view.zoomAbout(view.zoom - 0.5, width / 3, height / 4);
        // Once at the limit, a further zoom-out must leave zoom and centre exactly unchanged.
        EXPECT_EQ(view.zoom, outmost.zoom);
        EXPECT_EQ(view.center.x, outmost.center.x);
        EXPECT_EQ(view.center.y, outmost.center.y);
        for (int step = 0; step < 3; ++step)
            view.zoomAbout(view.zoom + 0.5, width / 3, height / 4);
        for (int step = 0; step < 6; ++step)
            view.zoomAbout(view.zoom - 0.5, width / 3, height / 4);
        // Three steps in and six out pass the limit again, yet they must come back to the same
        // centre: the clamp must not drift.
        EXPECT_NEAR(view.center.x, outmost.center.x, 1e-9) << width;
        EXPECT_NEAR(view.center.y, outmost.center.y, 1e-9) << width;
    }
}

TEST(MapProjection, PanningStopsAtTheWorldsEdge)
{
    MapViewport view = viewport(80, 0, 3);
    // However far the view is panned, its top edge stops at the highest latitude the Mercator
    // plane holds.
    view.panBy(0, 10000);
    EXPECT_NEAR(view.coordinateAt(view.width / 2, 0).latitude, kMaxMercatorLatitude, 1e-6);
}

TEST(MapGraticule, LabelsNameTheHemisphere)
{
    struct Case {
        double degrees;
        bool latitude;
        double step;
        const char* label;
    };
    // The decimals follow the step: step 5 gives none, 0.5 gives one, 0.01 two and 0.001 three.
    // Zero has no hemisphere letter, and −1e-12 rounds to "0.000°" with no minus sign. 180 is
    // labelled E.
    const Case cases[] = {
        {45, true, 5, "45°N"},       {-45, true, 5, "45°S"},        {0, true, 10, "0°"},
        {-122.5, false, 0.5, "122.5°W"}, {3, false, 1, "3°E"},      {0.02, false, 0.01, "0.02°E"},
        {-1e-12, true, 0.001, "0.000°"}, {180, false, 30, "180°E"}, {-0.05, true, 0.05, "0.05°S"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(degreeLabel(c.degrees, c.latitude, c.step), c.label) << c.degrees;
}

TEST(MapGraticule, LinesAreRoundAndSpacedApart)
{
    const MapViewport view = viewport(45.5, -122.6, 15);
    // The step is in degrees. Multiplying by worldSize / 360 converts it to pixels between lines,
    // for a minimum of 90 px.
    const double spacing = graticuleStep(view, 90) * view.worldSize() / 360;
    // The next finer round step (a half or two fifths) would crowd them.
    EXPECT_GE(spacing, 90);
    EXPECT_LT(spacing / 2.5, 90);
    const auto lines = graticuleLines(view, 90);
    ASSERT_FALSE(lines.empty());
    for (const auto& line : lines) {
        EXPECT_GE(line.position, 0);
        // Meridian positions are measured across the width, and the other lines across the height.
        EXPECT_LE(line.position, line.meridian ? view.width : view.height);
        EXPECT_NE(line.label.find("°"), std::string::npos);
    }
}

TEST(ScriptedLocation, ParsesTheFourForms)
{
    const auto fix = parseScriptedLocation("45.5,-122.6");
    ASSERT_TRUE(fix);
    EXPECT_EQ(fix->state, LocationState::Allowed);
    EXPECT_EQ(fix->fix, (MapCoordinate{45.5, -122.6}));
    EXPECT_EQ(parseScriptedLocation("denied")->state, LocationState::Denied);
    EXPECT_EQ(parseScriptedLocation("pending")->state, LocationState::Pending);
    EXPECT_EQ(parseScriptedLocation("none")->state, LocationState::Unavailable);
    // The rejected inputs are: empty text, a single number, words, latitude 91, longitude 181,
    // three parts and NaN. The keywords are case-sensitive, so "Denied" is refused.
    for (const char* bad : {"", "45.5", "north,east", "91,0", "0,181", "1,2,3", "nan,0", "Denied"})
        EXPECT_FALSE(parseScriptedLocation(bad)) << bad;
}

} // namespace
} // namespace fb
