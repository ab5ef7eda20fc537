// The map screen: clicks, drags and double clicks on the map, undo and
// clear, the results in the header, the stored measurement, the clipboard
// and the location states.
#include "tests/ui_map/MapFixture.h"

#include "ui/base/AlertView.h"
#include "ui/keypads/PasteController.h"
#include "ui/tools/MapController.h"
#include "ui/tools/MapLocation.h"
#include "ui/tools/MapView.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <algorithm>

namespace fb {
namespace {

using test::click;
using test::doubleClick;
using test::drag;
using test::waitFor;
using test::waitPastDoubleClick;

// The grey of the darkest pixel of a key drawn on white: its title's.
int darkestTitle(QWidget* key)
{
    // The image is the key's own size and RGB32 has no alpha, so the white fill shows wherever the
    // key paints nothing, and transparent parts count as white rather than black.
    QImage drawn(key->size(), QImage::Format_RGB32);
    drawn.fill(Qt::white);
    key->render(&drawn);
    // Starting at 255, the grey of white, means a key that paints nothing darker returns 255;
    // callers read above 150 as a disabled look and below 90 as an enabled one.
    int darkest = 255;
    for (int y = 0; y < drawn.height(); ++y)
        for (int x = 0; x < drawn.width(); ++x)
            darkest = std::min(darkest, qGray(drawn.pixel(x, y)));
    return darkest;
}

// Each test gets MapFixture's library plus the screen under test, created only when the test calls
// open(), and a count of close requests.
struct MapScreen : test::MapFixture {
    std::unique_ptr<MapController> screen;
    // Raised by the close callback that open() hands to the screen; pressing doneButton once must
    // make it 1.
    int closed = 0;

    void SetUp() override
    {
        MapFixture::SetUp();
        // Resets the scripted position source to its default-constructed state; tests that need a
        // fix or another state set their own before opening.
        setScriptedLocation({});
        // Otherwise the instructions alert would appear on open and be what alert() finds; the
        // instructions test turns this back on.
        library->showMapInstructions = false;
    }

    // Destroys the screen during TearDown, while the library it holds a raw pointer to still
    // exists.
    void TearDown() override { screen.reset(); }

    // The default 375×667 matches the --size the scripted map tests pass.
    void open(int width = 375, int height = 667)
    {
        // The library goes in as a raw pointer, so it must outlive the screen; the lambda captures
        // this and counts every close request.
        screen = std::make_unique<MapController>(library.get(), [this] { ++closed; });
        screen->resize(width, height);
        screen->show();
        // Lets layout and the map's first region settle before a test reads coordinates or labels.
        QApplication::processEvents();
    }

    MapView* map() const { return screen->mapView(); }
    std::string length() const { return screen->lengthLabel()->text().toStdString(); }
    std::string area() const { return screen->areaLabel()->text().toStdString(); }
    AlertView* alert() const { return screen->findChild<AlertView*>(); }

    void press(const char* name)
    {
        // Finds the button by object name anywhere under the screen; because this helper returns
        // void, ASSERT_TRUE ends only press(), so the calling test records the failure but keeps
        // running.
        auto* button = screen->findChild<QAbstractButton*>(name);
        ASSERT_TRUE(button) << name;
        QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
    }

    // Unlike click(), this waits until exactly one more point exists, and fails if waitFor gives
    // up first.
    void tapAt(QPointF point)
    {
        const std::size_t before = screen->points().size();
        click(map(), point);
        ASSERT_TRUE(waitFor([&] { return screen->points().size() == before + 1; }));
    }

    // A stored region around the point, so that the map opens there.
    void storeRegion(MapCoordinate centre)
    {
        // A span of 0.01 degrees each way makes the map open tightly around the centre.
        library->lastRegion = {centre, {0.01, 0.01}};
    }
};

TEST_F(MapScreen, AClickAddsThePointUnderIt)
{
    storeRegion({45.5, -122.6});
    open();
    const QPointF point(100, 200);
    // Taken before the click, from the region the map opened with; the 1e-9 tolerance below means
    // the click itself must not move the map.
    const MapCoordinate expected = map()->coordinateForPoint(point);
    click(map(), point);
    // Checked straight after the click, with no waiting.
    ASSERT_EQ(screen->points().size(), 1u) << "a click adds its point at once";
    EXPECT_NEAR(screen->points()[0].lat, expected.latitude, 1e-9);
    EXPECT_NEAR(screen->points()[0].lon, expected.longitude, 1e-9);
    // The line the view draws must be the controller's point list itself.
    EXPECT_EQ(map()->line(), screen->points());
}

TEST_F(MapScreen, DragsAndDoubleClicksAddNothing)
{
    storeRegion({45.5, -122.6});
    open();
    const MapRegion before = map()->region();
    // From (100,300) to (250,200): 150 right and 100 up on screen.
    drag(map(), {100, 300}, {250, 200});
    // Waiting out the double-click interval ensures no click still pending can add a point after
    // the check.
    waitPastDoubleClick();
    EXPECT_TRUE(screen->points().empty());
    const MapRegion panned = map()->region();
    EXPECT_LT(panned.center.longitude, before.center.longitude) << "dragging right shows what lies west";
    EXPECT_LT(panned.center.latitude, before.center.latitude) << "dragging up shows what lies south";

    doubleClick(map(), {187, 300});
    waitPastDoubleClick();
    EXPECT_TRUE(screen->points().empty());
    // One zoom step halves the latitude span; the tolerance is 1% of the span before zooming.
    EXPECT_NEAR(map()->region().span.latitudeDelta, panned.span.latitudeDelta / 2, panned.span.latitudeDelta * 0.01)
        << "a double click zooms in one step";
}

// Clicks as the window system delivers them, with their times, so that Qt
// itself tells a double click (a second press on the same spot within the
// interval) from two clicks.
struct TimedClicks {
    // Receives the raw events; target's points are mapped into its coordinates.
    QWidget* window;
    QWidget* target;
    // Starts 10 s past QTest's last timestamp, far beyond any double-click interval, so the first
    // click here can never pair with an earlier QTest click.
    int time = QTest::lastMouseTimestamp + 10000;

    void click(QPointF point, int msAfterLast)
    {
        // qt_handleMouseEvent takes window-local and global positions, so the target's point is
        // mapped through the window.
        const QPointF at = target->mapTo(window, point.toPoint());
        const QPointF global = window->mapToGlobal(at);
        // The chosen gap is what Qt compares with doubleClickInterval to decide whether two
        // presses on one spot form a double click.
        time += msAfterLast;
        qt_handleMouseEvent(window->windowHandle(), at, global, Qt::LeftButton, Qt::LeftButton,
                            QEvent::MouseButtonPress, Qt::NoModifier, time);
        // The release reports no buttons still held, LeftButton as the one that changed, 1 ms
        // after the press.
        qt_handleMouseEvent(window->windowHandle(), at, global, Qt::NoButton, Qt::LeftButton,
                            QEvent::MouseButtonRelease, Qt::NoModifier, time + 1);
        QApplication::processEvents();
    }
};

TEST_F(MapScreen, EveryClickCountsHoweverFastTheyCome)
{
    storeRegion({45.5, -122.6});
    open();
    // The screen is the top-level window; the map is the widget that gets the clicks.
    TimedClicks clicks{screen.get(), map()};
    // The eight corners of an L-shaped lot, 0.3 s apart.
    const std::vector<QPointF> corners{{60, 120}, {300, 120}, {300, 220}, {200, 220},
                                       {200, 420}, {100, 420}, {100, 220}, {60, 220}};
    // 300 ms apart and each on a different spot, so every press must stay a single click.
    for (QPointF corner : corners)
        clicks.click(corner, 300);
    ASSERT_EQ(screen->points().size(), corners.size());
    for (std::size_t i = 0; i < corners.size(); ++i) {
        const MapCoordinate expected = map()->coordinateForPoint(corners[i]);
        // A 1e-6 tolerance leaves room for the integer rounding in TimedClicks' toPoint().
        EXPECT_NEAR(screen->points()[i].lat, expected.latitude, 1e-6) << i;
        EXPECT_NEAR(screen->points()[i].lon, expected.longitude, 1e-6) << i;
    }
    // Sixty more at 0.12 s, each a few points from the last.
    for (int i = 0; i < 60; ++i)
        clicks.click(QPointF(40 + (i % 10) * 30, 440 + (i / 10) * 18), 120);
    // The grid runs x = 40 to 310 in 30 steps and y = 440 to 530 in 18 steps; i = 9 is (310,440)
    // and i = 10 is (40,458), so no two clicks in a row share a spot and none pair up despite the
    // 120 ms gap.
    EXPECT_EQ(screen->points().size(), corners.size() + 60);
}

TEST_F(MapScreen, ASecondClickOnTheSameSpotZoomsAndTakesItsPointBack)
{
    storeRegion({45.5, -122.6});
    open();
    TimedClicks clicks{screen.get(), map()};
    clicks.click({100, 200}, 300);
    // Span after one click, the reference for the zoom check.
    const double span = map()->region().span.latitudeDelta;
    clicks.click({187, 300}, 300);
    // The first two clicks are on different spots, so both count.
    EXPECT_EQ(screen->points().size(), 2u);
    clicks.click({187, 300}, 150);
    // The third press, 150 ms later on the second's spot, makes a double click: the point the
    // second click added is removed, leaving 1.
    EXPECT_EQ(screen->points().size(), 1u) << "the double click's first click added no point";
    ASSERT_TRUE(waitFor([&] { return std::abs(map()->region().span.latitudeDelta - span / 2) < span * 0.01; }))
        << "a double click zooms in one step";
    // Later, on the same spot, it is a click again.
    clicks.click({187, 300}, QApplication::doubleClickInterval() + 100);
    // A gap longer than doubleClickInterval starts a fresh click, so a point is added again.
    EXPECT_EQ(screen->points().size(), 2u);
}

TEST_F(MapScreen, ResultsFollowUndoAndClear)
{
    storeRegion({0, 0});
    open();
    // Empty results: length shows two decimals, area four.
    EXPECT_EQ(length(), "0.00 ft");
    EXPECT_EQ(area(), "0.0000 ft²");
    auto* undo = screen->findChild<QAbstractButton*>("key:Undo");
    ASSERT_TRUE(undo);
    EXPECT_FALSE(undo->isEnabled()) << "nothing to undo";
    // The disabled grey is kept so clearing can be checked to restore exactly this look.
    const int off = darkestTitle(undo);
    EXPECT_GT(off, 150) << "and it looks it";

    // handleMapTap takes a coordinate directly, so no screen position or click timing is involved.
    screen->handleMapTap({0, 0});
    EXPECT_TRUE(undo->isEnabled());
    EXPECT_LT(darkestTitle(undo), 90) << "a key that works looks it";
    screen->handleMapTap({1, 0});
    // (0,0) to (1,0) is one degree of latitude: 111,195 m, which at 3.2808399 ft per metre gives
    // the 364,813 ft shown.
    EXPECT_EQ(length(), "364,813 ft") << "one degree of arc in feet";
    EXPECT_EQ(area(), "0.0000 ft²");
    screen->handleMapTap({1, 1});
    // The third point closes a triangle, so the area becomes non-zero.
    EXPECT_NE(area(), "0.0000 ft²");

    press("key:Undo");
    EXPECT_EQ(screen->points().size(), 2u);
    // Undo drops only the newest point: the length of the first segment stays and the area returns
    // to zero.
    EXPECT_EQ(length(), "364,813 ft");
    EXPECT_EQ(area(), "0.0000 ft²");

    press("clearButton");
    EXPECT_TRUE(screen->points().empty());
    EXPECT_EQ(length(), "0.00 ft");
    EXPECT_FALSE(undo->isEnabled());
    // The cleared key must look exactly as it did before any point.
    EXPECT_EQ(darkestTitle(undo), off);
    press("key:Undo");
    EXPECT_TRUE(screen->points().empty()) << "undo on an empty line does nothing";
}

TEST_F(MapScreen, MetricPreferenceMeasuresInMetres)
{
    // Read when the screen opens, so it is set before open().
    library->unitsPref = "metric";
    storeRegion({0, 0});
    open();
    screen->handleMapTap({0, 0});
    screen->handleMapTap({1, 0});
    EXPECT_EQ(length(), "111,195 m");
    EXPECT_EQ(area(), "0.0000 m²");
}

TEST_F(MapScreen, EveryChangeIsStoredAndSurvivesARestart)
{
    storeRegion({45.5, -122.6});
    open();
    tapAt({100, 200});
    tapAt({200, 200});
    tapAt({200, 300});
    const std::vector<MapPoint> tapped = screen->points();
    // The area text is kept to compare with the screen rebuilt from storage.
    const std::string shown = area();
    // No "Close": the program ends with the screen open.
    screen.reset();
    reopenLibrary();
    // Set again after the library is reopened, so this open shows no instructions alert.
    library->showMapInstructions = false;
    open();
    EXPECT_EQ(screen->points().size(), tapped.size());
    for (std::size_t i = 0; i < tapped.size(); ++i) {
        EXPECT_NEAR(screen->points()[i].lat, tapped[i].lat, 1e-5);
        EXPECT_NEAR(screen->points()[i].lon, tapped[i].lon, 1e-5);
    }
    EXPECT_EQ(area(), shown);
    // The reopened map is centred within 0.01 degrees of the stored region's latitude.
    EXPECT_NEAR(map()->region().center.latitude, 45.5, 0.01);
}

TEST_F(MapScreen, CloseStoresAnEmptyLineThatReopensAsZero)
{
    open();
    press("doneButton");
    EXPECT_EQ(closed, 1);
    // The stored dictionary holds a pointsLat array, present but empty.
    ASSERT_TRUE(library->lastMapDict);
    const ArrayRef lats = library->lastMapDict->getArray("pointsLat");
    ASSERT_TRUE(lats);
    EXPECT_TRUE(lats->empty());
    screen.reset();
    open();
    EXPECT_EQ(length(), "0.00 ft");
    EXPECT_EQ(area(), "0.0000 ft²");
}

TEST_F(MapScreen, MalformedStoredPointsAreDropped)
{
    struct Case {
        const char* name;
        std::vector<PlistValue> lats, lons;
        std::size_t kept;
    };
    // Unequal lists drop every point; in "texts" indices 0 and 1 each have a text, so only index 2
    // survives; latitude 120 is beyond 90, so two of three remain.
    const Case cases[] = {
        {"unequal lists", {1.0, 2.0, 3.0}, {1.0, 2.0}, 0},
        {"texts", {"a", 1.0, 1.001}, {1.0, "b", 1.0}, 1},
        {"out of range", {1.0, 1.001, 120.0}, {1.0, 1.0, 1.0}, 2},
    };
    for (const auto& c : cases) {
        auto stored = PlistDict::make();
        stored->set("dataType", "mapLength");
        auto lats = PlistArray::make();
        auto lons = PlistArray::make();
        for (const auto& v : c.lats)
            lats->append(v);
        for (const auto& v : c.lons)
            lons->append(v);
        stored->set("pointsLat", lats);
        stored->set("pointsLon", lons);
        // Four zeros make a region with zero span.
        auto region = PlistArray::make();
        for (double v : {0.0, 0.0, 0.0, 0.0})
            region->append(v);
        stored->set("region", region);
        library->lastMapDict = stored;
        library->lastRegion = {{1, 1}, {0.05, 0.05}};
        open();
        EXPECT_EQ(screen->points().size(), c.kept) << c.name;
        EXPECT_NE(length(), "length") << c.name;
        // The zero-span stored region is not shown as given: the span must stay positive.
        EXPECT_GT(map()->region().span.latitudeDelta, 0) << c.name;
        // Each case opens a fresh screen on its own stored dictionary.
        screen.reset();
    }
}

TEST_F(MapScreen, CopyPutsTheAreaAboveTheLength)
{
    storeRegion({0, 0});
    open();
    screen->handleMapTap({0, 0});
    screen->handleMapTap({0.001, 0});
    screen->handleMapTap({0.001, 0.001});
    screen->copyToClipboard();
    // Index 0 is the area entry and index 1 the length entry.
    ASSERT_GE(library->clipboard->size(), 2u);
    const DictRef areaEntry = library->clipboard->dictAt(0);
    const DictRef lengthEntry = library->clipboard->dictAt(1);
    EXPECT_EQ(areaEntry->stringOr("dataType", ""), "mapArea");
    EXPECT_EQ(lengthEntry->stringOr("dataType", ""), "mapLength");
    for (const DictRef& entry : {areaEntry, lengthEntry}) {
        EXPECT_EQ(entry->stringOr("format", ""), "0.1");
        // Both entries carry all three points and a four-number region.
        EXPECT_EQ(entry->getArray("pointsLat")->size(), 3u);
        EXPECT_EQ(entry->getArray("region")->size(), 4u);
    }
    EXPECT_EQ(areaEntry->stringOr("unitTypeId", ""), "1");
    EXPECT_EQ(areaEntry->stringOr("unitsId", ""), "12");
    // Other programs get the newest entry's text: the area.
    const QString shared = QGuiApplication::clipboard()->text();
    EXPECT_TRUE(shared.endsWith(" ft² (map)")) << shared.toStdString();
    // With commas removed, the text's first word must equal the area entry's stored value.
    EXPECT_EQ(QString(shared).remove(',').section(' ', 0, 0),
              QString::fromStdString(areaEntry->stringOr("value", "")).remove(','));
    EXPECT_EQ(lengthEntry->stringOr("unitTypeId", ""), "2");
    EXPECT_EQ(lengthEntry->stringOr("unitsId", ""), "14");
    // Length is listed before area.
    EXPECT_EQ(screen->typesCanPaste(), (std::vector<std::string>{"mapLength", "mapArea"}));
}

TEST_F(MapScreen, PasteMeasuresThePastedPointsAndDropsBadOnes)
{
    storeRegion({0, 0});
    open();
    CalcValue pasted = CalcValue::initWithString("999", TypeName::mapArea);
    // Latitude 95 is out of range and is dropped, leaving the two valid points.
    pasted.setPointArray(std::vector<MapPoint>{{0, 0}, {95, 0}, {1, 0}});
    screen->pasteFromClipboard(pasted);
    EXPECT_EQ(screen->points(), (std::vector<MapPoint>{{0, 0}, {1, 0}}));
    // The length comes from the two kept points, not from the pasted 999.
    EXPECT_EQ(length(), "364,813 ft") << "measured again, not the pasted number";

    // Without points the drawing and the labels stay.
    screen->pasteFromClipboard(CalcValue::initWithString("5", TypeName::mapLength));
    // A pasted value without points leaves the line as it was.
    EXPECT_EQ(screen->points().size(), 2u);
    EXPECT_EQ(length(), "364,813 ft");
}

TEST_F(MapScreen, ALongPressOpensTheClipboardPanelOnce)
{
    open();
    // A right-button click opens the paste panel.
    QTest::mouseClick(map(), Qt::RightButton, {}, QPoint(150, 200));
    ASSERT_TRUE(screen->pasteController());
    PasteController* panel = screen->pasteController();
    QTest::mouseClick(map(), Qt::RightButton, {}, QPoint(100, 100));
    // A second right click while the panel exists keeps the same panel rather than making another.
    EXPECT_EQ(screen->pasteController(), panel);
    waitPastDoubleClick();
    // Right clicks add no point.
    EXPECT_TRUE(screen->points().empty());
}

TEST_F(MapScreen, ArrowFollowsTheLocationState)
{
    struct Case {
        const char* name;
        ScriptedLocation location;
        const char* message; // nullptr: the map centres on the user
    };
    const Case cases[] = {
        {"fix", {LocationState::Allowed, MapCoordinate{45.52, -122.68}}, nullptr},
        {"denied", {LocationState::Denied, std::nullopt},
         "Sorry, you need to change your settings to authorize this app to use Location Services."},
        {"pending", {LocationState::Pending, std::nullopt},
         "Sorry, authorization to use Location Services is still pending."},
        {"no source", {LocationState::Unavailable, std::nullopt},
         "Sorry, authorization to use Location Services is still pending."},
    };
    for (const auto& c : cases) {
        setScriptedLocation(c.location);
        storeRegion({10, 10});
        open();
        // Without a fix the view's user location is nullopt.
        EXPECT_EQ(map()->userLocation(), c.location.fix) << c.name;
        press("arrowButton");
        if (c.message) {
            ASSERT_TRUE(alert()) << c.name;
            EXPECT_EQ(alert()->title().toStdString(), "Map");
            EXPECT_EQ(alert()->message().toStdString(), c.message);
            EXPECT_EQ(alert()->buttonTitles(), QStringList{"Done"});
            // On an alert the map stays on the stored region at latitude 10.
            EXPECT_NEAR(map()->region().center.latitude, 10, 1e-6) << "the map stays where it is";
        } else {
            EXPECT_FALSE(alert()) << c.name;
            ASSERT_TRUE(waitFor([&] { return std::abs(map()->region().center.latitude - 45.52) < 1e-6; }));
            // Centring on the user also zooms to about 0.002 degrees of latitude.
            EXPECT_NEAR(map()->region().span.latitudeDelta, 0.002, 0.0005);
        }
        screen.reset();
    }
}

TEST_F(MapScreen, InstructionsComeOnceARunUntilTurnedOff)
{
    library->showMapInstructions = true;
    open();
    ASSERT_TRUE(alert());
    EXPECT_EQ(alert()->title().toStdString(), "Map Measure");
    EXPECT_EQ(alert()->buttonTitles(), (QStringList{"OK", "Don't remind me again."}));
    alert()->button("OK")->click();
    EXPECT_TRUE(waitFor([&] { return !alert(); }));
    screen.reset();
    open();
    // The flag is still true, so the stored flag is not what keeps the alert away here; after
    // reopenLibrary it shows again.
    EXPECT_FALSE(alert()) << "OK closes them for the rest of the run";
    EXPECT_TRUE(library->showMapInstructions);
    screen.reset();

    reopenLibrary();
    library->showMapInstructions = true;
    open();
    ASSERT_TRUE(alert()) << "the next run shows them again";
    alert()->button("Don't remind me again.")->click();
    // Waited for, since the flag may change only after the click is handled.
    EXPECT_TRUE(waitFor([&] { return !library->showMapInstructions; }));
    screen.reset();
    reopenLibrary();
    // Still false after reopening the library.
    EXPECT_FALSE(library->showMapInstructions);
    open();
    EXPECT_FALSE(alert()) << "turned off for good";
}

} // namespace
} // namespace fb
