// The tour, the settings and a zoomed picture in the fieldbook program itself,
// driven by its scripted mode on the sample library from a first start.
#include "platform/plist/LibplistIO.h"
#include "tests/support/MbtilesFile.h"
#include "tests/support/RunFieldbook.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

namespace fb::test {
namespace {

std::string overlayOf(const QJsonObject& dump)
{
    const QJsonValue overlay = dump["screen"].toObject()["overlay"];
    return overlay.isNull() ? "null" : overlay.toString().toStdString();
}

TEST(SettingsScript, AFirstStartShowsTheTourAndTheSettingsChangeTheUnitSystem)
{
    TempDir documents;
    TempDir out;
    const auto file = [&](const char* name) { return out.file(name); };
    const CliResult result = runFieldbook(
        documents.path(),
        {"--size", "375x667", "--step", "dump:" + file("start.json"), "--step", "swipe:left", "--step",
         "dump:" + file("turned.json"), "--step", "tap:@doneButton", "--step", "dump:" + file("closed.json"), "--step",
         "tap:@navButton", "--step", "tap:@settingsToolButton", "--step", "dump:" + file("settings.json"), "--step",
         "tap:@key:Metric", "--step", "key:Esc", "--step", "dump:" + file("end.json")});
    ASSERT_EQ(result.status, 0) << result.err;

    const QJsonObject start = readDump(file("start.json"));
    EXPECT_EQ(overlayOf(start), "tour");
    EXPECT_EQ(elementNamed(start, "pageControl")["name"].toString(), "Page 1 of 4");
    EXPECT_EQ(elementNamed(readDump(file("turned.json")), "pageControl")["name"].toString(), "Page 2 of 4");
    EXPECT_EQ(overlayOf(readDump(file("closed.json"))), "null");

    const QJsonObject settings = readDump(file("settings.json"));
    EXPECT_EQ(overlayOf(settings), "settings");
    EXPECT_EQ(elementNamed(settings, "titleLabel")["name"].toString(), "Settings");
    EXPECT_FALSE(elementNamed(settings, "key:US customary")["states"].toArray().isEmpty()) << "checked";
    EXPECT_EQ(overlayOf(readDump(file("end.json"))), "null");

    const auto state = LibplistIO().read(documents.file("librarystate.plist"));
    ASSERT_TRUE(state && state->dict());
    EXPECT_EQ(state->dict()->stringOr("unitsPref", ""), "metric");
}

// The map's background chosen on the settings screen, as a person types
// it, reaches the state file and the next map shown; a URL the map could
// not use is refused with an alert and not stored.
TEST(SettingsScript, TheMapBackgroundIsSetOnTheSettingsScreen)
{
    TempDir documents;
    TempDir out;
    const std::string tiles = out.file("area.mbtiles");
    ASSERT_TRUE(writeMbtiles(tiles, "Survey of Here", 3, {}));
    const auto file = [&](const char* name) { return out.file(name); };
    auto settingsThen = [](std::vector<std::string> steps) {
        // Following a link first sets the first start's tour aside.
        std::vector<std::string> args{"--size", "375x667", "--open", "cc:1", "--location", "none", "--step",
                                      "tap:@navButton", "--step", "tap:@settingsToolButton"};
        for (auto& step : steps) {
            args.push_back("--step");
            args.push_back(std::move(step));
        }
        return args;
    };
    const std::vector<std::string> openMap{"tap:@doneButton", "tap:@navButton", "tap:@mapToolButton", "tap:=OK"};

    std::vector<std::string> steps{"tap:@mapTileUrl", "type:javascript:alert('{z}{x}{y}')", "key:Return",
                                   "dump:" + file("refused.json"), "tap:=OK", "tap:@mapTileUrl",
                                   "type:https://tiles.example.org/{z}/{x}/{y}.png", "key:Tab",
                                   "type:Example Tiles", "key:Return"};
    steps.insert(steps.end(), openMap.begin(), openMap.end());
    steps.push_back("dump:" + file("url.json"));
    CliResult result = runFieldbook(documents.path(), settingsThen(steps));
    ASSERT_EQ(result.status, 0) << result.err;

    const QJsonValue alert = readDump(file("refused.json"))["screen"].toObject()["alert"];
    EXPECT_EQ(alert["title"].toString(), "Map Background");
    const QJsonObject map = readDump(file("url.json"));
    EXPECT_EQ(overlayOf(map), "map");
    EXPECT_EQ(elementNamed(map, "mapAttribution")["name"].toString(), "Example Tiles");
    auto state = LibplistIO().read(documents.file("librarystate.plist"));
    ASSERT_TRUE(state && state->dict());
    EXPECT_EQ(state->dict()->stringOr("mapTileUrl", ""), "https://tiles.example.org/{z}/{x}/{y}.png");
    EXPECT_EQ(state->dict()->stringOr("mapTileAttribution", ""), "Example Tiles");

    // A file typed in comes before the URL, with its own credit.
    steps = {"tap:@mapTilesFile", "type:" + tiles, "key:Return", "dump:" + file("settings.json")};
    steps.insert(steps.end(), openMap.begin(), openMap.end());
    steps.push_back("dump:" + file("file.json"));
    result = runFieldbook(documents.path(), settingsThen(steps));
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(elementNamed(readDump(file("settings.json")), "mapTilesFile")["value"].toString().toStdString(), tiles);
    EXPECT_EQ(elementNamed(readDump(file("file.json")), "mapAttribution")["name"].toString(), "Survey of Here");
    state = LibplistIO().read(documents.file("librarystate.plist"));
    ASSERT_TRUE(state && state->dict());
    EXPECT_EQ(state->dict()->stringOr("mapTilesFile", ""), tiles);
}

} // namespace
} // namespace fb::test
