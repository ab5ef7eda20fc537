// The map in the scripted mode: the program opened on the sample library,
// the map chosen from the navigation panel, clicks and the arrow key driven
// by steps, with the position source given by --location.
#include "tests/support/RunFieldbook.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <QJsonArray>

namespace fb::test {
namespace {

class MapScriptTest : public testing::Test {
protected:
    // Opens the map, closes its instructions and runs the steps. Following
    // a link first sets the first start's tour aside.
    CliResult runMap(const std::string& location, std::vector<std::string> steps)
    {
        std::vector<std::string> args{"--size", "375x667", "--open", "cc:1", "--location", location, "--step", "tap:@navButton",
                                      "--step", "tap:@mapToolButton", "--step", "tap:=OK"};
        for (auto& step : steps) {
            args.push_back("--step");
            args.push_back(std::move(step));
        }
        return runFieldbook(documents.path(), args);
    }
    std::string file(const std::string& name) const { return io.file(name); }

    TempDir documents;
    TempDir io;
};

TEST_F(MapScriptTest, ClicksMeasureAndTheDumpShowsTheResults)
{
    const CliResult result = runMap("none", {"tap:100,300", "tap:250,300", "tap:250,450", "dump:" + file("d.json")});
    ASSERT_EQ(result.status, 0) << result.err;
    const QJsonObject dump = readDump(file("d.json"));
    EXPECT_EQ(dump["screen"].toObject()["overlay"].toString(), "map");
    const QString length = elementNamed(dump, "lengthLabel")["name"].toString();
    const QString area = elementNamed(dump, "areaLabel")["name"].toString();
    EXPECT_TRUE(length.endsWith(" ft")) << length.toStdString();
    EXPECT_NE(length, "0.00 ft");
    EXPECT_TRUE(area.endsWith(" ft²")) << area.toStdString();
    EXPECT_NE(area, "0.0000 ft²");
    EXPECT_FALSE(elementNamed(dump, "mapScale")["name"].toString().isEmpty()) << "the scale bar is read out";
    EXPECT_FALSE(elementNamed(dump, "mapGridLabel").isEmpty()) << "the graticule's labels are read out";
}

// The keypad of a map field inside its topic: the map shows in the grown
// row, and clicks on it measure into the field.
TEST_F(MapScriptTest, ClicksOnAMapFieldsKeypadMeasureIntoTheField)
{
    const CliResult result = runFieldbook(
        documents.path(), {"--size", "375x667", "--open", "cc:74", "--location", "none", "--step", "tap:@field:lotArea",
                           "--step", "tap:=OK", "--step", "tap:60,300", "--step", "tap:200,300", "--step",
                           "tap:200,420", "--step", "dump:" + file("d.json")});
    ASSERT_EQ(result.status, 0) << result.err;
    const QJsonObject dump = readDump(file("d.json"));
    EXPECT_EQ(dump["screen"].toObject()["activeField"].toString(), "lotArea");
    EXPECT_FALSE(elementNamed(dump, "mapView").isEmpty()) << "the map is on screen";
    const QString area = elementNamed(dump, "field:lotArea")["value"].toString();
    EXPECT_FALSE(area.startsWith("0 ")) << area.toStdString();
}

// A number as a row or label shows it, without its grouping and units.
double numberIn(const QString& text)
{
    return QString(text).remove(',').section(' ', 0, 0).toDouble();
}

// A map field opened without points of its own measures the stored line at
// once, as the map screen does with it, and the results follow.
TEST_F(MapScriptTest, AStoredLineIsMeasuredWhenAMapFieldOpensAndResultsFollow)
{
    const CliResult lot = runFieldbook(
        documents.path(),
        {"--size", "375x667", "--open", "cc:23", "--location", "none", "--step", "tap:@field:lotArea", "--step",
         "tap:=OK", "--step", "tap:60,270", "--step", "tap:200,270", "--step", "tap:200,390", "--step",
         "key:Return", "--step", "tap:@field:fenceLine", "--step", "dump:" + file("fence.json"), "--step",
         "key:Return", "--step", "tap:@navButton", "--step", "tap:@mapToolButton", "--step", "dump:" + file("map.json")});
    ASSERT_EQ(lot.status, 0) << lot.err;
    const QString fence = elementNamed(readDump(file("fence.json")), "field:fenceLine")["value"].toString();
    const QString screen = elementNamed(readDump(file("map.json")), "lengthLabel")["name"].toString();
    EXPECT_TRUE(fence.endsWith(" ft (map)")) << fence.toStdString();
    EXPECT_GT(numberIn(fence), 0) << fence.toStdString();
    EXPECT_EQ(numberIn(fence), numberIn(screen)) << fence.toStdString() << " and " << screen.toStdString();

    // Board Feet's width switched to metres on the map takes the same line,
    // and the board feet follow: 10 pieces × 2 in × W × 8 ft / 12, with W
    // in inches (39.3700787 to the metre).
    const CliResult board = runFieldbook(
        documents.path(), {"--size", "1024x768", "--open", "cc:10", "--location", "none", "--step",
                           "tap:@field:width", "--step", "tap:=m (map)", "--step", "tap:=OK", "--step",
                           "dump:" + file("board.json")});
    ASSERT_EQ(board.status, 0) << board.err;
    const QJsonObject dump = readDump(file("board.json"));
    const double metres = numberIn(elementNamed(dump, "field:width")["value"].toString());
    EXPECT_NEAR(metres, numberIn(fence) / 3.2808399, 1);
    const double boardFeet = 10 * 2 * metres * 39.3700787 * 8 / 12;
    EXPECT_NEAR(numberIn(elementNamed(dump, "field:boardFeet")["value"].toString()), boardFeet, 0.5 * 39.3700787 * 160 / 12)
        << "within half a metre of the width shown";
}

TEST_F(MapScriptTest, TheArrowAnswersThePositionSource)
{
    struct Case {
        const char* location;
        const char* message; // empty: no alert
    };
    const Case cases[] = {
        {"denied", "Sorry, you need to change your settings to authorize this app to use Location Services."},
        {"pending", "Sorry, authorization to use Location Services is still pending."},
        {"45.52,-122.68", ""},
    };
    for (const auto& c : cases) {
        const CliResult result = runMap(c.location, {"tap:@arrowButton", "dump:" + file("d.json")});
        ASSERT_EQ(result.status, 0) << c.location << ": " << result.err;
        const QJsonValue alert = readDump(file("d.json"))["screen"].toObject()["alert"];
        if (*c.message) {
            EXPECT_EQ(alert["title"].toString(), "Map") << c.location;
            EXPECT_EQ(alert["message"].toString(), c.message) << c.location;
        } else {
            EXPECT_TRUE(alert.isNull()) << c.location;
        }
    }
}

TEST_F(MapScriptTest, ABadLocationIsAUsageError)
{
    const CliResult result = runFieldbook(documents.path(), {"--location", "north", "--step", "wait:1"});
    EXPECT_EQ(result.status, 2);
    EXPECT_NE(result.err.find("--location"), std::string::npos) << result.err;
}

} // namespace
} // namespace fb::test
