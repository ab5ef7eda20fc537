/*
 * Tests of tapes and of the library's set of saved tapes, each on a fresh StateFixture whose clock
 * reads 100, so the first tape's id is "100". Each test works through a Library from f.open() and
 * checks both the Tape's fields in memory and what readState() finds under "tapes" in
 * librarystate.plist. tapeRecord builds the records handed to addSavedTopic, and topicIds reduces
 * a saved list to its ids so that order can be compared.
 */
#include "tests/state/StateFixture.h"

#include <gtest/gtest.h>

namespace fb {
namespace {

using test::StateFixture;
using test::strings;

// A tape record as a topic makes it, listing the given fields.
DictRef tapeRecord(const std::string& topicId, std::initializer_list<const char*> fieldIds)
{
    // "fields" stays an empty dict; the next test shows that only an empty fieldList keeps a
    // record out.
    auto record = PlistDict::make();
    record->set("topicId", topicId);
    record->set("title", "Topic " + topicId);
    record->set("fields", PlistDict::make());
    record->set("fieldList", strings(fieldIds));
    return record;
}

std::vector<std::string> topicIds(const ArrayRef& records)
{
    std::vector<std::string> ids;
    // A null list gives an empty vector, and a record without topicId gives "".
    for (std::size_t i = 0; records && i < records->size(); ++i)
        ids.push_back(records->dictAt(i)->stringOr("topicId", ""));
    return ids;
}

TEST(Tape, ANewTapeIsNamedAfterItsCreationSecond)
{
    StateFixture f;
    auto library = f.open();
    // A null dict makes a new tape, whose id is the clock's second written as text.
    Tape tape(library.get(), nullptr);
    EXPECT_EQ(tape.tapeId, "100"); // 1 January 2001 00:01:40 UTC
    EXPECT_EQ(tape.title, "Calculator Tape");
    EXPECT_EQ(tape.lastChanged, PlistDate{100});
    EXPECT_EQ(tape.savedTopicCount(), 0u);
}

TEST(Tape, NewestRecordFirstAndEveryChangeSaved)
{
    StateFixture f;
    auto library = f.open();
    Tape* tape = library->currentTape();
    for (const char* id : {"A", "B", "C"})
        tape->addSavedTopic(tapeRecord(id, {"f1"}));
    EXPECT_EQ(topicIds(tape->savedTopics), (std::vector<std::string>{"C", "B", "A"}));

    // A second Library reads the same state file, so this checks that the order was written and
    // not just held in memory.
    auto reopened = f.open();
    EXPECT_EQ(topicIds(reopened->currentTape()->savedTopics), (std::vector<std::string>{"C", "B", "A"}));
}

TEST(Tape, ARecordWithoutFieldsIsNotAddedButTheTapeIsTouched)
{
    StateFixture f;
    auto library = f.open();
    Tape* tape = library->currentTape();
    tape->addSavedTopic(tapeRecord("A", {"f1"}));
    // The clock moves so that the touch can be told from the first add's time.
    f.clock.seconds = 500;
    tape->addSavedTopic(tapeRecord("B", {}));
    EXPECT_EQ(topicIds(tape->savedTopics), std::vector<std::string>{"A"});
    EXPECT_EQ(tape->lastChanged, PlistDate{500});
    EXPECT_EQ(f.readState()->getDict("tapes")->getDict("100")->get("lastChanged"), PlistValue(PlistDate{500}));
}

TEST(Tape, RemovingTheLastRecordLeavesAnEmptyList)
{
    StateFixture f;
    auto library = f.open();
    Tape* tape = library->currentTape();
    tape->addSavedTopic(tapeRecord("A", {"f1"}));
    tape->removeSavedTopicAtIndex(0);
    // The stored key must remain as an empty array, not disappear.
    ArrayRef saved = f.readState()->getDict("tapes")->getDict("100")->getArray("savedTopics");
    ASSERT_TRUE(saved);
    EXPECT_TRUE(saved->empty());
    // A position past the end changes nothing.
    tape->removeSavedTopicAtIndex(0);
    EXPECT_EQ(tape->savedTopicCount(), 0u);
}

TEST(Tape, ATapeWithoutAListIsLeftAlone)
{
    StateFixture f;
    auto library = f.open();
    // This dict has no savedTopics, so adding and removing change nothing, and lastChanged stays 1
    // although the clock reads 900.
    auto dict = PlistDict::make();
    dict->set("tapeId", "7");
    dict->set("lastChanged", PlistDate{1});
    Tape tape(library.get(), dict);
    f.clock.seconds = 900;
    tape.addSavedTopic(tapeRecord("A", {"f1"}));
    tape.removeSavedTopicAtIndex(0);
    EXPECT_EQ(tape.savedTopicCount(), 0u);
    EXPECT_EQ(tape.lastChanged, PlistDate{1});
    EXPECT_FALSE(library->savedTapes->contains("7"));
}

TEST(Tape, SaveWritesTheFieldsUnderTheTapeId)
{
    StateFixture f;
    auto library = f.open();
    Tape tape(library.get(), nullptr);
    tape.title = "Deck";
    tape.save();
    DictRef stored = f.readState()->getDict("tapes")->getDict("100");
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->getString("title"), "Deck");
    EXPECT_EQ(stored->getString("tapeId"), "100");
}

TEST(Tapes, NewTapesNeverReplaceAStoredOne)
{
    StateFixture f;
    auto library = f.open();
    library->currentTape()->addSavedTopic(tapeRecord("A", {"f1"}));
    // Made within the same second as the first tape.
    const std::string second = library->newTape();
    const std::string third = library->newTape();
    EXPECT_EQ(second, "101");
    EXPECT_EQ(third, "102");
    EXPECT_EQ(library->currentTape()->tapeId, "100"); // creating does not switch
    EXPECT_EQ(library->currentTape()->savedTopicCount(), 1u);
    // The current tape and both new ones are stored.
    EXPECT_EQ(f.readState()->getDict("tapes")->size(), 3u);
}

// The first tape is the calculator tape; the tapes made after it are told
// apart by number, and a number a tape's title already has is skipped.
TEST(Tapes, NewTapesGetNamesOfTheirOwn)
{
    StateFixture f;
    auto library = f.open();
    // Reads the title straight from savedTapes, bypassing any Tape object.
    auto title = [&](const std::string& id) { return library->savedTapes->getDict(id)->stringOr("title", ""); };
    EXPECT_EQ(title("100"), "Calculator Tape");
    const std::string second = library->newTape();
    EXPECT_EQ(title(second), "Tape 2");
    // Renaming frees "Tape 2", and the next tape takes the taken "Tape 3", so the following two
    // new tapes get 2 and then 4.
    library->stateDictForTape(second)->set("title", "Deck");
    library->stateDictForTape(library->newTape())->set("title", "Tape 3");
    EXPECT_EQ(title(library->newTape()), "Tape 2");
    EXPECT_EQ(title(library->newTape()), "Tape 4");
    EXPECT_EQ(f.readState()->getDict("tapes")->size(), 5u);

    library->savedTapes->clear();
    EXPECT_EQ(title(library->newTape()), "Calculator Tape") << "the first tape of an empty list";
}

TEST(Tapes, SortedByTitleLeavingOutTapesWithoutId)
{
    StateFixture f;
    auto library = f.open();
    // Emptied so that only the four tapes below are sorted.
    library->savedTapes->clear();
    auto add = [&](const char* key, const char* id, const char* title) {
        auto tape = PlistDict::make();
        if (id)
            tape->set("tapeId", id);
        tape->set("title", title);
        library->savedTapes->set(key, tape);
    };
    add("1", "1", "Roof");
    add("2", "2", "Deck");
    add("3", nullptr, "Attic");
    add("4", "4", "Fence");
    // Deck, Fence, Roof by title; key "3" has no tapeId and is left out.
    EXPECT_EQ(library->sortedTapeIds(), (std::vector<std::string>{"2", "4", "1"}));
}

TEST(Tapes, DeletingTheCurrentTapeMovesToTheFirstTitle)
{
    StateFixture f;
    auto library = f.open();
    library->currentTape()->title = "Roof";
    library->currentTape()->save();
    const std::string deck = library->newTape();
    library->currentTape(deck);
    library->currentTape()->title = "Deck";
    library->currentTape()->save();
    const std::string fence = library->newTape();
    library->stateDictForTape(fence)->set("title", "Fence");

    // Fence sorts before Roof, so the current tape moves to fence.
    library->deleteTape(deck);
    EXPECT_FALSE(library->savedTapes->contains(deck));
    EXPECT_EQ(library->currentTape()->tapeId, fence);

    // Deleting a tape that is not current leaves fence current and alone.
    library->deleteTape("100");
    EXPECT_EQ(library->savedTapes->keys(), std::vector<std::string>{fence});
    // The only tape stays.
    library->deleteTape(fence);
    EXPECT_EQ(library->savedTapes->keys(), std::vector<std::string>{fence});
    EXPECT_EQ(library->currentTape()->tapeId, fence);
}

TEST(Tapes, AnUnknownIdLeavesTheCurrentTape)
{
    StateFixture f;
    auto library = f.open();
    // An id with no stored tape is ignored.
    library->currentTape("nope");
    EXPECT_EQ(library->currentTape()->tapeId, "100");
}

} // namespace
} // namespace fb
