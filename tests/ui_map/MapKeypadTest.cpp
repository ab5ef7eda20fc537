// The map keypad against a stand-in field: what it hands the field, what it
// draws when it opens, and full screen.
#include "tests/ui_map/MapFixture.h"

#include "core/library/UnitType.h"
#include "ui/keypads/FieldEditor.h"
#include "ui/keypads/KeypadRegistry.h"
#include "ui/tools/MapKeypadController.h"
#include "ui/tools/MapLocation.h"
#include "ui/tools/MapView.h"

#include <QAbstractButton>
#include <QApplication>
#include <QTest>
#include <QWidget>

#include <cmath>
#include <numbers>

namespace fb {
namespace {

using test::click;
using test::waitFor;

// The field as the keypad sees it: its value, its unit, and every value
// handed to it.
struct StandInField : FieldEditor {
    Library* lib = nullptr;
    ValuePtr value;
    const Units* units = nullptr;
    // Every value the keypad hands over, in order; the tests read back() for the latest.
    std::vector<CalcValue> changes;
    bool full = false;
    int fullScreenRequests = 0;

    Library* library() const override { return lib; }
    ValuePtr currentValue() const override { return value; }
    const Units* currentUnits() const override { return units; }
    void changeCalcValue(const CalcValue& v) override
    {
        changes.push_back(v);
        // The stored value follows each change, so currentValue() returns what the keypad handed
        // last.
        value = makeValue(v);
    }
    bool expandToFullScreen() override
    {
        ++fullScreenRequests;
        // Each request flips the state, so the first request reports full screen and a second
        // would report shrinking back.
        full = !full;
        return full;
    }
};

// For each test, the library starts with instructions off and the last region centred at 45.5,
// −122.6 with spans of 0.01; lengths and areas are the fixture's families 2 and 1.
struct MapKeypad : test::MapFixture {
    StandInField field;
    std::optional<UnitType> lengths, areas;
    std::unique_ptr<QWidget> row;
    std::unique_ptr<KeypadController> keypad;

    void SetUp() override
    {
        MapFixture::SetUp();
        setScriptedLocation({});
        library->showMapInstructions = false;
        library->lastRegion = {{45.5, -122.6}, {0.01, 0.01}};
        lengths.emplace("2", library.get());
        areas.emplace("1", library.get());
        field.lib = library.get();
        // The map keypads must be registered before makeKeypad can return them.
        registerMapKeypads();
    }

    void TearDown() override
    {
        // The keypad goes before the row its view was parented to. Tests also call TearDown midway
        // to open again, and resetting empty pointers at the real teardown does nothing.
        keypad.reset();
        row.reset();
    }

    void open(const CalcValue& value, const Units* units, QSize size = {375, 300})
    {
        field.value = makeValue(value);
        field.units = units;
        row = std::make_unique<QWidget>();
        row->resize(size);
        // Areas get keypad type 17 and everything else 18.
        keypad = makeKeypad(value.dataType() == std::optional<std::string>("mapArea") ? 17 : 18, &field);
        ASSERT_TRUE(keypad);
        // The view is put in a fresh row and laid out at the row's size, and buttons are made for
        // the same rect; then the row is shown and the event loop gets one pass.
        keypad->keypadView()->setParent(row.get());
        keypad->keypadView()->setGeometry(0, 0, size.width(), size.height());
        keypad->createButtonsInRect(QRectF(0, 0, size.width(), size.height()));
        row->show();
        QApplication::processEvents();
    }

    MapKeypadController* map() const { return dynamic_cast<MapKeypadController*>(keypad.get()); }
    MapView* view() const { return map()->mapView(); }

    void storeLine(const std::vector<MapPoint>& points)
    {
        // Builds a map length with the given points and saves it as lastMapDict, which a keypad
        // opened for a value without points draws.
        CalcValue stored = CalcValue::initWithString("1", TypeName::mapLength);
        stored.setPointArray(points);
        library->lastMapDict = PlistDict::make();
        stored.saveToDictionary(*library->lastMapDict);
    }
};

TEST_F(MapKeypad, RegisteredForBothMapTypes)
{
    for (int type : {17, 18}) {
        auto made = makeKeypad(type, &field);
        EXPECT_TRUE(dynamic_cast<MapKeypadController*>(made.get())) << type;
    }
}

TEST_F(MapKeypad, EachClickHandsTheFieldItsQuantity)
{
    struct Case {
        const char* type;
        const char* unitsId;
        int mode;
    };
    // mapMode() reports 1 for lengths and 0 for areas; both units used here have factor 1.
    for (const Case& c : {Case{"mapLength", "15", 1}, Case{"mapArea", "14", 0}}) {
        // Nothing stored: the line starts empty.
        library->lastMapDict = PlistDict::make();
        const UnitType& family = c.mode ? *lengths : *areas;
        open(CalcValue::initWithString("0", c.type), family.unitsForUnitsId(c.unitsId));
        EXPECT_EQ(map()->mapMode(), c.mode) << c.type;
        for (QPointF point : {QPointF(50, 50), QPointF(300, 50), QPointF(300, 250)}) {
            const std::size_t before = field.changes.size();
            // Each click must hand the field exactly one new value within waitFor's two seconds.
            click(view(), point);
            ASSERT_TRUE(waitFor([&] { return field.changes.size() == before + 1; })) << c.type;
        }
        const CalcValue& handed = field.changes.back();
        ASSERT_TRUE(handed.pointArray());
        EXPECT_EQ(handed.pointArray()->size(), 3u);
        EXPECT_EQ(handed.dataType(), std::optional<std::string>(c.type));
        EXPECT_GT(handed.numericValue(), 0);
        EXPECT_EQ(view()->showsArea(), c.mode == 0) << "only an area draws its polygon";
        if (c.mode == 1)
            EXPECT_EQ(handed.stringValue()->find(','), std::string::npos) << "the row groups a length itself";
        else
            EXPECT_NE(handed.stringValue()->find(','), std::string::npos) << *handed.stringValue();
        // Closes this case's keypad and row so the next case opens afresh; that case's empty
        // lastMapDict keeps its line empty too.
        TearDown();
        field.changes.clear();
    }
}

TEST_F(MapKeypad, UndoClearAndUnitsRemeasure)
{
    open(CalcValue::initWithString("0", TypeName::mapLength), lengths->unitsForUnitsId("15"));
    auto* undo = keypad->keypadView()->findChild<QAbstractButton*>("key:Undo");
    ASSERT_TRUE(undo);
    EXPECT_FALSE(undo->isEnabled()) << "nothing to undo yet";
    // Taps take a latitude and a longitude; the first point of the line enables Undo.
    map()->handleMapTap({0, 0});
    EXPECT_TRUE(undo->isEnabled());
    map()->handleMapTap({1, 0});
    // One degree of latitude on the 6,371,010 m sphere: 6,371,010 × π/180 ≈ 111,195 m, shown as
    // whole metres.
    EXPECT_EQ(field.changes.back().stringValue(), "111195");
    keypad->unitsChanged(lengths->unitsForUnitsId("14"));
    // Unit 14 of this family is feet with factor 3.2808399, so the same line remeasures as 111,195
    // × 3.2808399 ≈ 364,813.
    EXPECT_EQ(field.changes.back().stringValue(), "364813");
    QTest::mouseClick(undo, Qt::LeftButton, {}, undo->rect().center());
    // Undo drops the second point, leaving one point and a length of zero.
    EXPECT_EQ(field.changes.back().stringValue(), "0.00");
    EXPECT_EQ(field.changes.back().pointArray()->size(), 1u);
    keypad->clear();
    // Clear empties the points and leaves nothing to undo.
    EXPECT_TRUE(field.changes.back().pointArray()->empty());
    EXPECT_FALSE(undo->isEnabled());
}

// Opened for a value without points, the keypad draws the stored line
// and measures it at once, as the map screen does. The expected figures
// are the sphere's of radius R = 6,371,010 m the map measures on.
TEST_F(MapKeypad, AStoredLineIsDrawnAndMeasuredSoTheNextClickExtendsWhatIsSeen)
{
    constexpr double R = 6371010;
    const auto radians = [](double degrees) { return degrees * std::numbers::pi / 180; };
    // A thousandth of a degree north: R × Δφ.
    const std::vector<MapPoint> stored{{45.5, -122.6}, {45.501, -122.6}};
    storeLine(stored);
    open(CalcValue::initWithString("0", TypeName::mapLength), lengths->unitsForUnitsId("15"));
    EXPECT_EQ(view()->line(), stored);
    ASSERT_EQ(field.changes.size(), 1u) << "the field shows the stored line's length";
    EXPECT_NEAR(field.changes.back().numericValue(), R * radians(0.001), 1e-6);
    EXPECT_EQ(field.changes.back().pointArray(), stored);
    // The tap extends the two stored points instead of starting a new line.
    map()->handleMapTap({45.501, -122.601});
    EXPECT_EQ(field.changes.back().pointArray()->size(), 3u);
    TearDown();

    // A square of 0.001 degree sides as an area in square feet: the zone
    // R² × Δλ × (sin φ2 − sin φ1), 8,666.21 m², times 10.7639104 ft²/m².
    field.changes.clear();
    const std::vector<MapPoint> square{{45.5, -122.6}, {45.501, -122.6}, {45.501, -122.599}, {45.5, -122.599}};
    storeLine(square);
    open(CalcValue::initWithString("0", TypeName::mapArea), areas->unitsForUnitsId("12"));
    ASSERT_EQ(field.changes.size(), 1u);
    EXPECT_TRUE(view()->showsArea());
    const double zone = R * R * radians(0.001) * (std::sin(radians(45.501)) - std::sin(radians(45.5)));
    EXPECT_NEAR(field.changes.back().numericValue(), zone * 10.7639104, zone * 10.7639104 * 1e-5);

    // A value with points of its own keeps them: two thousandths north.
    TearDown();
    field.changes.clear();
    CalcValue own = CalcValue::initWithString("0", TypeName::mapLength);
    // lastMapDict still holds the square, yet the value's own points are the ones measured.
    own.setPointArray(std::vector<MapPoint>{{45.5, -122.6}, {45.502, -122.6}});
    open(own, lengths->unitsForUnitsId("15"));
    EXPECT_NEAR(field.changes.back().numericValue(), R * radians(0.002), 1e-6);
}

TEST_F(MapKeypad, ADoubleClickZoomsWithoutAddingAPoint)
{
    library->lastMapDict = PlistDict::make();
    open(CalcValue::initWithString("0", TypeName::mapLength), lengths->unitsForUnitsId("15"));
    click(view(), {50, 50});
    ASSERT_EQ(map()->points().size(), 1u) << "a click counts at once";
    // The double click's own press and release add no point either.
    test::doubleClick(view(), {200, 150});
    EXPECT_EQ(map()->points().size(), 1u);
    ASSERT_TRUE(field.changes.back().pointArray());
    EXPECT_EQ(field.changes.back().pointArray()->size(), 1u) << "the field holds the line without it";
}

TEST_F(MapKeypad, WithNothingStoredTheLineIsAnEmptyList)
{
    library->lastMapDict = PlistDict::make();
    open(CalcValue::initWithString("0", TypeName::mapArea), areas->unitsForUnitsId("14"));
    EXPECT_TRUE(view()->line().empty());
    ASSERT_TRUE(map()->currentValue().pointArray());
    EXPECT_TRUE(map()->currentValue().pointArray()->empty());
    // Hiding the keypad hands the field its line: an empty list, not none.
    row->hide();
    // Hiding must hand the field at least one value.
    ASSERT_FALSE(field.changes.empty());
    ASSERT_TRUE(field.changes.back().pointArray());
    EXPECT_TRUE(field.changes.back().pointArray()->empty());
}

TEST_F(MapKeypad, HidingWithALineStoresItForTheNextMap)
{
    open(CalcValue::initWithString("0", TypeName::mapLength), lengths->unitsForUnitsId("15"));
    map()->handleMapTap({45.5, -122.6});
    map()->handleMapTap({45.51, -122.6});
    // Removing the keypad while the line has two points saves them, and the region, for the next
    // map.
    keypad->remove();
    ASSERT_TRUE(library->lastMapDict);
    ASSERT_TRUE(library->lastMapDict->getArray("pointsLat"));
    EXPECT_EQ(library->lastMapDict->getArray("pointsLat")->size(), 2u);
    // The saved region stays near the 45.5 latitude the map opened at.
    EXPECT_NEAR(library->lastRegion.center.latitude, 45.5, 0.01);
}

TEST_F(MapKeypad, FullScreenKeepsTheCentreAndNorthSouthExtent)
{
    open(CalcValue::initWithString("0", TypeName::mapLength), lengths->unitsForUnitsId("15"));
    const MapRegion before = view()->region();
    auto* key = keypad->keypadView()->findChild<QAbstractButton*>("fullScreenButton");
    ASSERT_TRUE(key);
    QTest::mouseClick(key, Qt::LeftButton, {}, key->rect().center());
    EXPECT_EQ(field.fullScreenRequests, 1);
    // The field grows the row to the whole screen, then reports.
    row->resize(1024, 700);
    keypad->keypadView()->setGeometry(0, 0, 1024, 700);
    keypad->createButtonsInRect(QRectF(0, 0, 1024, 700));
    // The region is compared only after this report, which tells the keypad that the resize is
    // done.
    keypad->expandingShrinkingComplete();
    const MapRegion after = view()->region();
    EXPECT_NEAR(after.center.latitude, before.center.latitude, 1e-6);
    EXPECT_NEAR(after.center.longitude, before.center.longitude, 1e-6);
    // The north-south span is kept to within a thousandth of itself.
    EXPECT_NEAR(after.span.latitudeDelta, before.span.latitudeDelta, before.span.latitudeDelta * 1e-3);
    EXPECT_GT(after.span.longitudeDelta, before.span.longitudeDelta) << "the wider shape shows more east-west";
}

TEST_F(MapKeypad, PointsOfTheFieldThatCannotBeRealAreDropped)
{
    CalcValue value = CalcValue::initWithString("0", TypeName::mapLength);
    // The 1e9 latitude lies off the globe, and the region below has a negative span.
    value.setPointArray(std::vector<MapPoint>{{45.5, -122.6}, {1e9, 0}, {45.6, -122.6}});
    value.setMapRegion({{0, 0}, {-1, 0}});
    open(value, lengths->unitsForUnitsId("15"));
    // The bad point is dropped, and the line joins the points on either side of it.
    EXPECT_EQ(view()->line(), (std::vector<MapPoint>{{45.5, -122.6}, {45.6, -122.6}}));
    // The two kept points are 0.1 degree of latitude apart: 6,371,010 × 0.1 × π/180 ≈ 11,119.5 m.
    EXPECT_NEAR(field.changes.back().numericValue(), 11119.5, 0.1);
}

} // namespace
} // namespace fb
