// Finding the way around the sample library as a person does it, through
// the scripted mode's real taps, drags and keys, at a phone's and a
// desktop's size: going back, searching, the lists by keyboard and the bars
// that scrolling hides.
#include "tests/support/RunFieldbook.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <QImage>

#include <string>
#include <vector>

namespace fb::test {
namespace {

// Sample topics: the first page, a long calculator, the one after it, and
// pages found through the chapter list and the search.
const std::string welcome = "1";
const std::string boardFeet = "10";
const std::string slabVolume = "50";
const std::string loanPayments = "60";
const std::string jobEstimate = "61";
const std::string projectSchedule = "63";

struct Size {
    const char* text;
    int width, height;
};
const Size kSizes[] = {{"375x667", 375, 667}, {"1024x768", 1024, 768}};

class NavigationJourney : public testing::TestWithParam<Size> {
protected:
    // The steps in order, each dump named by the step's place in the list.
    CliResult run(const std::vector<std::string>& steps, const std::string& open = "")
    {
        std::vector<std::string> args{"--size", GetParam().text};
        if (!open.empty())
            args.insert(args.end(), {"--open", open});
        for (const std::string& step : steps)
            args.insert(args.end(), {"--step", step});
        return runFieldbook(documents.path(), args);
    }
    std::string dump(const std::string& name) const { return "dump:" + io.file(name + ".json"); }
    QJsonObject read(const std::string& name) const { return readDump(io.file(name + ".json")); }
    static std::string topicId(const QJsonObject& dump)
    {
        return dump["screen"].toObject()["topicId"].toString().toStdString();
    }
    static QJsonArray states(const QJsonObject& dump, const QString& objectName)
    {
        return elementNamed(dump, objectName)["states"].toArray();
    }
    static bool has(const QJsonArray& states, const char* state) { return states.contains(QString(state)); }
    // A part of the element's rect (x, y, width, height); -1 when not shown.
    static int rect(const QJsonObject& dump, const QString& objectName, int part)
    {
        const QJsonArray r = elementNamed(dump, objectName)["rect"].toArray();
        return r.size() == 4 ? r[part].toInt() : -1;
    }
    static std::vector<QJsonObject> elementsNamed(const QJsonObject& dump, const QString& objectName)
    {
        std::vector<QJsonObject> found;
        for (const QJsonValue& element : dump["elements"].toArray())
            if (element["object"].toString() == objectName)
                found.push_back(element.toObject());
        return found;
    }

    TempDir documents;
    TempDir io;
};

INSTANTIATE_TEST_SUITE_P(Sizes, NavigationJourney, testing::ValuesIn(kSizes),
                         [](const testing::TestParamInfo<Size>& info) {
                             return std::to_string(info.param.width) + "_" + std::to_string(info.param.height);
                         });

// A fresh start (the tour comes first and is closed): a topic from the
// chapter list, then one from the search results; Back returns through both
// to the first page, and is then disabled.
TEST_P(NavigationJourney, BackReturnsFromASearchResultToThePageBeforeIt)
{
    const CliResult result = run({"key:Escape", "tap:@navButton", "tap:=Concrete", "tap:=Slab Volume", "key:Ctrl+F",
                                  "type:loan", "key:Return", "tap:=Loan Payments", dump("found"), "key:Alt+Left",
                                  dump("back"), "tap:@backButton", dump("first")});
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(topicId(read("found")), loanPayments) << "the topic shown is the result chosen";
    EXPECT_FALSE(has(states(read("found"), "backButton"), "disabled"));
    EXPECT_EQ(topicId(read("back")), slabVolume);
    EXPECT_FALSE(has(states(read("back"), "backButton"), "disabled"));
    EXPECT_EQ(topicId(read("first")), welcome);
    EXPECT_TRUE(has(states(read("first"), "backButton"), "disabled"));
}

// Chapter titles are light text on the panel's black: they must still be
// there after the tape's flight, the search panels and the tape list.
TEST_P(NavigationJourney, TheNavigationPanelKeepsItsWordsAfterTheTapeAndTheSearch)
{
    const std::string shot = io.file("panel.png");
    const CliResult result = run({"key:Ctrl+T", "tap:@tapeButton", "key:Ctrl+F", "type:slab", "key:Return",
                                  "key:Escape", "tap:@navButton", "shot:" + shot},
                                 "cc:" + boardFeet);
    ASSERT_EQ(result.status, 0) << result.err;
    const QImage panel(QString::fromStdString(shot));
    ASSERT_FALSE(panel.isNull());
    // The panel's first rows: "Getting Started" from 140 down, "Lumber" from 175.
    for (const int top : {140, 175}) {
        int lightPixels = 0;
        for (int y = top; y < top + 25; ++y)
            for (int x = 5; x < 200; ++x)
                lightPixels += qGray(panel.pixel(x, y)) > 160;
        EXPECT_GT(lightPixels, 40) << "the row from " << top << " shows no words";
    }
}

// A search that finds nothing says so, with the term, and the typing stays
// in the field; completions and results go by Down and Return; Esc closes.
TEST_P(NavigationJourney, SearchIsKeyboardCompleteAndNeverADeadEnd)
{
    const CliResult result = run({"key:Ctrl+F", "type:qzx", "key:Return", dump("nothing"), "type:y", dump("typing"),
                                  "key:Escape", "key:Escape", dump("closed"), "key:Ctrl+F", "type:loa", "key:Down",
                                  "key:Return", dump("results"), "key:Down", "key:Return", dump("opened")},
                                 "cc:" + boardFeet);
    ASSERT_EQ(result.status, 0) << result.err;
    const QJsonObject nothing = read("nothing");
    EXPECT_EQ(elementNamed(nothing, "noResultsLabel")["name"].toString(), QString("No results for \u201Cqzx\u201D"));
    EXPECT_TRUE(has(states(nothing, "searchBar"), "focused"));
    EXPECT_EQ(elementNamed(read("typing"), "searchBar")["value"].toString(), "qzxy") << "typing goes on in the field";
    EXPECT_TRUE(elementNamed(read("typing"), "noResultsLabel").isEmpty());
    EXPECT_TRUE(read("closed")["screen"].toObject()["overlay"].isNull());

    // Down highlights the completion "loan", Return shows its results with
    // the keys in them; Down and Return open the first, Loan Payments.
    const QJsonObject results = read("results");
    EXPECT_EQ(results["screen"].toObject()["overlay"].toString(), "search");
    EXPECT_EQ(elementNamed(results, "searchBar")["value"].toString(), "loan");
    EXPECT_TRUE(has(states(results, "searchTable"), "focused"));
    EXPECT_EQ(topicId(read("opened")), loanPayments);
    EXPECT_TRUE(read("opened")["screen"].toObject()["overlay"].isNull());
}

// The chapter list, a chapter's topics: Down and Return, no pointer.
TEST_P(NavigationJourney, ListsGoByKeyboard)
{
    // The third chapter of the panel is Concrete; its first topic Slab Volume.
    const CliResult result = run({"tap:@navButton", "key:Down", "key:Down", "key:Down", dump("current"), "key:Return",
                                  dump("chapter"), "key:Down", "key:Return", dump("topic")},
                                 "cc:" + boardFeet);
    ASSERT_EQ(result.status, 0) << result.err;
    // The current row shows as such, to the eye and to a screen reader.
    const QJsonObject current = read("current");
    EXPECT_TRUE(has(states(current, "navTable"), "focused"));
    EXPECT_TRUE(has(states(current, "chapter:5"), "selected")) << "Concrete";
    EXPECT_FALSE(has(states(current, "chapter:2"), "selected")) << "Lumber";
    const QJsonObject chapter = read("chapter");
    EXPECT_EQ(chapter["screen"].toObject()["overlay"].toString(), "topicList");
    EXPECT_EQ(elementNamed(chapter, "titleLabel")["name"].toString(), "Concrete");
    EXPECT_EQ(topicId(read("topic")), slabVolume);
}

// After a click on Sat, Space toggles Sat (back off), not Mon: the working
// days stay Monday to Friday.
TEST_P(NavigationJourney, SpaceTogglesTheWeekdaySwitchClickedLast)
{
    const CliResult result = run({"tap:@field:workDays", dump("open"), "tap:@satButton", dump("sat"), "key:Space",
                                  dump("space")},
                                 "cc:" + projectSchedule);
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_FALSE(has(states(read("open"), "satButton"), "checked"));
    EXPECT_TRUE(has(states(read("sat"), "satButton"), "checked"));
    const QJsonObject space = read("space");
    EXPECT_FALSE(has(states(space, "satButton"), "checked"));
    EXPECT_TRUE(has(states(space, "monButton"), "checked"));
    EXPECT_EQ(elementNamed(space, "field:workDays")["value"], elementNamed(read("open"), "field:workDays")["value"]);
}

// The tape list in Edit, resized: the delete buttons move to the list's new
// right edge, left of the move handles, within the window; on a wide
// window the list is a column centred in it.
TEST_P(NavigationJourney, TapeDeleteButtonsFollowAResizeInEdit)
{
    const Size other = GetParam().width == 375 ? kSizes[1] : kSizes[0];
    const CliResult result = run({"key:Ctrl+T", "key:Ctrl+T", "tap:@navButton", "tap:@tapeToolButton",
                                  "tap:@editButton", std::string("resize:") + other.text, dump("resized")},
                                 "cc:" + boardFeet);
    ASSERT_EQ(result.status, 0) << result.err;
    const QJsonObject resized = read("resized");
    const QJsonArray list = elementNamed(resized, "tapeTable")["rect"].toArray();
    const int listRight = list[0].toInt() + list[2].toInt();
    EXPECT_NEAR(list[0].toInt() + list[2].toInt() / 2, other.width / 2, 1) << "centred";
    const auto buttons = elementsNamed(resized, "deleteButton");
    ASSERT_EQ(buttons.size(), 2u);
    for (const QJsonObject& button : buttons) {
        const QJsonArray r = button["rect"].toArray();
        const int right = r[0].toInt() + r[2].toInt();
        EXPECT_LE(right, listRight);
        EXPECT_GE(right, listRight - 64) << "left at the old width";
    }
}

// The bars after each way a drag ends: a fast drag up hides them, a fast
// drag down brings them back, a slow drag up hides them, a slow drag down
// leaves them hidden; the top brings them back, and so does the next page.
TEST_P(NavigationJourney, BarsFollowTheEndOfEachDrag)
{
    const int w = GetParam().width, h = GetParam().height;
    const int x = w / 2;
    auto drag = [x](int from, int to) {
        return "drag:" + std::to_string(x) + "," + std::to_string(from) + "," + std::to_string(x) + ","
            + std::to_string(to);
    };
    // 300 points in 0.3 s is 1 point per ms; 120 points 0.4; 30 points 0.1.
    const CliResult result = run({drag(h - 100, h - 400), dump("fastUp"), drag(h - 400, h - 280), dump("fastDown"),
                                  drag(h - 200, h - 230), dump("slowUp"), drag(h - 300, h - 270), dump("slowDown"),
                                  "key:PageUp", "key:PageUp", "key:PageUp", "key:PageUp", dump("top"),
                                  drag(h - 100, h - 400), "key:Ctrl+PageDown", dump("nextPage")},
                                 "cc:" + loanPayments);
    ASSERT_EQ(result.status, 0) << result.err;
    const bool footer = w <= 400;
    auto expectBars = [&](const char* name, bool shown) {
        SCOPED_TRACE(name);
        const QJsonObject d = read(name);
        EXPECT_EQ(rect(d, "header", 3), shown ? 40 : 0);
        // Wider than a phone there is no footer at all.
        EXPECT_EQ(rect(d, "footer", 3), !footer ? -1 : shown ? 40 : 0);
        // The column starts right under the header.
        EXPECT_EQ(rect(d, "calcArea", 1), shown ? 40 : 0);
    };
    // Still scrolled: the bars came back by the drag, not the top.
    auto scrolled = [&](const char* name) { return rect(read(name), "column", 1) < rect(read(name), "calcArea", 1); };
    expectBars("fastUp", false);
    expectBars("fastDown", true);
    EXPECT_TRUE(scrolled("fastDown"));
    expectBars("slowUp", false);
    expectBars("slowDown", false);
    EXPECT_TRUE(scrolled("slowDown"));
    expectBars("top", true);
    EXPECT_EQ(rect(read("top"), "column", 1), 40);
    expectBars("nextPage", true);
    EXPECT_EQ(topicId(read("nextPage")), jobEstimate);
}

} // namespace
} // namespace fb::test
