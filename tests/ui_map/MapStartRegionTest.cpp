// Where a map opens with no region stored: on the user's fix when it may be
// used, else around the city of the system's time zone at a town's scale,
// else on the whole world; and a region set before the view has its final
// size is shown whole once it has it.
#include "tests/ui_map/MapFixture.h"

#include "ui/tools/MapController.h"
#include "ui/tools/MapControls.h"
#include "ui/tools/MapLocation.h"
#include "ui/tools/MapStartRegion.h"
#include "ui/tools/MapView.h"

#include <QApplication>
#include <QTest>

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace fb {
namespace {

using test::drag;

TEST(TimeZoneCity, ReadsTheZoneTable)
{
    const std::string table = "# tzdb zone table\n"
                              "#country-\tcoordinates\tTZ\tcomments\n"
                              "DE\t+5230+01322\tEurope/Berlin\tmost of Germany\n"
                              "US\t+404251-0740023\tAmerica/New_York\tEastern (most areas)\n"
                              "AR\t-3436-05827\tAmerica/Argentina/Buenos_Aires\n"
                              "XX\t+5260+01322\tEurope/Badminutes\n"
                              "XX\t+9130+01322\tEurope/Badlatitude\n"
                              "XX\t5230+01322\tEurope/Nosign\n"
                              "XX\t+5230\tEurope/Nolongitude\n";
    struct Case {
        const char* zone;
        std::optional<MapCoordinate> city;
    };
    const Case cases[] = {
        {"Europe/Berlin", MapCoordinate{52.5, 13 + 22 / 60.0}},
        {"America/New_York", MapCoordinate{40 + 42 / 60.0 + 51 / 3600.0, -(74 + 0 / 60.0 + 23 / 3600.0)}},
        {"America/Argentina/Buenos_Aires", MapCoordinate{-(34 + 36 / 60.0), -(58 + 27 / 60.0)}},
        {"Europe/Berli", std::nullopt},
        {"UTC", std::nullopt},
        {"", std::nullopt},
        {"Europe/Badminutes", std::nullopt},
        {"Europe/Badlatitude", std::nullopt},
        {"Europe/Nosign", std::nullopt},
        {"Europe/Nolongitude", std::nullopt},
    };
    for (const Case& c : cases) {
        std::istringstream in(table);
        const auto city = timeZoneCity(in, c.zone);
        ASSERT_EQ(city.has_value(), c.city.has_value()) << c.zone;
        if (city) {
            EXPECT_NEAR(city->latitude, c.city->latitude, 1e-9) << c.zone;
            EXPECT_NEAR(city->longitude, c.city->longitude, 1e-9) << c.zone;
        }
    }
}

// The map screen on a first start, with the time zone and its table
// chosen by the test.
struct MapStart : test::MapFixture {
    test::TempDir zones;

    void SetUp() override
    {
        MapFixture::SetUp();
        library->showMapInstructions = false;
        std::ofstream(zones.file("zone.tab")) << "DE\t+5230+01322\tEurope/Berlin\n";
        setenv("TZDIR", zones.path().c_str(), 1);
    }

    void TearDown() override
    {
        setScriptedLocation({});
        setenv("TZ", "UTC", 1);
        unsetenv("TZDIR");
    }

    MapRegion openedRegion(const char* timeZone, const ScriptedLocation& location)
    {
        setenv("TZ", timeZone, 1);
        setScriptedLocation(location);
        // Each case a first start: the screen stores where it opened and
        // what it measured.
        library->lastRegion = {};
        library->lastMapDict = {};
        MapController screen(library.get(), [] {});
        screen.resize(375, 667);
        screen.show();
        QApplication::processEvents();
        return screen.mapView()->region();
    }
};

TEST_F(MapStart, OpensOnTheUserElseTheTimeZonesCityElseTheWorld)
{
    const MapCoordinate user{45.52, -122.68};
    struct Case {
        const char* name;
        const char* timeZone;
        ScriptedLocation location;
        MapCoordinate centre;
        double latitudeSpan; // at least this, and less than twice it; 0: the world
    };
    const Case cases[] = {
        {"fix", "Europe/Berlin", {LocationState::Allowed, user}, user, 0.002},
        {"pending", "Europe/Berlin", {LocationState::Pending, std::nullopt}, {52.5, 13 + 22 / 60.0}, kTownSpan},
        {"denied", "Europe/Berlin", {LocationState::Denied, std::nullopt}, {52.5, 13 + 22 / 60.0}, kTownSpan},
        {"unlisted zone", "UTC", {LocationState::Unavailable, std::nullopt}, {0, 0}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const MapRegion region = openedRegion(c.timeZone, c.location);
        EXPECT_NEAR(region.center.latitude, c.centre.latitude, 1e-4);
        EXPECT_NEAR(region.center.longitude, c.centre.longitude, 1e-4);
        if (c.latitudeSpan > 0) {
            EXPECT_GE(region.span.latitudeDelta, c.latitudeSpan * 0.999);
            EXPECT_LT(region.span.latitudeDelta, c.latitudeSpan * 2);
        } else {
            EXPECT_GT(region.span.latitudeDelta, 100) << "the whole world";
        }
    }

    // A stored region comes before all of these.
    setScriptedLocation({LocationState::Allowed, user});
    library->lastRegion = {{10, 10}, {0.01, 0.01}};
    library->lastMapDict = {};
    MapController screen(library.get(), [] {});
    screen.resize(375, 667);
    screen.show();
    QApplication::processEvents();
    const MapRegion stored = screen.mapView()->region();
    EXPECT_NEAR(stored.center.latitude, 10, 1e-6);
    EXPECT_LT(stored.span.latitudeDelta, 0.02);
}

// A map of this size on screen, in a window with room to grow it.
struct ShownMap {
    QWidget window;
    MapView* map = new MapView(&window);

    explicit ShownMap(QSize size)
    {
        window.resize(600, 600);
        map->setGeometry(QRect(QPoint(0, 0), size));
        window.show();
        QApplication::processEvents();
    }
};

// A keypad's map is shown while its row is still growing: the region set
// then is shown whole at the final size, until the user moves the map.
TEST(MapViewRegion, ARegionSetWhileSmallIsShownWholeOnceTheViewGrows)
{
    ShownMap shown(QSize(40, 30));
    MapView* map = shown.map;
    const MapRegion town{{52.5, 13.37}, {0.05, 0.05}};
    map->setRegion(town, false);
    map->resize(500, 400);
    const MapRegion whole = map->region();
    EXPECT_NEAR(whole.center.latitude, 52.5, 1e-6);
    EXPECT_GE(whole.span.latitudeDelta, 0.05 * 0.999);
    EXPECT_LT(whole.span.latitudeDelta, 0.1) << "not the small view's far wider region";

    // Moved by the user, the map keeps its scale through a resize.
    drag(map, {250, 200}, {300, 260});
    const double zoom = map->viewport().zoom;
    map->resize(300, 200);
    EXPECT_DOUBLE_EQ(map->viewport().zoom, zoom);
    EXPECT_NE(map->region().center.latitude, 52.5);
}

// The position mostly comes after the map is shown: its first fix moves a
// map that the user has neither moved nor drawn on.
TEST(MapViewRegion, TheFirstFixMovesOnlyAnUntouchedMap)
{
    const MapCoordinate fix{45.52, -122.68};
    struct Case {
        const char* name;
        bool dragged;
        bool line;
        bool moves;
    };
    for (const Case& c : {Case{"untouched", false, false, true}, Case{"dragged", true, false, false},
                          Case{"with a line", false, true, false}}) {
        SCOPED_TRACE(c.name);
        ShownMap shown(QSize(400, 400));
        MapView* map = shown.map;
        map->setRegion({{52.5, 13.37}, {kTownSpan, kTownSpan}}, false);
        if (c.dragged)
            drag(map, {200, 200}, {250, 250});
        if (c.line)
            map->setLine({MapPoint{52.5, 13.37}}, false);
        const MapRegion before = map->region();
        moveToFirstFix(*map, fix);
        if (c.moves) {
            ASSERT_TRUE(test::waitFor([&] { return std::abs(map->region().center.latitude - fix.latitude) < 1e-6; }));
            EXPECT_LT(map->region().span.latitudeDelta, 0.005);
        } else {
            QTest::qWait(400);
            EXPECT_EQ(map->region(), before);
        }
    }
}

} // namespace
} // namespace fb
