// Building a calculator area from a topic and its gestures: which elements
// get a controller, where hairlines go, how tall the column is, and which
// taps turn pages.
#include "tests/ui_topic/TopicScreenFixture.h"
#include "core/calc/SpacerField.h"
#include "ui/base/RichTextView.h"
#include "ui/topic/EntryFieldController.h"
#include "ui/base/FittingLabel.h"
#include "ui/topic/LookupFieldController.h"
#include "ui/topic/TextFieldController.h"
#include "ui/topic/ValueRow.h"

#include <QScrollArea>

#include <gtest/gtest.h>

namespace fb::test {
namespace {

// Fields are added through the helpers before show() builds the area. separated treats a field
// without a controller as having no hairline.
struct CalcViewTest : TopicScreenFixture, ::testing::Test {
    void entry(const std::string& id, const std::string& label)
    {
        // Every entry shares the unit type, default units and default value 12, so entries differ
        // only by id and label.
        field({{"fieldId", id}, {"fieldType", "entry"}, {"label", label}, {"unitTypeId", "2"},
               {"defaultUnitsId", "1"}, {"defaultValue", "12"}});
    }
    void heading(const std::string& id, const std::string& label)
    {
        field({{"fieldId", id}, {"fieldType", "spacer"}, {"label", label}});
    }
    bool separated(const std::string& fieldId) const
    {
        FieldController* c = controller(fieldId);
        return c && c->showsSeparator();
    }
};

TEST_F(CalcViewTest, ALeadingHeadingLosesItsSpaceAndAnEmptyOneIsSkipped)
{
    heading("top", "Inputs");
    heading("gap", "");
    entry("width", "Width");
    show();
    auto* spacer = dynamic_cast<SpacerField*>(area().topic()->fieldForId("top"));
    ASSERT_NE(spacer, nullptr);
    // spaceSize is read from the topic's own field object, where the leading heading's space is
    // expected to be "0".
    EXPECT_EQ(spacer->spaceSize, "0");
    EXPECT_NE(controller("top"), nullptr);
    EXPECT_EQ(controller("gap"), nullptr);
    // The empty heading is missing from the count as well as from the controller lookup.
    EXPECT_EQ(area().fieldControllers().size(), 3u) << "title, heading, entry";
}

TEST_F(CalcViewTest, HairlinesSeparateFieldsButNotPassagesOrHeadings)
{
    entry("a", "First");
    entry("b", "Second");
    passage("p1", "One passage.");
    passage("p2", "Another passage.");
    heading("h", "Results");
    entry("c", "Third");
    show();
    // Each case pairs a field with whether a hairline sits above it: none after the title, one
    // between fields, one for a passage after a field, none between two passages, none after a
    // heading.
    const std::vector<std::pair<std::string, bool>> cases = {
        {"a", false}, // under the title
        {"b", true},  {"p1", true},
        {"p2", false}, // two passages in a row
        {"c", false},  // under a heading
    };
    for (const auto& [id, expected] : cases)
        EXPECT_EQ(separated(id), expected) << id;
    auto* row = named<ValueRow>("field:b");
    ASSERT_NE(row, nullptr);
    // isVisibleTo checks the separator against its row, whether or not the window itself is shown.
    EXPECT_TRUE(row->separator()->isVisibleTo(row));
    EXPECT_FALSE(named<ValueRow>("field:a")->separator()->isVisibleTo(row));
}

TEST_F(CalcViewTest, AShortColumnIsStillTallerThanTheScreen)
{
    entry("a", "First");
    show();
    // A single entry makes a short column, so its height is the screen height plus 20.
    EXPECT_EQ(area().column()->height(), screen->height() + 20) << "so that it can be dragged";
}

TEST_F(CalcViewTest, ALongColumnEndsTenPointsBelowItsLastRow)
{
    std::string words;
    // Four hundred words make the passage far longer than the screen, so the column height follows
    // the content.
    for (int i = 0; i < 400; ++i)
        words += "word" + std::to_string(i) + " ";
    passage("long", words);
    show();
    const auto& controllers = area().fieldControllers();
    QWidget* last = controllers.back()->view();
    ASSERT_NE(last, nullptr);
    EXPECT_GT(last->geometry().bottom(), screen->height());
    // QRect::bottom() is one pixel above the row's lower edge, so +1 reaches the edge and +10 is
    // the margin. The tolerance of 1 allows for rounding.
    EXPECT_NEAR(area().column()->height(), last->geometry().bottom() + 1 + 10, 1.0);
}

TEST_F(CalcViewTest, EdgeTapsTurnPagesUnlessAFieldIsActive)
{
    entry("a", "First");
    show();
    const int mid = area().height() / 2;
    auto* entryController = controller("a");
    // With a field active, a tap 40 points from the left edge only ends the editing and turns no
    // page.
    area().requestActivate(entryController);
    ASSERT_EQ(area().activeField(), entryController);
    area().handleTap(areaPoint(40, mid));
    EXPECT_EQ(area().activeFieldIndex(), CalcViewController::kNoField);
    EXPECT_TRUE(flow.turns.empty()) << "the tap only deactivates";

    // Once nothing is active, a tap in the middle still turns nothing. The same left-edge tap then
    // turns to the previous topic "s" after events settle.
    area().handleTap(areaPoint(area().width() / 2, mid));
    EXPECT_TRUE(flow.turns.empty()) << "the middle turns nothing";
    area().handleTap(areaPoint(40, mid));
    settle();
    EXPECT_EQ(flow.turns, std::vector<std::string>{"prev:s"});
    EXPECT_EQ(topicId(), "s");
}

TEST_F(CalcViewTest, AnImageTapTurnsLateSoThatADoubleTapCanZoomInstead)
{
    picture("wide.png", 360, 300);
    passage("pic", "<img@wide.png>");
    show();
    screen->grab(); // pictures are placed when drawn
    auto* text = dynamic_cast<TextFieldController*>(controller("pic"));
    ASSERT_NE(text, nullptr);
    const QRect image = text->textView()->rect();
    const QPoint edge = text->textView()->mapToGlobal(QPoint(30, image.height() / 2));
    // A point 30 in from the picture's left must hit the image and also lie within 50 of the
    // area's left. That makes one tap both an edge tap and an image tap.
    ASSERT_TRUE(area().imageAtGesture(edge));
    ASSERT_LT(area().mapFromGlobal(edge).x(), 50);

    // A tap on the image only schedules the turn. The double tap cancels it and zooms the picture
    // instead, so 400 ms later no turn has happened.
    area().handleTap(edge);
    EXPECT_TRUE(area().pageTurnPending());
    area().handleDoubleTap(edge, false);
    EXPECT_FALSE(area().pageTurnPending());
    QTest::qWait(400);
    EXPECT_TRUE(flow.turns.empty());
    ASSERT_EQ(flow.zoomed.size(), 1u);
    EXPECT_NE(flow.zoomed[0].find("wide.png"), std::string::npos);

    // A lone tap on the image still turns the page, but only once the delay has passed.
    area().handleTap(edge);
    QTest::qWait(150);
    EXPECT_TRUE(flow.turns.empty()) << "not before 0.3 s";
    settle();
    EXPECT_EQ(flow.turns, std::vector<std::string>{"prev:s"});
}

TEST_F(CalcViewTest, QuickLongHorizontalDragsAndDoubleTapsNearEdgesTurnPages)
{
    entry("a", "First");
    show();
    // Presses, optionally holds, moves in a single step and releases on the calculator area's
    // viewport.
    auto drag = [this](QPoint from, QPoint to, int holdMs) {
        QWidget* viewport = area().calcArea()->viewport();
        QTest::mousePress(viewport, Qt::LeftButton, {}, from);
        if (holdMs)
            QTest::qWait(holdMs);
        QTest::mouseMove(viewport, to);
        QTest::mouseRelease(viewport, Qt::LeftButton, {}, to);
        settle();
    };
    // These drags cover 30, 100 (held 600 ms), 60 and 100 points. The slow and the short drags
    // turn nothing, the quick 60-point leftward drag goes to the next topic "u", and the quick
    // 100-point rightward drag goes to the previous topic "t".
    drag({250, 300}, {220, 300}, 0); // 30 points: too short
    drag({250, 300}, {150, 300}, 600); // too slow
    EXPECT_TRUE(flow.turns.empty());
    drag({250, 300}, {190, 300}, 0);
    EXPECT_EQ(flow.turns, std::vector<std::string>{"next:u"});
    drag({150, 300}, {250, 300}, 0);
    EXPECT_EQ(flow.turns.back(), "prev:t");

    // 60 points in: no edge for a tap, but within the left fifth for a double tap.
    ASSERT_LT(60, area().width() / 5);
    // The double tap 60 points in turns back to "s" once. The turn count is then three.
    QTest::mouseDClick(area().calcArea()->viewport(), Qt::LeftButton, {}, {60, 300});
    settle();
    EXPECT_EQ(flow.turns.back(), "prev:s");
    EXPECT_EQ(flow.turns.size(), 3u);
}

TEST_F(CalcViewTest, ATitleShowsWhatLooksLikeMarkupAsText)
{
    // Topic "x" is added to the chapter after "u", so its title can be shown in this chapter.
    content.chapter("c", {"s", "t", "u", "x"});
    content.topic("x", "c", "calc", "Plan <br>B <b>bold</b>");
    show("x");
    auto* title = named<RichTextView>("titleText");
    ASSERT_NE(title, nullptr);
    // Each "<" of the title comes back as U+2039, so no tag takes effect and the words stay as
    // typed.
    EXPECT_EQ(title->plainText(), QString::fromUtf8("Plan \u2039br>B \u2039b>bold\u2039/b>"));
}

TEST_F(CalcViewTest, RowsReadAsTheirLabelAndValue)
{
    entry("width", "Board <b>width</b>");
    // Each line of valueRanges reads low|high|text. The equation copies width, whose default of 12
    // falls in 0–20, so the lookup shows "Narrow board" with its markup stripped.
    field({{"fieldId", "note"}, {"fieldType", "lookup"}, {"label", "Grade"}, {"unitTypeId", "3"},
           {"equation", "[[width]]"}, {"oldStyle", "NO"}, {"valueRanges", "0|20|<b>Narrow</b> board\n20|100|Wide"}});
    show();
    auto* row = named<ValueRow>("field:width");
    ASSERT_NE(row, nullptr);
    // The label's markup is stripped from the accessible name, and the default 12 is read with its
    // units.
    EXPECT_EQ(row->accessibleName(), "Board width");
    EXPECT_EQ(row->accessibleValue(), "12 ft");
    EXPECT_EQ(row->valueField()->cursor().shape(), Qt::PointingHandCursor) << "the value is tappable";

    // A lookup without a box is a passage of its markup, as tall as its text.
    auto* lookup = dynamic_cast<LookupFieldController*>(controller("note"));
    ASSERT_NE(lookup, nullptr);
    ASSERT_NE(lookup->textView(), nullptr);
    auto* lookupRow = named<FieldRow>("field:note");
    EXPECT_EQ(lookupRow->accessibleValue(), "Narrow board");
    // The lookup row is at least as tall as the laid-out text of its passage.
    EXPECT_GE(lookupRow->height(), int(lookup->textView()->preview().textHeight()));
}

} // namespace
} // namespace fb::test
