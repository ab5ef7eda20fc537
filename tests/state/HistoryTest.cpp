/*
 * Tests the Library's history of reading positions and the position it starts at. Entries are
 * strings whose later fields name book, chapter and topic ids; pushHistory, popHistory and
 * backHistory move along them and save history and historyIndex to the state file, which keeps at
 * most fifty entries. startPosition restores the saved entry only when the saved version matches
 * the build and the entry names known content; otherwise it falls back to the default first topic,
 * appending it to the history.
 */
#include "tests/state/StateFixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

namespace fb {
namespace {

using test::StateFixture;
using test::strings;
using Strings = std::vector<std::string>;

// Two topics of chapter c1 and one of chapter c2 in book 1, all known to the fixture's content.
const char* const kA = "0:1:c1:1";
const char* const kB = "0:1:c1:2";
const char* const kC = "0:1:c2:3";

// A library whose saved state holds this history, saved by this build.
std::unique_ptr<Library> withHistory(StateFixture& f, std::initializer_list<const char*> entries, std::size_t index)
{
    // The version equals the build's, so startPosition treats the history as its own and does not
    // replace it.
    auto state = PlistDict::make();
    state->set("history", strings(entries));
    state->set("historyIndex", std::to_string(index));
    state->set("version", f.env.buildVersion);
    f.writeState(state);
    return f.open();
}

// The longest history there is, standing at its newest entry.
void fillHistory(Library& library)
{
    for (int i = 0; i < 50; ++i)
        library.history->append("0:1:c1:" + std::to_string(i));
    // Points at the last of the fifty entries.
    library.historyIndex = 49;
}

TEST(History, PushingAfterStepsBackDropsTheEntriesAhead)
{
    StateFixture f;
    auto library = withHistory(f, {kA, kB, kC}, 2);
    // Going back moves the index from 2 to 1 and returns that entry.
    EXPECT_EQ(library->backHistory(), kB);
    EXPECT_EQ(library->historyIndex, 1u);
    EXPECT_EQ(library->history->strings(), (Strings{kA, kB, kC})); // stepping removes nothing
    // Pushing at index 1 drops kC, the entry ahead, before appending, so the new entry lands at
    // index 2.
    library->pushHistory("0:1:c1:D");
    EXPECT_EQ(library->history->strings(), (Strings{kA, kB, "0:1:c1:D"}));
    EXPECT_EQ(library->historyIndex, 2u);
    // Recording a position saves it.
    EXPECT_EQ(f.readState()->getArray("history")->strings(), library->history->strings());
    EXPECT_EQ(f.readState()->getString("historyIndex"), "2");
}

TEST(History, AFullHistoryDropsItsOldestEntry)
{
    StateFixture f;
    auto library = f.open();
    fillHistory(*library);
    // The push onto a full list removes entry 0, so "0:1:c1:1" moves to the front, the size stays
    // 50 and the index stays on the last entry.
    library->pushHistory("0:1:c1:new");
    ASSERT_EQ(library->history->size(), 50u);
    EXPECT_EQ(library->history->stringAt(0), "0:1:c1:1");
    EXPECT_EQ(library->history->stringAt(49), "0:1:c1:new");
    EXPECT_EQ(library->historyIndex, 49u);
}

TEST(History, PushingTheNewestPositionAgainChangesNothing)
{
    StateFixture f;
    auto library = withHistory(f, {kA, kB}, 1);
    // The state file is removed so that any save would recreate it.
    std::filesystem::remove(f.statePath());
    library->pushHistory(kB);
    EXPECT_EQ(library->history->strings(), (Strings{kA, kB}));
    EXPECT_EQ(library->historyIndex, 1u);
    EXPECT_FALSE(std::filesystem::exists(f.statePath())); // and saves nothing
}

TEST(History, PopAndBackAtTheStart)
{
    StateFixture f;
    auto library = withHistory(f, {kA}, 0);
    // With a single entry there is nothing before it: pop returns nothing and keeps the entry.
    EXPECT_FALSE(library->popHistory());
    EXPECT_EQ(library->history->strings(), Strings{kA});
    EXPECT_FALSE(library->hasBack());
    EXPECT_FALSE(library->backHistory());
}

TEST(History, PopReturnsThePositionBefore)
{
    StateFixture f;
    auto library = withHistory(f, {kA, kB, kC}, 2);
    EXPECT_TRUE(library->hasBack());
    // Pop removes the newest entry and returns the one that is newest after it.
    EXPECT_EQ(library->popHistory(), kB);
    EXPECT_EQ(library->history->strings(), (Strings{kA, kB}));
    EXPECT_EQ(library->historyIndex, 1u);
}

TEST(History, BackClampsAnIndexBeyondTheList)
{
    StateFixture f;
    // The stored index 7 lies past the two entries; back returns the last entry, kB, and leaves
    // the index at 1.
    auto library = withHistory(f, {kA, kB}, 7);
    EXPECT_EQ(library->backHistory(), kB);
    EXPECT_EQ(library->historyIndex, 1u);
}

TEST(StartPosition, FirstRunOpensTheFirstTopicOfTheFirstBook)
{
    StateFixture f;
    auto library = f.open();
    // Set beforehand to show that startPosition resets it.
    library->useCounter = 3;
    EXPECT_EQ(library->startPosition(), kA);
    EXPECT_EQ(library->history->strings(), Strings{kA});
    EXPECT_EQ(library->historyIndex, 0u);
    EXPECT_FALSE(library->hasBack());
    EXPECT_EQ(library->useCounter, 0);
    // "42" is the fixture's build version, which startPosition records on the Library and in the
    // saved file.
    EXPECT_EQ(library->version, "42");
    DictRef saved = f.readState();
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->getString("version"), "42");
    EXPECT_EQ(saved->getArray("history")->strings(), Strings{kA});
}

TEST(StartPosition, RestoresTheHistoryOrFallsBackToTheDefault)
{
    struct Case {
        const char* name;
        std::initializer_list<const char*> history;
        std::size_t index;
        const char* savedVersion; // nullptr: none saved
        const char* position;
        Strings historyAfter;
        std::size_t indexAfter;
    };
    // A matching version with a known entry restores it; an index past the list is clamped to the
    // last entry; a different or missing version, or an entry with an unknown chapter, appends the
    // default kA and sets the index to 0; if kA is already the newest entry it is not appended
    // again.
    const Case cases[] = {
        {"same version", {kA, kC, kB}, 1, "42", kC, {kA, kC, kB}, 1},
        {"index beyond the list", {kA, kC}, 9, "42", kC, {kA, kC}, 1},
        {"version change", {kB, kC}, 1, "41", kA, {kB, kC, kA}, 0},
        {"no saved version", {kB, kC}, 1, nullptr, kA, {kB, kC, kA}, 0},
        {"unknown entry", {kB, "0:1:???:3"}, 1, "42", kA, {kB, "0:1:???:3", kA}, 0},
        {"default already newest", {kB, kA}, 0, "41", kA, {kB, kA}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        StateFixture f;
        auto state = PlistDict::make();
        state->set("history", strings(c.history));
        state->set("historyIndex", std::to_string(c.index));
        if (c.savedVersion)
            state->set("version", c.savedVersion);
        f.writeState(state);
        auto library = f.open();
        EXPECT_EQ(library->startPosition(), c.position);
        EXPECT_EQ(library->history->strings(), c.historyAfter);
        EXPECT_EQ(library->historyIndex, c.indexAfter);
        EXPECT_EQ(library->version, "42");
    }
}

TEST(StartPosition, AVersionChangeWithAFullHistoryLeavesNothingToGoBackTo)
{
    StateFixture f;
    auto library = f.open();
    fillHistory(*library);
    // Appending the default to a full history drops the oldest entry, so kA ends at index 49 while
    // the index is 0.
    EXPECT_EQ(library->startPosition(), kA);
    EXPECT_EQ(library->history->size(), 50u);
    EXPECT_EQ(library->history->stringAt(49), kA);
    EXPECT_EQ(library->historyIndex, 0u);
    EXPECT_FALSE(library->hasBack());
    EXPECT_EQ(f.readState()->getString("historyIndex"), "0");
}

TEST(StartPosition, DefaultStepsOverASectionRow)
{
    struct Case {
        const char* name;
        std::function<void(test::ContentBuilder&)> content;
        const char* position;
    };
    const Case cases[] = {
        {"section first", [](auto& c) { c.chapter("c1", {"s", "2", "1"}).topic("s", "c1", "section"); }, "0:1:c1:2"},
        // Nothing to name after the heading: the next page of the reading order.
        {"only a section", [](auto& c) { c.chapter("c1", {"s"}).topic("s", "c1", "section"); }, "0:1:c2:3"},
        {"only a section, next topic naming no chapter",
         [](auto& c) {
             c.chapter("c1", {"s"}).topic("s", "c1", "section");
             // Removes topic 3's chapter id from the content tree.
             c.root()->getDict("topics")->getDict("3")->remove("chapterId");
         },
         "0:1:c2:3"},
        {"empty chapter", [](auto& c) { c.chapter("c1", {}); }, "0:1:c1:1"},
        {"no books", [](auto& c) { c = test::ContentBuilder(); }, "0:???:1:1"},
        {"first book without a record", [](auto& c) { c.root()->getDict("books")->remove("1"); }, "0:???:1:1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        StateFixture f;
        c.content(f.content);
        EXPECT_EQ(f.open()->startPosition(), c.position);
    }
}

} // namespace
} // namespace fb
