/*
 * Runs the program from the command line on a temporary documents folder and checks what it leaves
 * behind. Every run starts with the same steps that open the tape list, then adds the test's own
 * steps. The first test reads a dump of the screen's elements. The second reads the stored library
 * state back and finds the current tape by its stored id. The dump is written to a second
 * temporary folder, apart from the documents the program writes.
 */
#include "core/base/PropertyTree.h"
#include "platform/plist/LibplistIO.h"
#include "tests/support/RunFieldbook.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

namespace fb::test {
namespace {

// The sample's loan calculator, sent to the tape with Ctrl+T; then the tape
// list from the navigation panel, where the title row starts renaming.
const std::vector<std::string> kToTheTapeList = {
    "--open", "cc:60", "--step", "key:Ctrl+T", "--step", "tap:@navButton", "--step", "tap:@tapeToolButton"};

struct ScriptedTapes : testing::Test {
    TempDir documents;
    TempDir io;

    CliResult run(std::vector<std::string> steps)
    {
        // The fixed steps come first, so the test's own steps always act on an open tape list.
        std::vector<std::string> args = kToTheTapeList;
        args.insert(args.end(), steps.begin(), steps.end());
        return runFieldbook(documents.path(), args);
    }
    DictRef currentTape() const
    {
        auto root = LibplistIO().read(documents.file("librarystate.plist"));
        DictRef state = root ? root->dict() : nullptr;
        DictRef tapes = state ? state->getDict("tapes") : nullptr;
        // Any missing link gives null: an unreadable state file, no tapes, no current id, or an id
        // naming no tape. Tests therefore assert on null before reading fields.
        auto id = state ? state->getString("currentTapeId") : std::nullopt;
        return tapes && id ? tapes->getDict(*id) : nullptr;
    }
};

TEST_F(ScriptedTapes, TheDumpNamesTheTapeListAndItsRecord)
{
    const CliResult result = run({"--step", "dump:" + io.file("d.json")});
    ASSERT_EQ(result.status, 0) << result.err;
    const QJsonObject dump = readDump(io.file("d.json"));
    EXPECT_EQ(dump["screen"].toObject()["overlay"].toString(), "tapes");
    for (const char* name : {"tapeView", "headerView", "titleLabel", "doneButton", "editButton", "shareButton",
                             "tapeTable", "titleLabel#2", "dateLabel", "tapesButton", "record:0"})
        EXPECT_FALSE(elementNamed(dump, name).isEmpty()) << name;
    EXPECT_EQ(elementNamed(dump, "titleLabel")["name"].toString(), "Tape");
    // The fixed steps send a single calculation to the tape, so a second record row must not
    // exist.
    EXPECT_TRUE(elementNamed(dump, "record:1").isEmpty());
    EXPECT_TRUE(elementNamed(dump, "tapesListView").isEmpty()) << "the back page is hidden";
}

// Quitting while a title is being typed keeps it, as closing the screen does.
TEST_F(ScriptedTapes, QuittingWhileRenamingStoresTheTypedTitle)
{
    const CliResult result = run({"--step", "tap:@tapeTitleCell", "--step", "key:Ctrl+A", "--step", "type:Job 7"});
    ASSERT_EQ(result.status, 0) << result.err;
    DictRef tape = currentTape();
    ASSERT_NE(tape, nullptr);
    EXPECT_EQ(tape->getString("title"), "Job 7");
    ASSERT_NE(tape->getArray("savedTopics"), nullptr);
    // Still one saved topic, the single Ctrl+T send: renaming changed the title and kept the
    // record.
    EXPECT_EQ(tape->getArray("savedTopics")->size(), 1u);
}

} // namespace
} // namespace fb::test
