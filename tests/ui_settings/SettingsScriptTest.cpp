// The tour, the settings and a zoomed picture in the fieldbook program itself,
// driven by its scripted mode on the sample library from a first start.
#include "platform/plist/LibplistIO.h"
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
    EXPECT_FALSE(elementNamed(settings, "key:English")["states"].toArray().isEmpty()) << "checked";
    EXPECT_EQ(overlayOf(readDump(file("end.json"))), "null");

    const auto state = LibplistIO().read(documents.file("librarystate.plist"));
    ASSERT_TRUE(state && state->dict());
    EXPECT_EQ(state->dict()->stringOr("unitsPref", ""), "metric");
}

} // namespace
} // namespace fb::test
