// Searching from the header: the completion panel's rules, the keys, the
// choices in both lists, the navigation button over the results, and the
// state file written behind the typing.
#include "tests/ui_header/HeaderFixture.h"

#include "core/calc/Topic.h"
#include "ui/base/FittingLabel.h"
#include "ui/base/StretchableListCell.h"
#include "ui/topic/CalcViewController.h"

#include <QPushButton>
#include <QToolButton>

#include <filesystem>

namespace fb::test {
namespace {

using HeaderSearch = HeaderFixture;

// Reads the "search" entry of the saved state and gives an empty string when no state was read or
// the entry is missing, so a check made before the first write fails instead of dereferencing
// null.
std::string savedSearch(const DictRef& state)
{
    return state ? state->stringOr("search", "") : "";
}

// The panel shows while more than one completion is offered, or when the only one differs from the
// text; it hides when the single keyword equals what is typed.
TEST_F(HeaderSearch, CompletionsShowForTypedTextUnlessTheOnlyOneIsTheTextItself)
{
    openScreen(375, 667);
    type("t");
    EXPECT_TRUE(header->autocompleteView()->isVisible());
    EXPECT_EQ(header->autocompleteTable()->numberOfRows(1), 3); // torque, torx, tables

    // "b" has the keywords "b" and "beams"; "be" only "beams".
    field()->clear();
    type("b");
    EXPECT_TRUE(header->autocompleteView()->isVisible());
    // Remembered hits fill section 0 of the completions, as a later test shows; emptying them
    // leaves only the keyword rule to decide whether the panel shows.
    library->searchHits.clear();
    QTest::keyClicks(field(), "eams");
    // After "b" plus "eams" the only keyword is "beams", which equals the text, so the panel must
    // hide.
    ASSERT_EQ(header->search().keywords, std::vector<std::string>{"beams"});
    EXPECT_FALSE(header->autocompleteView()->isVisible());
    // Still editing: the header keeps the screen.
    EXPECT_EQ(header->height(), 667);

    // Emptying the field closes the panel.
    field()->selectAll();
    // Backspace over the selected text empties the field, which hides the panel but keeps the
    // search mode.
    QTest::keyClick(field(), Qt::Key_Backspace);
    EXPECT_FALSE(header->autocompleteView()->isVisible());
    EXPECT_TRUE(header->searching());
}

TEST_F(HeaderSearch, TheSingleOneLetterKeywordEqualToTheTextHidesThePanel)
{
    std::filesystem::remove(databasePath());
    writeDatabase({}, {{"q", 1, 1}});
    openScreen(375, 667);
    type("q");
    ASSERT_EQ(header->search().keywords, std::vector<std::string>{"q"});
    EXPECT_FALSE(header->autocompleteView()->isVisible());
}

TEST_F(HeaderSearch, KeysFocusTheFieldCloseThePanelsAndMoveInTheLists)
{
    openScreen(375, 667);
    // The Find shortcut sent to the screen must move focus into the field and start searching.
    QTest::keySequence(screen.get(), QKeySequence::Find);
    EXPECT_TRUE(field()->hasFocus());
    EXPECT_TRUE(header->searching());

    QTest::keyClicks(field(), "tor");
    ASSERT_TRUE(header->autocompleteView()->isVisible());
    // Down moves into the completions; Return chooses the row.
    QTest::keyClick(field(), Qt::Key_Down);
    // Without remembered hits, section 0 is empty, so the first Down lands on the first keyword
    // row in section 1.
    EXPECT_EQ(header->autocompleteTable()->indexPathForSelectedRow(), (IndexPath{1, 0}));
    QTest::keyClick(field(), Qt::Key_Escape);
    EXPECT_FALSE(header->searching());
    EXPECT_FALSE(header->autocompleteView()->isVisible());
    // Leaving search mode shrinks the header from the full 667 back to its 40-point bar.
    EXPECT_EQ(header->height(), 40);

    // Return runs the search; Esc in the results closes them.
    field()->setFocus(Qt::MouseFocusReason);
    QTest::keyClicks(field(), "que");
    // Return starts the search; the results slide in, so the checks wait for the slide to finish.
    QTest::keyClick(field(), Qt::Key_Return);
    waitForSlide();
    EXPECT_TRUE(header->showingResults());
    // Focus moves to the results table, so the following Escape goes to the table rather than to
    // the field.
    EXPECT_TRUE(header->searchTable()->hasFocus());
    QTest::keyClick(header->searchTable(), Qt::Key_Escape);
    waitForSlide();
    EXPECT_FALSE(header->showingResults());
    EXPECT_FALSE(header->searchView()->isVisible());
    EXPECT_EQ(header->height(), 40);
}

// Opening a search result moves the shown topic without adding to the history, and it counts the
// hit for the term.
TEST_F(HeaderSearch, ChoosingAResultOpensItHighlightedWithoutAHistoryStep)
{
    openScreen(375, 667);
    const std::size_t history = library->history->size();
    type("torque");
    QTest::keyClick(field(), Qt::Key_Return);
    waitForSlide();
    // Results are ordered with topic "2" first, so row 1 of section 0 is topic "1", the wrench.
    ASSERT_EQ(header->search().topicIds, (std::vector<std::string>{"2", "1"}));
    auto* row = header->searchTable()->cellForRow({0, 1});
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(static_cast<StretchableListCell*>(row)->titleLabel()->text().toStdString(), "Torque wrench");

    // Two Downs in the results table leave row 1 selected, and Return opens its topic, "1".
    QTest::keyClick(header->searchTable(), Qt::Key_Down);
    QTest::keyClick(header->searchTable(), Qt::Key_Down);
    QTest::keyClick(header->searchTable(), Qt::Key_Return);
    ASSERT_NE(screen->calc()->topic(), nullptr);
    EXPECT_EQ(screen->calc()->topic()->topicId, "1");
    // Source 3 is also what the remembered-hit test expects when a topic is opened from the
    // search.
    EXPECT_EQ(screen->calc()->source, 3);
    EXPECT_FALSE(header->showingResults());
    EXPECT_EQ(library->searchHits.at(searchHitKey("torque", "1")).counter, 1);
    // History keeps its size from before the search.
    EXPECT_EQ(library->history->size(), history);
    waitForSlide();
    EXPECT_EQ(header->height(), 40);
}

// Clicking a keyword completion copies the keyword into the field, ends editing and runs the
// search at once.
TEST_F(HeaderSearch, ChoosingACompletionSearchesForItAndShowsTheResults)
{
    openScreen(375, 667);
    type("tab");
    ASSERT_TRUE(header->autocompleteView()->isVisible());
    auto* row = header->autocompleteTable()->cellForRow({1, 0});
    ASSERT_NE(row, nullptr);
    QTest::mouseClick(row, Qt::LeftButton, {}, row->rect().center());
    EXPECT_EQ(field()->text().toStdString(), "tables");
    EXPECT_FALSE(header->searching());
    EXPECT_FALSE(header->autocompleteView()->isVisible());
    waitForSlide();
    EXPECT_TRUE(header->showingResults());
    // "tables" matches only topic "2", so the results hold a single row.
    EXPECT_EQ(header->search().topicIds, std::vector<std::string>{"2"});
    EXPECT_EQ(header->searchTable()->numberOfRows(0), 1);
}

TEST_F(HeaderSearch, ARememberedHitOpensItsTopicAndKeepsTheLists)
{
    // The hit is stored and the states saved, then the library is dropped, so the screen must read
    // the hit back from disk.
    library = open();
    library->incrementHitCounterForTerm("beams", "3");
    library->saveStates();
    library.reset();
    openScreen(375, 667);
    type("bea");
    // Exactly one row, the remembered hit, appears in section 0 for the prefix "bea".
    ASSERT_EQ(header->autocompleteTable()->numberOfRows(0), 1);
    auto* row = header->autocompleteTable()->cellForRow({0, 0});
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(static_cast<StretchableListCell*>(row)->titleLabel()->text().toStdString(), "Beams");
    QTest::mouseClick(row, Qt::LeftButton, {}, row->rect().center());
    EXPECT_EQ(screen->calc()->topic()->topicId, "3");
    EXPECT_EQ(screen->calc()->source, 3);
    // The stored counter of 1 rises to 2 when the hit is chosen.
    EXPECT_EQ(library->searchHits.at(searchHitKey("beams", "3")).counter, 2);
    // The keyword list for "bea" stays as it was after the choice.
    EXPECT_EQ(header->search().keywords, std::vector<std::string>{"beams"});
}

// The navigation button must close the results at once, before its panel opens, and hide the Done
// button.
TEST_F(HeaderSearch, TheNavButtonClosesTheResultsBeforeThePanelOpens)
{
    openScreen(375, 667);
    type("torque");
    QTest::keyClick(field(), Qt::Key_Return);
    waitForSlide();
    ASSERT_TRUE(header->showingResults());
    header->navButton()->click();
    EXPECT_FALSE(header->showingResults());
    // One click gives exactly one opening of the navigation panel.
    EXPECT_EQ(flow.navOpenings, 1);
    EXPECT_FALSE(header->doneButton()->isVisible());
    waitForSlide();
    EXPECT_FALSE(header->searchView()->isVisible());
    EXPECT_EQ(header->height(), 40);
}

// The state file is written on a delay after typing, and it is written at once when the screen
// goes away.
TEST_F(HeaderSearch, TypingWritesTheStateFileWithinASecondAndAtQuit)
{
    openScreen(375, 667);
    type("torq");
    // Not on the typing path: the file follows within a second.
    EXPECT_NE(savedSearch(readState()), "torq");
    // Polls for up to 1500 ms, which leaves room beyond the one-second delay.
    QTRY_COMPARE_WITH_TIMEOUT(savedSearch(readState()), std::string("torq"), 1500);

    QTest::keyClicks(field(), "ue");
    EXPECT_NE(savedSearch(readState()), "torque");
    // Destroying the screen must write the pending "torque" at once, before the delay runs out.
    screen.reset(); // quitting
    EXPECT_EQ(savedSearch(readState()), "torque");
}

TEST_F(HeaderSearch, AFlushWritesWhatTheTypingLeftWaiting)
{
    openScreen(375, 667);
    type("beam");
    // flushState writes the pending text at once, without waiting for the timer.
    header->flushState();
    EXPECT_EQ(savedSearch(readState()), "beam");
}

} // namespace
} // namespace fb::test
