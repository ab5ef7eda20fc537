/*
 * Drives the tape list overlay through TapeScreen. The stored state holds two tapes: "100", named
 * Lumber and current, with the records Deck (W: 7) and Fence (W: 3), and "200", named Alpha, with
 * none. The front page shows the current tape's title row, then its records. The back page lists
 * every tape; the title row's tapes button flips to it, and waitForFlips lets the flip finish.
 * Tests check layout, renaming, deleting records and tapes, reopening a record's topic, adding and
 * choosing tapes, and sharing, both on screen and in the state file read back through readState.
 */
#include "core/calc/Field.h"
#include "core/calc/Topic.h"
#include "tests/ui_tapes/TapeScreen.h"
#include "ui/base/AlertView.h"
#include "ui/base/UiFonts.h"
#include "ui/topic/CalcController.h"
#include "ui/topic/CalcViewController.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>

#include <functional>

namespace fb {
namespace {

using test::TapeScreen;

// Null when the row has no cell or when the cell has no delete button, as for the title row.
QPushButton* deleteButtonOf(TableView* table, int row)
{
    TableCell* cell = table->cellForRow({0, row});
    return cell ? cell->findChild<QPushButton*>("deleteButton") : nullptr;
}

// Swipes the row left with the same 80-pixel gesture used in the table tests, presses the delete
// button it reveals, and waits for the flips to finish.
void swipeRow(TapeScreen& s, TableView* table, int row)
{
    TableCell* cell = table->cellForRow({0, row});
    ASSERT_NE(cell, nullptr);
    QTest::mousePress(cell, Qt::LeftButton, {}, QPoint(200, 20));
    QTest::mouseMove(cell, QPoint(120, 22));
    QTest::mouseRelease(cell, Qt::LeftButton, {}, QPoint(120, 22));
    QPushButton* button = cell->findChild<QPushButton*>("deleteButton");
    ASSERT_TRUE(button && button->isVisible());
    QTest::mouseClick(button, Qt::LeftButton);
    s.waitForFlips();
}

std::vector<std::string> storedTapeIds(const TapeScreen& s)
{
    // Yields no ids when the state file cannot be read or holds no tapes dictionary.
    DictRef state = s.readState();
    DictRef tapes = state ? state->getDict("tapes") : nullptr;
    return tapes ? tapes->keys() : std::vector<std::string>{};
}

TEST(TapeList, FramesAndRowsOfTheCurrentTapeAtEveryWidth)
{
    for (int width : {320, 375, 414, 768, 1024}) {
        SCOPED_TRACE(width);
        TapeScreen s;
        TapeListController& list = s.open(width, 700);
        EXPECT_EQ(s.root->overlayName(), "tapes");
        EXPECT_EQ(list.geometry(), QRect(0, 0, width, 700));
        // The header frames follow the width: at 375 the title spans 50 to 325, and the edit and
        // share buttons sit at x 295 and 335.
        EXPECT_EQ(list.doneButton()->geometry(), QRect(0, 0, 60, 40));
        EXPECT_EQ(list.titleLabel()->geometry(), QRect(50, 0, width - 100, 40));
        EXPECT_EQ(list.editButton()->geometry(), QRect(width - 80, 0, 40, 40));
        EXPECT_EQ(list.shareButton()->geometry(), QRect(width - 40, 0, 40, 40));
        // The rows take the width, or a readable measure centred on wide screens.
        const int rows = std::min(width, int(readableMeasure(systemFont(15))));
        // The table sits below the 40-pixel header, taking the remaining 660 of 700, and is
        // centred by splitting the leftover width: a 600-wide measure on 1024 gives x 212.
        EXPECT_EQ(list.tapeTable()->geometry(), QRect((width - rows) / 2, 40, rows, 660));
        EXPECT_EQ(list.tapesListTable()->geometry(), list.tapeTable()->geometry());
        EXPECT_TRUE(list.tapeView()->isVisible());
        EXPECT_FALSE(list.tapesListView()->isVisible()) << "the back page takes no keys";

        // The title row, then the records newest first.
        ASSERT_EQ(list.tapeTable()->numberOfRows(0), 3);
        // Three rows: the 46-pixel title row, then Deck, the newer record, then Fence.
        EXPECT_EQ(list.tapeTable()->rectForRow({0, 0}).height(), 46);
        TapeTitleCell* title = s.titleRow();
        ASSERT_NE(title, nullptr);
        EXPECT_EQ(title->titleLabel()->text(), "Lumber");
        EXPECT_FALSE(title->dateLabel()->text().isEmpty());
        EXPECT_FALSE(title->titleField()->isVisible());
        // The tapes button sits 65 pixels in from the content view's right edge and 3 below its
        // top.
        EXPECT_EQ(title->tapesButton()->geometry(), QRect(title->contentView()->width() - 65, 3, 60, 40));
        EXPECT_TRUE(TapeScreen::rowText(list.tapeTable(), 1).contains("Deck"));
        EXPECT_TRUE(TapeScreen::rowText(list.tapeTable(), 1).contains("W: 7"));
        EXPECT_TRUE(TapeScreen::rowText(list.tapeTable(), 2).contains("Fence"));
        EXPECT_TRUE(TapeScreen::rowText(list.tapeTable(), 2).contains("W: 3"));
        // A record row is as tall as its text.
        EXPECT_GT(list.tapeTable()->rectForRow({0, 1}).height(), 46);
    }
}

// However renaming ends, the name typed is the tape's, in memory and in the
// state file.
TEST(TapeList, RenamingKeepsTheTypedTitleHoweverEditingEnds)
{
    struct Case {
        const char* how;
        std::function<void(TapeScreen&)> end;
    };
    // Each case ends title editing a different way: the edit button, the tapes button, the close
    // button, Escape in the field, opening and closing the share menu, and switching to favorites.
    const Case cases[] = {
        {"Done", [](TapeScreen& s) { QTest::mouseClick(s.list().editButton(), Qt::LeftButton); }},
        {"Tapes button", [](TapeScreen& s) { QTest::mouseClick(s.titleRow()->tapesButton(), Qt::LeftButton); }},
        {"Close", [](TapeScreen& s) { QTest::mouseClick(s.list().doneButton(), Qt::LeftButton); }},
        {"Esc", [](TapeScreen& s) { QTest::keyClick(s.titleRow()->titleField(), Qt::Key_Escape); }},
        {"share",
         [](TapeScreen& s) {
             QTest::mouseClick(s.list().shareButton(), Qt::LeftButton);
             if (auto* menu = s.list().findChild<QMenu*>("shareMenu"))
                 menu->close();
         }},
        {"another screen", [](TapeScreen& s) { s.root->showFavorites(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        // A fresh screen per case, so each starts from the stored title Lumber.
        TapeScreen s;
        s.open();
        s.typeTitle("Shed");
        ASSERT_TRUE(s.list().editing());
        EXPECT_EQ(s.storedTitle("100"), "Lumber") << "nothing is stored while typing";
        c.end(s);
        s.waitForFlips();
        EXPECT_EQ(s.storedTitle("100"), "Shed");
        EXPECT_EQ(s.root->library()->currentTape()->title, "Shed");
    }
}

TEST(TapeList, DoneShowsTheNewNameOnBothPagesInTitleOrder)
{
    TapeScreen s;
    TapeListController& list = s.open();
    // Typing a title puts the list in editing, so the edit button reads Done and the title field
    // replaces the label.
    s.typeTitle("Aardvark");
    EXPECT_EQ(list.editButton()->text(), "Done");
    EXPECT_TRUE(s.titleRow()->titleField()->isVisible());
    EXPECT_FALSE(s.titleRow()->titleLabel()->isVisible());
    QTest::mouseClick(list.editButton(), Qt::LeftButton);
    EXPECT_EQ(list.editButton()->text(), "Edit");
    EXPECT_EQ(s.titleRow()->titleLabel()->text(), "Aardvark");
    EXPECT_TRUE(s.titleRow()->titleLabel()->isVisible());
    EXPECT_FALSE(s.titleRow()->titleField()->isVisible());

    // Aardvark sorts before Alpha, so after the rename the back page lists tape 100 first, where
    // before it listed 200 first.
    QTest::mouseClick(s.titleRow()->tapesButton(), Qt::LeftButton);
    s.waitForFlips();
    EXPECT_TRUE(list.tapesListView()->isVisible());
    EXPECT_FALSE(list.tapeView()->isVisible());
    EXPECT_EQ(list.tapeIds(), (std::vector<std::string>{"100", "200"}));
    EXPECT_TRUE(TapeScreen::rowText(list.tapesListTable(), 0).startsWith("✓ Aardvark"));
}

// A tape's name and a saved topic's title are plain text. The title row
// shows the name as typed; the formatted rows show "<" by its look-alike,
// so "<b>" neither turns the rest bold nor "<br>" empties the line.
TEST(TapeList, NamesAndTitlesWithAngleBracketsAreNotReadAsMarkup)
{
    for (const QString& name : {QStringLiteral("a<b>c"), QStringLiteral("<br>")}) {
        SCOPED_TRACE(name.toStdString());
        QString shown = name;
        // U+2039 replaces each '<' in the text expected from the formatted rows; the title label
        // is compared with the raw name instead.
        shown.replace('<', QChar(0x2039));
        TapeScreen s;
        auto tapes = PlistDict::make();
        tapes->set("100", test::tapeDict("100", "Lumber", {test::tapeRecord(name.toStdString() + "Deck", "7")}));
        auto state = PlistDict::make();
        state->set("tapes", tapes);
        state->set("currentTapeId", "100");
        s.writeState(state);
        TapeListController& list = s.open();
        EXPECT_TRUE(TapeScreen::rowText(list.tapeTable(), 1).startsWith(shown + "Deck\n"))
            << TapeScreen::rowText(list.tapeTable(), 1).toStdString();

        s.typeTitle(name);
        QTest::mouseClick(list.editButton(), Qt::LeftButton);
        // The state file keeps the name exactly as typed; only the formatted rows change '<'.
        EXPECT_EQ(s.storedTitle("100"), name.toStdString());
        QLabel* title = s.titleRow()->titleLabel();
        EXPECT_EQ(title->text(), name);
        EXPECT_EQ(title->textFormat(), Qt::PlainText);

        QTest::mouseClick(s.titleRow()->tapesButton(), Qt::LeftButton);
        s.waitForFlips();
        ASSERT_EQ(list.tapeIds(), std::vector<std::string>{"100"});
        // The back-page row reads: check mark, escaped name, then the count of the tape's one
        // record.
        EXPECT_TRUE(TapeScreen::rowText(list.tapesListTable(), 0).startsWith("✓ " + shown + "\n1 item\n"))
            << TapeScreen::rowText(list.tapesListTable(), 0).toStdString();
    }
}

TEST(TapeList, ATitleBeingTypedOutlivesReloadsAndResizes)
{
    TapeScreen s;
    TapeListController& list = s.open();
    s.typeTitle("Shed");
    // The resize lays the overlay out again; the field's text, visibility and focus must come
    // through it.
    s.root->resize(1024, 768);
    s.settle();
    ASSERT_NE(s.titleRow(), nullptr);
    EXPECT_EQ(s.titleRow()->titleField()->text(), "Shed");
    EXPECT_TRUE(s.titleRow()->titleField()->isVisible());
    EXPECT_TRUE(s.titleRow()->titleField()->hasFocus()) << "typing goes on";
    QTest::keyClicks(s.titleRow()->titleField(), "s");

    // Deleting a record reloads the list and saves the tape, with the
    // title it had.
    QPushButton* remove = deleteButtonOf(list.tapeTable(), 1);
    // Editing is already on from typing, so the record's delete button is out without pressing
    // Edit.
    ASSERT_TRUE(remove && remove->isVisible());
    QTest::mouseClick(remove, Qt::LeftButton);
    s.settle();
    EXPECT_EQ(list.tapeTable()->numberOfRows(0), 2);
    EXPECT_EQ(s.titleRow()->titleField()->text(), "Sheds");
    // Saving after the delete writes the tape's committed title, Lumber, not the one still being
    // typed; Sheds is stored only when Done ends editing.
    EXPECT_EQ(s.storedTitle("100"), "Lumber");

    QTest::mouseClick(list.editButton(), Qt::LeftButton);
    EXPECT_EQ(s.storedTitle("100"), "Sheds");
}

TEST(TapeList, EditingDeletesRecordsButNeverTheTitleRow)
{
    TapeScreen s;
    TapeListController& list = s.open();
    QTest::mouseClick(list.editButton(), Qt::LeftButton);
    // Row 0 is the title row and gets no delete button, even while editing.
    EXPECT_EQ(deleteButtonOf(list.tapeTable(), 0), nullptr);
    QPushButton* remove = deleteButtonOf(list.tapeTable(), 1);
    ASSERT_TRUE(remove && remove->isVisible());
    QTest::mouseClick(remove, Qt::LeftButton);
    s.settle();
    ASSERT_EQ(list.tapeTable()->numberOfRows(0), 2);
    EXPECT_TRUE(TapeScreen::rowText(list.tapeTable(), 1).contains("Fence"));
    // The stored tape keeps one saved topic, Fence, so the deletion reached the state file and not
    // just the table.
    const ArrayRef stored = s.readState()->getDict("tapes")->getDict("100")->getArray("savedTopics");
    ASSERT_EQ(stored->size(), 1u);
    EXPECT_EQ(stored->dictAt(0)->getString("title"), "Fence");
}

TEST(TapeList, ARecordReopensItsTopicWithTheSavedValues)
{
    TapeScreen s;
    TapeListController& list = s.open();
    // Row 2 is Fence, saved from topic 6 with w set to 3; choosing it closes the overlay and loads
    // that topic with that value.
    s.clickRow(list.tapeTable(), 2);
    s.waitForFlips();
    EXPECT_EQ(s.root->overlayName(), std::nullopt);
    EXPECT_EQ(s.root->currentTopicId, "6");
    const Topic* topic = s.root->calcController()->calc()->topic();
    ASSERT_NE(topic, nullptr);
    EXPECT_EQ(topic->fieldForId("w")->rawString(), "3");
}

TEST(TapeList, AddedTapesJoinTheListInTitleOrderWithoutBecomingCurrent)
{
    TapeScreen s;
    TapeListController& list = s.open();
    QTest::mouseClick(s.titleRow()->tapesButton(), Qt::LeftButton);
    s.waitForFlips();
    ASSERT_EQ(list.tapesListTable()->numberOfRows(0), 2);
    // Alpha sorts before Lumber; each row's count is the tape's number of records, 0 for Alpha and
    // 2 for Lumber.
    EXPECT_EQ(TapeScreen::rowText(list.tapesListTable(), 0).left(5), "Alpha");
    EXPECT_TRUE(TapeScreen::rowText(list.tapesListTable(), 0).contains("0 items"));
    EXPECT_TRUE(TapeScreen::rowText(list.tapesListTable(), 1).contains("2 items"));
    // The current tape, and it alone, is checked.
    EXPECT_TRUE(TapeScreen::rowText(list.tapesListTable(), 1).startsWith("✓ Lumber"));

    // A new tape is named apart from the others.
    QTest::mouseClick(list.addButton(), Qt::LeftButton);
    // The new tape, Tape 2, sorts after Lumber; adding does not change the current tape, but the
    // state file already holds three tapes.
    ASSERT_EQ(list.tapesListTable()->numberOfRows(0), 3);
    EXPECT_TRUE(TapeScreen::rowText(list.tapesListTable(), 1).startsWith("✓ Lumber"));
    EXPECT_TRUE(TapeScreen::rowText(list.tapesListTable(), 2).startsWith("Tape 2"));
    EXPECT_EQ(s.root->library()->currentTape()->tapeId, "100");
    EXPECT_EQ(storedTapeIds(s).size(), 3u);
}

TEST(TapeList, ChoosingATapeFlipsBackToItsRecords)
{
    TapeScreen s;
    TapeListController& list = s.open();
    QTest::mouseClick(s.titleRow()->tapesButton(), Qt::LeftButton);
    s.waitForFlips();
    // Choosing Alpha makes it current in memory and in the state file, then flips back to its
    // front page, which holds only the title row.
    s.clickRow(list.tapesListTable(), 0);
    EXPECT_TRUE(list.tapeView()->isVisible());
    EXPECT_FALSE(list.tapesListView()->isVisible());
    EXPECT_EQ(s.titleRow()->titleLabel()->text(), "Alpha");
    EXPECT_EQ(list.tapeTable()->numberOfRows(0), 1) << "an empty tape shows its title row only";
    EXPECT_TRUE(TapeScreen::rowText(list.tapesListTable(), 0).startsWith("✓ Alpha"));
    EXPECT_TRUE(TapeScreen::rowText(list.tapesListTable(), 1).startsWith("Lumber"));
    EXPECT_EQ(s.root->library()->currentTape()->tapeId, "200");
    EXPECT_EQ(s.readState()->getString("currentTapeId"), "200");
}

TEST(TapeList, TheLastTapeIsNeverDeleted)
{
    TapeScreen s;
    TapeListController& list = s.open();
    QTest::mouseClick(s.titleRow()->tapesButton(), Qt::LeftButton);
    s.waitForFlips();
    // A tape holding results goes only once the person says so.
    swipeRow(s, list.tapesListTable(), 1);
    // Lumber has two records, so deleting it asks first; Cancel leaves both tapes, listed Alpha
    // then Lumber.
    AlertView* alert = s.root->alert();
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->message().toStdString(), "“Lumber” holds 2 results. Delete the tape and its results?");
    EXPECT_EQ(alert->buttonTitles(), (QStringList{"Cancel", "Delete"}));
    QTest::mouseClick(alert->button("Cancel"), Qt::LeftButton);
    s.settle();
    EXPECT_EQ(list.tapeIds(), (std::vector<std::string>{"200", "100"}));
    EXPECT_EQ(storedTapeIds(s).size(), 2u);

    // The current tape goes; the one left becomes current.
    swipeRow(s, list.tapesListTable(), 1);
    // Confirming removes Lumber, the current tape, and Alpha, tape 200, becomes current.
    ASSERT_NE(s.root->alert(), nullptr);
    QTest::mouseClick(s.root->alert()->button("Delete"), Qt::LeftButton);
    s.settle();
    EXPECT_EQ(list.tapeIds(), (std::vector<std::string>{"200"}));
    EXPECT_EQ(storedTapeIds(s), (std::vector<std::string>{"200"}));
    EXPECT_EQ(s.root->library()->currentTape()->tapeId, "200");

    // Alpha is now the only tape; swiping and deleting it leaves the list and the state file
    // unchanged.
    swipeRow(s, list.tapesListTable(), 0);
    EXPECT_EQ(list.tapeIds(), (std::vector<std::string>{"200"}));
    EXPECT_EQ(list.tapesListTable()->numberOfRows(0), 1);
    EXPECT_EQ(storedTapeIds(s), (std::vector<std::string>{"200"}));
}

TEST(TapeList, SharingWritesTheTapePdfAndOffersTheMenu)
{
    TapeScreen s;
    TapeListController& list = s.open();
    // The click both writes the PDF, named after the tape's title, and opens a menu of three
    // actions.
    QTest::mouseClick(list.shareButton(), Qt::LeftButton);
    auto* menu = list.findChild<QMenu*>("shareMenu");
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(menu->isVisible());
    EXPECT_EQ(menu->actions().size(), 3);
    QFile pdf(QString::fromStdString(list.exportURL()));
    EXPECT_TRUE(QString::fromStdString(list.exportURL()).endsWith("Lumber.pdf"));
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    // Every PDF file starts with the bytes %PDF-, which is enough to show that the export is a PDF
    // without parsing it.
    EXPECT_EQ(pdf.read(5), "%PDF-");
    menu->close();
}

} // namespace
} // namespace fb
