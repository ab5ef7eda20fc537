/*
 * Tests the navigation panel and the three lists that grow out of it: the chapter list, the topic
 * list of one chapter and the favourites list. Each test builds its own ShellScreen, calls start,
 * opens what it needs and calls settle so that slides have ended before anything is checked.
 * rowTitles and tapRow work only on section 0 of a TableView: one reads the accessible names of
 * the visible rows, the other clicks the centre of a row. The Favourites fixture writes a state
 * plist holding a favourites array before start, so the list opens on those ids. It then reads the
 * same file back to see what the controller saved.
 */
#include "core/library/Library.h"
#include "tests/support/Contrast.h"
#include "tests/ui_shell/ShellScreen.h"
#include "ui/base/FittingLabel.h"
#include "ui/base/StretchableListCell.h"
#include "ui/shell/FavoritesListController.h"
#include "ui/shell/NavListController.h"
#include "ui/shell/TopicListController.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QToolButton>

namespace fb {
namespace {

using test::ShellScreen;
using Strings = std::vector<std::string>;

// Only rows reported as visible are read, so a test that compares a whole list relies on every row
// fitting in the table's viewport.
QStringList rowTitles(TableView* table)
{
    QStringList titles;
    for (IndexPath path : table->indexPathsForVisibleRows())
        titles.append(table->cellForRow(path)->accessibleName());
    return titles;
}

// The centre of rectForRow is passed unchanged as a viewport position, and only rows of section 0
// can be reached.
void tapRow(TableView* table, int row)
{
    const QPoint centre = table->rectForRow({0, row}).center();
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, centre);
}

TEST(NavPanel, ListsTheChaptersOfTheFirstBookThatHaveRecords)
{
    ShellScreen s;
    s.start();
    s.root->showNav();
    s.settle();
    NavListController* nav = s.root->navController();
    // The book lists five chapter ids, but c9 has no record in the content, so it is left out of
    // chapterIds.
    EXPECT_EQ(nav->chapterIds(), (Strings{"c1", "c2", "c3", "c4"})) << "c9 has no record";
    // Five rows for four chapters: "Tools" is a heading row made from c3's section, and it sits
    // directly above "Layout", the chapter it holds.
    EXPECT_EQ(rowTitles(nav->navTable()), (QStringList{"Concrete", "Framing", "Tools", "Layout", "Empty"}))
        << "the chapters of a section come under its heading";
    // The first chapter row starts 30 pixels down, below the heading, and is 35 high. The table is
    // 239 wide, against the panel's 240.
    EXPECT_EQ(nav->navTable()->rectForRow({0, 0}), QRect(0, 30, 239, 35)) << "under the LIBRARY heading";
    auto* heading = static_cast<StretchableListCell*>(nav->navTable()->cellForRow({0, 2}));
    // Heading rows are 30 high against 35 for chapter rows. The label shows the section
    // upper-cased, while the accessible name read by rowTitles keeps "Tools".
    EXPECT_EQ(nav->navTable()->rectForRow({0, 2}).height(), 30);
    EXPECT_EQ(heading->titleLabel()->text(), "TOOLS");
    auto* layout = static_cast<StretchableListCell*>(nav->navTable()->cellForRow({0, 3}));
    EXPECT_EQ(layout->titleLabel()->x(), 25) << "a chapter in a section is indented";

    // Row 2 is the "TOOLS" heading. Tapping it must open no overlay and leave the panel open.
    tapRow(nav->navTable(), 2);
    s.settle();
    EXPECT_EQ(s.root->overlayController(), nullptr) << "a heading is no chapter to open";
    EXPECT_TRUE(s.root->navDisplayed());
}

TEST(NavPanel, ToolIconsStandOutFromTheHeaderAndDisabledOnesLookDisabled)
{
    // Six dark ring icons are saved under the resource names the header loads, before start, so
    // that the header draws these icons instead of any others.
    ShellScreen s;
    // Dark line icons, as a library may well draw them.
    for (const char* name : {"Icon-Favorite-Text.png", "Icon-Tour.png", "Icon-Settings-Text.png", "Icon-Tape-Text.png",
                             "Icon-Calc.png", "Icon-Map.png"}) {
        QImage icon(48, 48, QImage::Format_ARGB32);
        icon.fill(Qt::transparent);
        QPainter painter(&icon);
        painter.setPen(QPen(QColor(0x2B, 0x2B, 0x2B), 6));
        painter.drawEllipse(8, 8, 32, 32);
        painter.end();
        // If saving fails the header could draw other images, so the test stops here rather than
        // measure the wrong thing.
        ASSERT_TRUE(icon.save(QString::fromStdString(s.resources.file(name))));
    }
    s.start();
    s.root->showNav();
    s.settle();
    NavListController* nav = s.root->navController();
    // The grab renders the header together with its child buttons, so the button icons are
    // included in the image.
    const QImage header = nav->headerView()->grab().toImage();
    // The top-left pixel is taken as the header's ground, which needs that corner to be free of
    // any button.
    const QColor ground = header.pixelColor(0, 0);
    ASSERT_LT(test::relativeLuminance(ground), 0.05) << "a dark header";
    int enabled = 0, disabled = 0;
    for (QToolButton* tool : nav->headerView()->findChildren<QToolButton*>()) {
        SCOPED_TRACE(tool->objectName().toStdString());
        // Contrast is measured over each button's geometry. Enabled icons need at least 4.5, while
        // disabled ones must fall between 1.5 and 3.0 so they look dimmed but can still be seen.
        const double contrast = test::strongestContrast(header, tool->geometry(), ground);
        if (tool->isEnabled()) {
            ++enabled;
            EXPECT_GE(contrast, 4.5) << "an icon to choose a tool by";
        } else {
            ++disabled;
            EXPECT_LT(contrast, 3.0) << "dimmed while the tool cannot be chosen";
            EXPECT_GT(contrast, 1.5) << "yet still there";
        }
    }
    EXPECT_GT(enabled, 0);
    // Tools with no registered screen are disabled, so the default screen yields both kinds of
    // button.
    EXPECT_GT(disabled, 0) << "the test screen leaves some tools out";
}

TEST(NavPanel, ChoosingAChapterOverlaysItsTopicsAndAnEmptyChapterDoesNothing)
{
    ShellScreen s;
    s.start();
    s.root->showNav();
    s.settle();
    TableView* chapters = s.root->navController()->navTable();
    // Row 4 is chapter c4, which has no topics. It opens nothing, yet the row is still deselected
    // afterwards.
    tapRow(chapters, 4); // "Empty"
    s.settle();
    EXPECT_EQ(s.root->overlayController(), nullptr);
    EXPECT_TRUE(s.root->navDisplayed());
    EXPECT_EQ(chapters->indexPathForSelectedRow(), std::nullopt) << "deselected in any case";

    // Row 0 is c1. It closes the panel and opens the topic list overlay.
    tapRow(chapters, 0);
    s.settle();
    EXPECT_FALSE(s.root->navDisplayed());
    ASSERT_EQ(s.root->overlayName(), "topicList");
    auto* list = static_cast<TopicListController*>(s.root->overlayController());
    EXPECT_EQ(list->titleLabel()->text(), "Concrete");
    // The title is inset 60 on each side of the 375-wide overlay: x 60, width 375 - 120 = 255.
    EXPECT_EQ(list->titleLabel()->geometry(), QRect(60, 0, 375 - 120, 40));
    // Topic s1 is of kind "section", so it appears as the heading row "More" among the page
    // topics.
    EXPECT_EQ(rowTitles(list->topicsTable()), (QStringList{"Footings", "Walls", "More", "Roofs"}));
    TableView* topics = list->topicsTable();
    // Section rows are 30 high and topic rows 40 high.
    EXPECT_EQ(topics->rectForRow({0, 2}).height(), 30);
    EXPECT_EQ(topics->rectForRow({0, 3}).height(), 40);
    auto* section = static_cast<StretchableListCell*>(topics->cellForRow({0, 2}));
    EXPECT_EQ(section->titleLabel()->text(), "MORE");

    // Tapping the section row leaves the list open. Tapping row 3 ("Roofs") shows topic 3 and
    // closes the overlay without a settle.
    tapRow(topics, 2); // the section row
    s.settle();
    EXPECT_EQ(s.root->overlayName(), "topicList");
    tapRow(topics, 3);
    s.settle();
    EXPECT_EQ(s.root->overlayName(), std::nullopt);
    EXPECT_EQ(s.root->currentTopicId, "3");
    // The recorded history entry ends in the chapter and topic shown.
    EXPECT_EQ(s.root->library()->history->strings().back(), "0:1:c1:3");
}

TEST(NavPanel, ClosingATopicListReturnsToTheOpenPanel)
{
    ShellScreen s;
    s.start();
    // showChapter opens c2's topic list directly, without the panel having been opened first.
    s.root->showChapter("c2");
    s.settle();
    auto* list = static_cast<TopicListController*>(s.root->overlayController());
    QTest::mouseClick(list->doneButton(), Qt::LeftButton);
    EXPECT_EQ(s.root->overlayController(), nullptr);
    EXPECT_TRUE(s.root->navDisplayed());
    // Done returns to the open panel, so the content is pushed right by the panel's 240 pixels.
    EXPECT_EQ(s.root->contentArea()->x(), 240);
    // The start topic stays current, because closing the list chooses nothing.
    EXPECT_EQ(s.root->currentTopicId, "1") << "not to another topic";
}

TEST(NavPanel, LoadingTheSameChapterAgainKeepsTheList)
{
    ShellScreen s;
    s.start();
    // The controller is built directly rather than through the root, and resize gives its table a
    // size to lay rows out in.
    TopicListController list(s.root->library(), s.root.get());
    list.resize(375, 600);
    list.loadTopicsForChapter("c1");
    list.topicsTable()->verticalScrollBar()->setValue(10);
    const Chapter* chapter = list.chapter();
    // Loading the chapter already shown keeps the same Chapter object and skips the rebuild.
    list.loadTopicsForChapter("c1");
    EXPECT_EQ(list.chapter(), chapter);
    // A different chapter replaces the topic ids and puts the scroll position back to 0.
    list.loadTopicsForChapter("c2");
    EXPECT_EQ(list.topicIds(), Strings{"4"});
    EXPECT_EQ(list.topicsTable()->verticalScrollBar()->value(), 0);
}

struct Favourites : ::testing::Test {
    ShellScreen s;

    // Each test may call open only once, since it writes the state and then starts the screen. The
    // saved version "42" equals the environment's buildVersion.
    FavoritesListController* open(std::initializer_list<const char*> stored)
    {
        auto state = PlistDict::make();
        state->set("version", std::string("42"));
        auto favorites = PlistArray::make();
        for (const char* id : stored)
            favorites->append(std::string(id));
        state->set("favorites", favorites);
        s.writeState(state);
        s.start();
        s.root->showFavorites();
        s.settle();
        return static_cast<FavoritesListController*>(s.root->overlayController());
    }
    // Reads the plist back from disk, so the checks see what was written to the file and not what
    // is held in memory. The favorites key must exist, or getArray would give nothing to read.
    Strings saved() const { return s.readState()->getArray("favorites")->strings(); }
};

TEST_F(Favourites, RowsShowTitleAndChapterWithItsSection)
{
    // Topic 5 is in c3, which has a section, so its chapter label joins section and title. Topic
    // 4's chapter c2 has no section, so the label shows the title alone.
    FavoritesListController* list = open({"5", "4"});
    auto* first = static_cast<StretchableListCell*>(list->topicsTable()->cellForRow({0, 0}));
    EXPECT_EQ(first->titleLabel()->text(), "Angles");
    EXPECT_EQ(first->chapterLabel()->text(), "Tools - Layout");
    auto* second = static_cast<StretchableListCell*>(list->topicsTable()->cellForRow({0, 1}));
    EXPECT_EQ(second->chapterLabel()->text(), "Framing");
    EXPECT_EQ(list->titleLabel()->text(), "Favorites");
}

TEST_F(Favourites, EditTogglesDeletingLastLeavesAnEmptySavedList)
{
    FavoritesListController* list = open({"2"});
    QTest::mouseClick(list->editButton(), Qt::LeftButton);
    EXPECT_EQ(list->editButton()->text(), "Done");
    EXPECT_TRUE(list->topicsTable()->isEditing());
    auto* remove = list->topicsTable()->cellForRow({0, 0})->findChild<QPushButton*>("deleteButton");
    // The delete button exists only while the table is in editing mode, and must also be visible
    // there.
    ASSERT_TRUE(remove && remove->isVisible());
    QTest::mouseClick(remove, Qt::LeftButton);
    // processEvents lets the removal, which happens after the click has been handled, take effect
    // before the checks.
    QCoreApplication::processEvents();
    EXPECT_TRUE(list->topicIds().empty());
    EXPECT_TRUE(list->topicsTable()->indexPathsForVisibleRows().empty());
    // Deleting the last favourite saves an empty array rather than dropping the key.
    EXPECT_EQ(saved(), Strings{});
    QTest::mouseClick(list->editButton(), Qt::LeftButton);
    EXPECT_EQ(list->editButton()->text(), "Edit");
}

TEST_F(Favourites, MovingRowZeroToTwoIsSavedAtOnce)
{
    FavoritesListController* list = open({"1", "2", "3"});
    list->toggleEdit();
    TableCell* cell = list->topicsTable()->cellForRow({0, 0});
    auto* handle = cell->findChild<QLabel*>("moveHandle");
    ASSERT_TRUE(handle);
    const QPoint grip = handle->geometry().center();
    QTest::mousePress(cell, Qt::LeftButton, {}, grip);
    // Dragging the handle 85 pixels down moves row 0 past two rows, to index 2.
    QTest::mouseMove(cell, grip + QPoint(0, 85));
    QTest::mouseRelease(cell, Qt::LeftButton, {}, grip + QPoint(0, 85));
    // The new order is in the file as soon as the mouse is released, with no further step to save
    // it.
    EXPECT_EQ(saved(), (Strings{"2", "3", "1"}));
    EXPECT_EQ(list->topicIds(), (Strings{"2", "3", "1"}));
    EXPECT_EQ(rowTitles(list->topicsTable()), (QStringList{"Walls", "Roofs", "Footings"}));
}

TEST_F(Favourites, EditsActOnTheRowsShownWhenStoredIdsAreGone)
{
    FavoritesListController* list = open({"gone", "1", "old", "2", "3"});
    // "gone" and "old" match no topic, so only the three known ids become rows.
    ASSERT_EQ(list->topicIds(), (Strings{"1", "2", "3"}));
    list->toggleEdit();
    // Row 0 ("1") below row 2 ("3").
    TableCell* cell = list->topicsTable()->cellForRow({0, 0});
    const QPoint grip = cell->findChild<QLabel*>("moveHandle")->geometry().center();
    QTest::mousePress(cell, Qt::LeftButton, {}, grip);
    QTest::mouseMove(cell, grip + QPoint(0, 85));
    QTest::mouseRelease(cell, Qt::LeftButton, {}, grip + QPoint(0, 85));
    // The drag moves the rows as shown. The unknown ids in storage do not shift the indexes.
    EXPECT_EQ(list->topicIds(), (Strings{"2", "3", "1"}));

    // Deleting row 1 ("3") removes that topic and the list shows the rest.
    auto* remove = list->topicsTable()->cellForRow({0, 1})->findChild<QPushButton*>("deleteButton");
    QTest::mouseClick(remove, Qt::LeftButton);
    QCoreApplication::processEvents();
    EXPECT_EQ(list->topicIds(), (Strings{"2", "1"}));
    EXPECT_EQ(rowTitles(list->topicsTable()), (QStringList{"Walls", "Footings"}));
    // Storage may still hold the unknown ids, so only the count of "3" and "2" is checked, not the
    // whole array.
    const Strings stored = saved();
    EXPECT_EQ(std::count(stored.begin(), stored.end(), "3"), 0);
    EXPECT_EQ(std::count(stored.begin(), stored.end(), "2"), 1);
}

TEST_F(Favourites, ChoosingARowShowsTheTopicAndCloseSlidesTheListOut)
{
    FavoritesListController* list = open({"4"});
    // Choosing a favourite shows that topic and removes the overlay.
    tapRow(list->topicsTable(), 0);
    s.settle();
    EXPECT_EQ(s.root->currentTopicId, "4");
    EXPECT_EQ(s.root->overlayController(), nullptr);

    // The comma expression first opens the favourites again, then reads back the new overlay.
    list = static_cast<FavoritesListController*>((s.root->showFavorites(), s.root->overlayController()));
    s.settle();
    QTest::mouseClick(list->doneButton(), Qt::LeftButton);
    EXPECT_EQ(s.root->overlayController(), nullptr);
    // Favourites were opened without the panel, so Done does not reopen the panel.
    EXPECT_FALSE(s.root->navDisplayed());
}

} // namespace
} // namespace fb
