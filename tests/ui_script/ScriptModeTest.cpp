// The scripted mode of the fieldbook program, run as its users run it: the
// built program on the sample library, a fresh documents folder per test.
#include "tests/support/RunFieldbook.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QJsonDocument>

#include <algorithm>
#include <cstdlib>
#include <optional>

namespace fb::test {
namespace {

// The sample's Board Feet calculator, a topic with entry and calculated
// fields, and the topic after it in reading order.
const std::string boardFeet = "10";
const std::string plywood = "12";

// Qt may warn on standard error before the program's own message.
std::string lastLine(const std::string& text)
{
    const std::size_t end = text.size() - (text.ends_with('\n') ? 1 : 0);
    const std::size_t start = text.rfind('\n', end == 0 ? 0 : end - 1);
    return text.substr(start == std::string::npos || start >= end ? 0 : start + 1);
}

class ScriptModeTest : public testing::Test {
protected:
    CliResult run(const std::vector<std::string>& args) { return runFieldbook(documents.path(), args); }
    std::string file(const std::string& name) const { return io.file(name); }

    // Where the program would open now, as the headless driver reads it
    // from the state file.
    QJsonObject startPosition() const
    {
        const CliResult start = runCli({"--resources", FIELDBOOK_SAMPLE_DIR, "--documents", documents.path(), "--json", "start"});
        return QJsonDocument::fromJson(QByteArray::fromStdString(start.out)).object();
    }

    TempDir documents;
    TempDir io;
};

TEST_F(ScriptModeTest, DumpShowsTheOpenedTopicInWindowPoints)
{
    const CliResult result = run({"--size", "375x667", "--open", "cc:" + boardFeet, "--step", "dump:" + file("d.json")});
    ASSERT_EQ(result.status, 0) << result.err;
    const QJsonObject dump = readDump(file("d.json"));
    ASSERT_FALSE(dump.isEmpty());

    EXPECT_EQ(dump["size"].toArray(), (QJsonArray{375, 667}));
    const QJsonObject screen = dump["screen"].toObject();
    EXPECT_EQ(screen["topicId"].toString().toStdString(), boardFeet);
    EXPECT_TRUE(screen["overlay"].isNull());
    EXPECT_FALSE(screen["navigationOpen"].toBool(true));
    EXPECT_TRUE(screen["activeField"].isNull());
    EXPECT_TRUE(screen["alert"].isNull());

    // The window comes first, then its parts, each inside it.
    const QJsonArray elements = dump["elements"].toArray();
    ASSERT_GT(elements.size(), 1);
    EXPECT_EQ(elements[0]["rect"].toArray(), (QJsonArray{0, 0, 375, 667}));
    for (const QJsonValue& element : elements) {
        const QJsonArray rect = element["rect"].toArray();
        ASSERT_EQ(rect.size(), 4) << element["object"].toString().toStdString();
        for (const char* key : {"object", "class", "role", "name", "value"})
            EXPECT_TRUE(element[key].isString()) << key;
        EXPECT_TRUE(element["states"].isArray());
        EXPECT_TRUE(element["font"].isDouble());
    }
    const QJsonObject thickness = elementNamed(dump, "field:thickness");
    EXPECT_EQ(thickness["name"].toString(), "Thickness");
    EXPECT_EQ(thickness["value"].toString(), "2” in");
    EXPECT_EQ(elementNamed(dump, "libraryController")["class"].toString(), "CalcLibraryController");
    const QJsonObject area = elementNamed(dump, "calcArea");
    ASSERT_FALSE(area.isEmpty());
    EXPECT_EQ(area["class"].toString(), "QScrollArea");
    const QJsonArray rect = area["rect"].toArray();
    EXPECT_GE(rect[0].toInt(), 0);
    EXPECT_LE(rect[0].toInt() + rect[2].toInt(), 375);
    EXPECT_GT(rect[3].toInt(), 300);
}

TEST_F(ScriptModeTest, StepsDriveTheTopicAndQuittingSavesTheHistory)
{
    // A tap near the right edge turns to the next topic, Alt+Left goes back,
    // a swipe to the left turns again.
    const CliResult result
        = run({"--open", "cc:" + boardFeet, "--step", "tap:340,400", "--step", "dump:" + file("tapped.json"), "--step",
               "key:Alt+Left", "--step", "dump:" + file("back.json"), "--step", "swipe:left", "--step",
               "dump:" + file("swiped.json")});
    ASSERT_EQ(result.status, 0) << result.err;
    const auto topicId = [this](const char* name) {
        return readDump(file(name))["screen"].toObject()["topicId"].toString().toStdString();
    };
    EXPECT_EQ(topicId("tapped.json"), plywood);
    EXPECT_EQ(topicId("back.json"), boardFeet);
    EXPECT_EQ(topicId("swiped.json"), plywood);

    // The next start opens where the run ended, with a way back.
    const QJsonObject start = startPosition();
    EXPECT_EQ(start["topicId"].toString().toStdString(), plywood);
    EXPECT_TRUE(start["hasBack"].toBool());
}

// A documents folder that cannot be written (its path runs through a file,
// which stops root as well): the first save, the history's at start-up,
// brings the alert; the user's later changes are retried, not told again.
TEST_F(ScriptModeTest, AStateThatCannotBeSavedIsToldOnceInTheWindow)
{
    documents.write("blocked", "a file where a folder should be");
    const std::string blocked = documents.file("blocked") + "/documents";
    const CliResult result = runFieldbook(blocked, {"--open", "cc:" + boardFeet, "--step", "dump:" + file("first.json"),
                                                    "--step", "tap:=OK", "--step", "key:Ctrl+T", "--step",
                                                    "key:Ctrl+D", "--step", "dump:" + file("after.json")});
    ASSERT_EQ(result.status, 0) << result.err;
    const QJsonObject alert = readDump(file("first.json"))["screen"].toObject()["alert"].toObject();
    EXPECT_EQ(alert["title"].toString(), "Error Saving States");
    EXPECT_TRUE(alert["message"].toString().contains(QString::fromStdString(blocked + "/librarystate.plist")));
    EXPECT_TRUE(readDump(file("after.json"))["screen"].toObject()["alert"].isNull());
    EXPECT_NE(result.err.find("Error Saving States"), std::string::npos);
}

TEST_F(ScriptModeTest, AnUnreadableStateFileIsKeptAsideAndTheWindowSaysWhere)
{
    documents.write("librarystate.plist", "not a property list");
    const CliResult result = run({"--step", "dump:" + file("d.json")});
    ASSERT_EQ(result.status, 0) << result.err;
    const QJsonObject alert = readDump(file("d.json"))["screen"].toObject()["alert"].toObject();
    EXPECT_EQ(alert["title"].toString(), "Saved State Kept Aside");
    const QString message = alert["message"].toString();
    const qsizetype at = message.indexOf(QString::fromStdString(documents.file("librarystate.plist.unreadable-")));
    ASSERT_GE(at, 0) << message.toStdString();
    const std::string aside = message.mid(at).chopped(1).toStdString(); // the path, without the closing "."
    EXPECT_EQ(documents.read(aside.substr(documents.path().size() + 1)), "not a property list");
}

// Taps of separate steps are separate taps, however quickly they follow
// and wherever they land: the second tap on a field closes it again, and
// a tap where the clipboard panel's "Copy" was opens the field there.
TEST_F(ScriptModeTest, TapsOfSeparateStepsAreNeverADoubleTap)
{
    const auto activeAfter = [this](const std::vector<std::string>& steps) {
        std::vector<std::string> args = {"--size", "375x667", "--open", "cc:60"};
        for (const std::string& step : steps)
            args.insert(args.end(), {"--step", step});
        args.insert(args.end(), {"--step", "dump:" + file("t.json")});
        const CliResult result = run(args);
        EXPECT_EQ(result.status, 0) << result.err;
        const QJsonValue active = readDump(file("t.json"))["screen"].toObject()["activeField"];
        return active.isNull() ? std::string("none") : active.toString().toStdString();
    };
    const QJsonObject dump = [&] {
        activeAfter({});
        return readDump(file("t.json"));
    }();
    const QJsonArray amount = elementNamed(dump, "field:amount")["rect"].toArray();
    const QJsonArray rate = elementNamed(dump, "field:rate")["rect"].toArray();
    const std::string onAmount = "tap:" + std::to_string(amount[0].toInt() + amount[2].toInt() / 2) + ","
                                 + std::to_string(amount[1].toInt() + amount[3].toInt() / 2);
    EXPECT_EQ(activeAfter({onAmount}), "amount");
    EXPECT_EQ(activeAfter({onAmount, onAmount}), "none");
    EXPECT_EQ(activeAfter({"long:@field:amount", "tap:@key:Copy",
                           "tap:180," + std::to_string(rate[1].toInt() + rate[3].toInt() / 2)}),
              "rate");
}

// Ctrl+= / Ctrl+- / Ctrl+0 scale every text of the window, and the size
// chosen is there again at the next start.
TEST_F(ScriptModeTest, TextZoomKeysScaleTheTextAndAreKeptForTheNextStart)
{
    // A row's height follows the size of its texts.
    const auto rowHeight = [this](const std::vector<std::string>& steps) {
        std::vector<std::string> args = {"--open", "cc:" + boardFeet};
        for (const std::string& step : steps)
            args.insert(args.end(), {"--step", step});
        args.insert(args.end(), {"--step", "dump:" + file("z.json")});
        const CliResult result = run(args);
        EXPECT_EQ(result.status, 0) << result.err;
        return elementNamed(readDump(file("z.json")), "field:thickness")["rect"].toArray()[3].toDouble();
    };
    const double normal = rowHeight({});
    ASSERT_GT(normal, 0);
    const double larger = rowHeight({"key:Ctrl+=", "key:Ctrl+="});
    EXPECT_GT(larger, normal * 1.1);
    EXPECT_EQ(rowHeight({}), larger);
    EXPECT_LT(rowHeight({"key:Ctrl+-"}), larger);
    EXPECT_EQ(rowHeight({"key:Ctrl+0"}), normal);
}

// Links that open a URL with the system are named on standard output
// instead; links of other schemes open nothing.
TEST_F(ScriptModeTest, UrlsOfLinksAreNamedNotOpened)
{
    const std::vector<std::pair<std::string, std::string>> cases{
        {"https://fieldbook.example.org/guide?page=2", "open https://fieldbook.example.org/guide?page=2\n"},
        {"tel:+15550100", "open tel:+15550100\n"},
        {"mailto:handbook@fieldbook.example.org?Board feet",
         "open mailto:handbook@fieldbook.example.org?subject=Board%20feet\n"},
        {"httpx://fieldbook.example.org/", ""},
        {"file:///etc/passwd", ""},
    };
    for (const auto& [link, out] : cases) {
        const CliResult result = run({"--open", link, "--step", "wait:0"});
        EXPECT_EQ(result.status, 0) << result.err;
        EXPECT_EQ(result.out, out) << link;
    }
}

TEST_F(ScriptModeTest, ShotWritesAPictureOfTheWindow)
{
    const CliResult result = run({"--size", "320x480", "--step", "shot:" + file("a.png"), "--step", "resize:414x736",
                                  "--step", "shot:" + file("b.png")});
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(QImage(QString::fromStdString(file("a.png"))).size(), QSize(320, 480));
    EXPECT_EQ(QImage(QString::fromStdString(file("b.png"))).size(), QSize(414, 736));
}

// A shot shows what the window shows: painting the window apart for the
// first shot once left the navigation panel's rows blank in later ones.
TEST_F(ScriptModeTest, ShotsShowWhatOpensAfterAnEarlierShot)
{
    const CliResult result = run({"--size", "375x667", "--open", "cc:10", "--step", "shot:" + file("before.png"),
                                  "--step", "tap:@navButton", "--step", "shot:" + file("after.png")});
    ASSERT_EQ(result.status, 0) << result.err;
    // The panel's rows are light text on black: the first row, "Getting
    // Started", lies between 140 and 165 down, left of the panel's edge.
    const QImage after(QString::fromStdString(file("after.png")));
    int lightPixels = 0;
    for (int y = 140; y < 165; ++y)
        for (int x = 5; x < 200; ++x)
            lightPixels += qGray(after.pixel(x, y)) > 160;
    EXPECT_GT(lightPixels, 50);
}

// The share menu is a popup of its own: the dump lists its items after the
// window's elements, the shot shows it, Esc closes it. Each part is listed
// in reading order, top to bottom, then left to right.
TEST_F(ScriptModeTest, PopupMenusArePartOfTheScreenAndElementsComeInReadingOrder)
{
    const CliResult result = run({"--size", "1024x768", "--open", "cc:" + boardFeet, "--step", "tap:@shareButton",
                                  "--step", "dump:" + file("menu.json"), "--step", "shot:" + file("menu.png"),
                                  "--step", "key:Escape", "--step", "dump:" + file("closed.json")});
    ASSERT_EQ(result.status, 0) << result.err;
    const QJsonArray elements = readDump(file("menu.json"))["elements"].toArray();
    std::vector<QString> items;
    QJsonArray openRect;
    int lastTop = 0;
    bool inMenu = false;
    for (const QJsonValue& element : elements) {
        const QJsonArray rect = element["rect"].toArray();
        if (element["class"].toString() == "QMenu") {
            inMenu = true;
            lastTop = rect[1].toInt();
        }
        EXPECT_GE(rect[1].toInt(), lastTop) << element["object"].toString().toStdString() << " out of order";
        lastTop = rect[1].toInt();
        if (inMenu && element["role"].toString() == "MenuItem")
            items.push_back(element["name"].toString());
        if (inMenu && element["name"].toString() == "Open")
            openRect = rect;
    }
    EXPECT_EQ(items, (std::vector<QString>{"Save PDF As\u2026", "Open", "E-mail\u2026"}));
    ASSERT_EQ(openRect.size(), 4);
    // Left of the item's words, the menu's light background over the dark title.
    const QImage shot(QString::fromStdString(file("menu.png")));
    EXPECT_GT(qGray(shot.pixel(openRect[0].toInt() + 4, openRect[1].toInt() + openRect[3].toInt() / 2)), 200);

    for (const QJsonValue& element : readDump(file("closed.json"))["elements"].toArray())
        EXPECT_NE(element["name"].toString(), "Open");
}

// "Save PDF As…" opens Qt's own file dialog as a window of the program: the
// dump shows it, and a path typed into it, then Return, gets the PDF of the
// topic, or of the tape from the tape list's own share button.
TEST_F(ScriptModeTest, SavePdfAsTakesATypedPathAndWritesThePdfThere)
{
    const std::vector<std::string> fromTapes{"key:Ctrl+T", "tap:@navButton", "tap:@tapeToolButton"};
    for (const char* size : {"375x667", "1024x768"}) {
        for (const bool tape : {false, true}) {
            const std::string name = std::string(tape ? "tape-" : "topic-") + size + ".pdf";
            std::vector<std::string> steps = tape ? fromTapes : std::vector<std::string>{};
            steps.insert(steps.end(), {"tap:@shareButton", "tap:=Save PDF As\u2026", "dump:" + file("dialog.json"),
                                       "type:" + file(name), "key:Return", "dump:" + file("saved.json")});
            std::vector<std::string> args{"--size", size, "--open", "cc:" + boardFeet};
            for (const std::string& step : steps)
                args.insert(args.end(), {"--step", step});
            const CliResult result = run(args);
            ASSERT_EQ(result.status, 0) << result.err;
            EXPECT_EQ(elementNamed(readDump(file("dialog.json")), "saveDialog")["class"].toString(), "QFileDialog");
            EXPECT_TRUE(elementNamed(readDump(file("saved.json")), "saveDialog").isEmpty());
            EXPECT_EQ(io.read(name).substr(0, 5), "%PDF-") << name;
        }
    }
}

// What an open panel or overlay covers is not on the screen: none of the
// topic's rows is listed behind the navigation panel's cover or the tapes.
TEST_F(ScriptModeTest, WhatAnOverlayCoversIsNotListed)
{
    const CliResult result = run({"--size", "375x667", "--open", "cc:" + boardFeet, "--step", "key:Ctrl+T", "--step",
                                  "dump:" + file("topic.json"), "--step", "tap:@navButton", "--step",
                                  "dump:" + file("nav.json"), "--step", "tap:@tapeToolButton", "--step",
                                  "dump:" + file("tapes.json")});
    ASSERT_EQ(result.status, 0) << result.err;
    const auto rows = [this](const char* name) {
        int count = 0;
        for (const QJsonValue& element : readDump(file(name))["elements"].toArray())
            count += element["object"].toString().startsWith("field:");
        return count;
    };
    EXPECT_GT(rows("topic.json"), 3);
    const QJsonObject nav = readDump(file("nav.json"));
    EXPECT_TRUE(nav["screen"].toObject()["navigationOpen"].toBool());
    EXPECT_FALSE(elementNamed(nav, "tapeToolButton").isEmpty());
    EXPECT_FALSE(elementNamed(nav, "contentOverlayButton").isEmpty());
    EXPECT_EQ(rows("nav.json"), 0);
    const QJsonObject tapes = readDump(file("tapes.json"));
    EXPECT_EQ(tapes["screen"].toObject()["overlay"].toString(), "tapes");
    EXPECT_EQ(rows("tapes.json"), 0);
    EXPECT_TRUE(elementNamed(tapes, "calcArea").isEmpty());
}

TEST_F(ScriptModeTest, AStepThatCannotBeDoneNamesItselfAndExits2)
{
    struct Case {
        std::vector<std::string> steps;
        std::string message;
    };
    const std::vector<Case> cases{
        {{"tap:@noSuchView"}, "fieldbook: step 1 (tap:@noSuchView): no visible element named noSuchView\n"},
        {{"wait:1", "dtap:=No Such Text"}, "fieldbook: step 2 (dtap:=No Such Text): no visible element shows No Such Text\n"},
        {{"long:400,10"}, "fieldbook: step 1 (long:400,10): 400,10 is outside the window\n"},
        {{"drag:10,10,10,900"}, "fieldbook: step 1 (drag:10,10,10,900): 10,900 is outside the window\n"},
        {{"shot:/nonexistent/x.png"}, "fieldbook: step 1 (shot:/nonexistent/x.png): cannot write /nonexistent/x.png\n"},
        {{"dump:/nonexistent/x.json"}, "fieldbook: step 1 (dump:/nonexistent/x.json): cannot write /nonexistent/x.json\n"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args{"--size", "375x667"};
        for (const std::string& step : c.steps)
            args.insert(args.end(), {"--step", step});
        const CliResult result = run(args);
        EXPECT_EQ(result.status, 2) << c.steps.back();
        EXPECT_EQ(lastLine(result.err), c.message);
    }
}

// --help and --version answer on standard output and quit; an option the
// program does not know is refused with the usage on standard error.
TEST_F(ScriptModeTest, HelpVersionAndUnknownOptions)
{
    const CliResult help = runProgram(fieldbookProgram(), {"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_EQ(help.err, "");
    EXPECT_EQ(help.out.rfind("Usage: fieldbook [options]\n", 0), 0u) << help.out;
    for (const char* option : {"--resources <DIR>", "--documents <DIR>", "--size <WxH>", "--open <LINK>", "--step <STEP>",
                               "--stay", "--location <WHERE>", "--accelerometer <FILE>", "--version"})
        EXPECT_NE(help.out.find(option), std::string::npos) << option;
    EXPECT_EQ(runProgram(fieldbookProgram(), {"-h"}).out, help.out);

    const CliResult version = runProgram(fieldbookProgram(), {"--version"});
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out, "fieldbook " FIELDBOOK_VERSION "\n");

    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"--bogus"}, {"--size"}, {"stray"}, {"--size", "big", "--step", "wait:1"}}) {
        const CliResult refused = runProgram(fieldbookProgram(), args);
        EXPECT_EQ(refused.status, 2) << args.front();
        EXPECT_EQ(refused.out, "") << args.front();
        EXPECT_EQ(refused.err.rfind("fieldbook: ", 0), 0u) << refused.err;
        EXPECT_NE(refused.err.find("Usage: fieldbook [options]"), std::string::npos) << refused.err;
    }
}

TEST_F(ScriptModeTest, AStepThatIsNoStepIsAUsageError)
{
    for (const std::string step : {"hop:1", "tap:1", "swipe:up", "key:", "wait:soon", "resize:10", "shot:"}) {
        const CliResult result = run({"--step", step});
        EXPECT_EQ(result.status, 2) << step;
        EXPECT_EQ(result.err.rfind("fieldbook: step 1 (" + step + "): ", 0), 0u) << result.err;
    }
}

// Without a display and without steps there is no window to open: the
// program says so in one line that names the scripted mode.
TEST_F(ScriptModeTest, WithoutADisplayOnlyTheScriptedModeRuns)
{
    std::vector<std::pair<const char*, std::optional<std::string>>> saved;
    for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"}) {
        const char* value = std::getenv(name);
        saved.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
        unsetenv(name);
    }
    const CliResult windowed = runProgram(fieldbookProgram(), {"--documents", documents.path()});
    const CliResult scripted
        = runProgram(fieldbookProgram(), {"--documents", documents.path(), "--step", "shot:" + file("c.png")});
    for (const auto& [name, value] : saved)
        if (value)
            setenv(name, value->c_str(), 1);

    EXPECT_EQ(windowed.status, 1);
    EXPECT_EQ(std::count(windowed.err.begin(), windowed.err.end(), '\n'), 1) << windowed.err;
    EXPECT_NE(windowed.err.find("--step"), std::string::npos) << windowed.err;
    EXPECT_EQ(scripted.status, 0) << scripted.err;
    EXPECT_EQ(QImage(QString::fromStdString(file("c.png"))).size(), QSize(375, 667));
}

// Board Feet: the result (10 pieces × 2 in × 6 in × 8 ft / 12 = 80 board
// feet, shown 80.00) copied and pasted into Pieces shows as typing 80
// would, and the result follows (80 × 2 × 6 × 8 / 12 = 640).
TEST_F(ScriptModeTest, APastedResultTakesTheFormOfTheFieldItIsPastedInto)
{
    const CliResult result =
        run({"--size", "375x667", "--open", "cc:" + boardFeet, "--step", "tap:@field:boardFeet", "--step", "key:Ctrl+C",
             "--step", "tap:@field:pieces", "--step", "key:Ctrl+V", "--step", "dump:" + file("pasted.json")});
    ASSERT_EQ(result.status, 0) << result.err;
    const QJsonObject dump = readDump(file("pasted.json"));
    EXPECT_EQ(elementNamed(dump, "field:pieces")["value"].toString().trimmed(), "80");
    EXPECT_TRUE(elementNamed(dump, "field:boardFeet")["value"].toString().startsWith("640.00"))
        << elementNamed(dump, "field:boardFeet")["value"].toString().toStdString();
}

} // namespace
} // namespace fb::test
