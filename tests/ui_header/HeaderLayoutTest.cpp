// The header's frames at phone and tablet widths, its compact rules, its
// collapse while the topic scrolls and the completion panel's room above
// the keyboard.
#include "tests/ui_header/HeaderFixture.h"
#include "ui/base/UiFonts.h"

#include <QPushButton>
#include <QToolButton>

#include <algorithm>
#include <vector>

namespace fb::test {
namespace {

using HeaderLayout = HeaderFixture;

struct WidthCase {
    int width;
    bool compact;
};

class HeaderWidths : public HeaderFixture, public testing::WithParamInterface<WidthCase> {};

TEST_P(HeaderWidths, FramesOfTheBarAndItsPanels)
{
    const auto [w, compact] = GetParam();
    openScreen(w, 667);
    EXPECT_EQ(header->compact(), compact);
    EXPECT_EQ(header->geometry(), QRect(0, 0, w, 40));
    EXPECT_EQ(frame(header->controlsArea()), QRect(0, 0, w, 40));
    EXPECT_EQ(frame(header->navButton()), QRect(0, 0, 40, 40));
    EXPECT_EQ(frame(header->backButton()), QRect(40, 0, 40, 40));
    EXPECT_EQ(frame(header->tapeButton()), QRect(w - 120, 0, 40, 40));
    EXPECT_EQ(frame(header->favoritesButton()), QRect(w - 80, 0, 40, 40));
    EXPECT_EQ(frame(header->shareButton()), QRect(w - 40, 0, 40, 40));
    const int fieldWidth = compact ? w - 80 : w - 200;
    EXPECT_EQ(frame(field()), QRect(80, 0, fieldWidth, 40));
    // A calculator topic: the three buttons show only beside a narrower field.
    for (QWidget* button : std::vector<QWidget*>{header->tapeButton(), header->favoritesButton(), header->shareButton()})
        EXPECT_EQ(button->isVisible(), !compact) << button->objectName().toStdString();
    EXPECT_TRUE(header->navButton()->isVisible());
    EXPECT_FALSE(header->doneButton()->isVisible());

    // Editing: the header covers the screen, the completions hang under the field.
    type("t");
    EXPECT_TRUE(header->searching());
    EXPECT_EQ(header->geometry(), QRect(0, 0, w, 667));
    EXPECT_TRUE(header->autocompleteView()->isVisible());
    EXPECT_EQ(frame(header->autocompleteView()), QRect(90, 35, fieldWidth - 25, 202));
    EXPECT_EQ(frame(header->autocompleteTable()), QRect(1, 1, fieldWidth - 27, 200));
    EXPECT_EQ(frame(header->autocompleteButton()), QRect(0, 40, w, 627));
    EXPECT_TRUE(header->autocompleteButton()->isVisible());

    // Results: the done button replaces the buttons and the panel slides in under the bar.
    QTest::keyClick(field(), Qt::Key_Return);
    waitForSlide();
    EXPECT_TRUE(header->showingResults());
    EXPECT_EQ(frame(header->searchView()), QRect(0, 40, w, 627));
    // The results take the width, or a readable measure centred on wide screens.
    const int measure = int(readableMeasure(systemFont(15)));
    ASSERT_LT(measure, 1024) << "about seventy characters";
    const int rows = std::min(w, measure);
    EXPECT_EQ(frame(header->searchTable()), QRect((w - rows) / 2, 0, rows, 627));
    EXPECT_EQ(frame(header->doneButton()), QRect(0, 0, 60, 40));
    EXPECT_TRUE(header->doneButton()->isVisible());
    for (QWidget* button : std::vector<QWidget*>{header->navButton(), header->backButton(), header->tapeButton(),
                                                 header->favoritesButton(), header->shareButton()})
        EXPECT_FALSE(button->isVisible()) << button->objectName().toStdString();

    QTest::mouseClick(header->doneButton(), Qt::LeftButton);
    waitForSlide();
    EXPECT_FALSE(header->searchView()->isVisible());
    EXPECT_EQ(header->geometry(), QRect(0, 0, w, 40));
    for (QWidget* button : std::vector<QWidget*>{header->tapeButton(), header->favoritesButton(), header->shareButton()})
        EXPECT_EQ(button->isVisible(), !compact) << button->objectName().toStdString();
}

INSTANTIATE_TEST_SUITE_P(PhonesAndTablets, HeaderWidths,
                         testing::Values(WidthCase{320, true}, WidthCase{375, true}, WidthCase{414, false},
                                         WidthCase{768, false}, WidthCase{1024, false},
                                         WidthCase{1280, false}),
                         [](const auto& info) { return std::to_string(info.param.width); });

TEST_F(HeaderLayout, WideningTheScreenShowsTheButtonsAndNarrowingHidesThem)
{
    openScreen(400, 667);
    EXPECT_TRUE(header->compact());
    EXPECT_FALSE(header->shareButton()->isVisible());
    screen->resize(401, 667);
    header->resetSize();
    EXPECT_FALSE(header->compact());
    EXPECT_TRUE(header->shareButton()->isVisible());
    EXPECT_EQ(frame(field()), QRect(80, 0, 201, 40));
}

TEST_F(HeaderLayout, AContentTopicNeverShowsTheTapeButton)
{
    openScreen(768, 667, "2");
    EXPECT_FALSE(header->tapeButton()->isVisible());
    EXPECT_TRUE(header->favoritesButton()->isVisible());
    type("torque");
    QTest::keyClick(field(), Qt::Key_Return);
    waitForSlide();
    EXPECT_FALSE(header->tapeButton()->isVisible());
    QTest::mouseClick(header->doneButton(), Qt::LeftButton);
    waitForSlide();
    EXPECT_FALSE(header->tapeButton()->isVisible());
    header->shrinkBy(-50);
    header->minimize(false);
    header->resetSize();
    EXPECT_FALSE(header->tapeButton()->isVisible());
    EXPECT_TRUE(header->shareButton()->isVisible());

    // A calculator shown afterwards brings it back, another page hides it again.
    screen->showTopicId("3");
    EXPECT_TRUE(header->tapeButton()->isVisible());
    screen->showTopicId("4");
    EXPECT_FALSE(header->tapeButton()->isVisible());
}

TEST_F(HeaderLayout, ScrollingShrinksTheBarThenCollapsesItUntilRestored)
{
    openScreen(375, 667);
    header->shrinkBy(-25);
    EXPECT_EQ(header->height(), 15);
    EXPECT_FALSE(header->minimal());
    // The controls slide up with the bar's foot.
    EXPECT_EQ(frame(header->controlsArea()), QRect(0, 0, 375, 15));
    EXPECT_EQ(frame(field()), QRect(80, -25, 295, 40));
    EXPECT_EQ(frame(header->navButton()), QRect(0, -25, 40, 40));

    header->shrinkBy(10); // scrolled back past the start: nothing changes
    EXPECT_EQ(header->height(), 15);

    header->shrinkBy(-40);
    EXPECT_EQ(header->height(), 0);
    EXPECT_TRUE(header->minimal());
    header->shrinkBy(-5);
    header->resetSize();
    EXPECT_EQ(header->height(), 0);
    EXPECT_TRUE(header->minimal());

    header->minimize(false);
    EXPECT_EQ(header->height(), 40);
    EXPECT_FALSE(header->minimal());
    EXPECT_EQ(frame(field()), QRect(80, 0, 295, 40));
}

TEST_F(HeaderLayout, WhileScrollingSizeResetsAreIgnored)
{
    openScreen(375, 667);
    header->setScrolling(true);
    header->shrinkBy(-25);
    header->resetSize();
    EXPECT_EQ(header->height(), 15);
    header->setScrolling(false);
    header->resetSize();
    EXPECT_EQ(header->height(), 40);
}

TEST_F(HeaderLayout, TheCompletionPanelEndsAtTheKeyboardsTop)
{
    openScreen(375, 400);
    type("t");
    ASSERT_TRUE(header->autocompleteView()->isVisible());
    // Room for the whole panel: it keeps its height.
    header->keyboardShown(100);
    EXPECT_EQ(frame(header->autocompleteView()), QRect(90, 35, 270, 202));
    // Little room: the panel's foot is the keyboard's top edge.
    header->keyboardShown(250);
    EXPECT_EQ(frame(header->autocompleteView()).bottom() + 1, 400 - 250);
    EXPECT_EQ(frame(header->autocompleteView()).height(), 115);
    EXPECT_EQ(frame(header->autocompleteTable()), QRect(1, 1, 268, 113));
    // No room at all: an empty panel, never a negative one.
    header->keyboardShown(390);
    EXPECT_EQ(frame(header->autocompleteView()).height(), 0);
}

} // namespace
} // namespace fb::test
