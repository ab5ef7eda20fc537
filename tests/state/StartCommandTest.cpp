/*
 * Runs the program's command line with the "start" command against the fixture's resources and
 * documents folders, and checks what it prints, as text or with --json, and what it saves. Each
 * start reads the state file the previous run left, so the tests run once, edit the saved history
 * and run again.
 */
#include "tests/state/StateFixture.h"
#include "tests/support/RunCli.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace fb {
namespace {

using test::runCli;
using test::StateFixture;
using test::strings;

struct StartRun : StateFixture {
    // The content is written into the resources folder, where the command reads it.
    StartRun() { content.writeTo(resources.path()); }

    test::CliResult start(bool json = false)
    {
        std::vector<std::string> args{"--resources", resources.path(), "--documents", documents.path()};
        if (json)
            args.push_back("--json");
        // Options come before the command name.
        args.push_back("start");
        return runCli(args);
    }

    // The saved state, as the previous run of this build left it, with the history replaced.
    void setHistory(std::initializer_list<const char*> entries, const char* index)
    {
        // Reading the saved state keeps the version the earlier run stored, so only the history
        // decides what the next start does.
        DictRef state = readState();
        state->set("history", strings(entries));
        state->set("historyIndex", index);
        writeState(state);
    }
};

TEST(StartCommand, FirstRunOpensAtTheFirstTopicAndSavesIt)
{
    StartRun run;
    auto result = run.start();
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.out, "0:1:c1:1\ntopic 1: Topic 1\n");
    DictRef saved = run.readState();
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->getArray("history")->strings(), std::vector<std::string>{"0:1:c1:1"});
    EXPECT_EQ(saved->getString("historyIndex"), "0");
    EXPECT_TRUE(saved->getString("version"));
}

TEST(StartCommand, RestoresTheSavedPosition)
{
    StartRun run;
    ASSERT_EQ(run.start().status, 0);
    run.setHistory({"0:1:c1:1", "0:1:c2:3", "0:1:c1:2"}, "1");
    auto result = run.start(true);
    ASSERT_EQ(result.status, 0) << result.err;
    // The JSON splits the restored entry "0:1:c2:3" into book 1, chapter c2 and topic 3, with
    // index 1 and a way back.
    EXPECT_EQ(result.out, "{\"position\":\"0:1:c2:3\",\"bookId\":\"1\",\"chapterId\":\"c2\",\"topicId\":\"3\","
                          "\"title\":\"Topic 3\",\"historyIndex\":1,\"hasBack\":true}\n");
}

TEST(StartCommand, AnUnknownEntryOrANewVersionGivesTheDefault)
{
    for (bool newVersion : {false, true}) {
        SCOPED_TRACE(newVersion ? "new version" : "unknown entry");
        StartRun run;
        ASSERT_EQ(run.start().status, 0);
        // Index 1 points either at an entry with an unknown chapter or at a sound entry that the
        // old version set below invalidates.
        run.setHistory({"0:1:c2:3", newVersion ? "0:1:c1:2" : "0:1:???:2"}, "1");
        if (newVersion) {
            DictRef state = run.readState();
            state->set("version", "0.0-old");
            run.writeState(state);
        }
        auto result = run.start();
        ASSERT_EQ(result.status, 0) << result.err;
        EXPECT_EQ(result.out, "0:1:c1:1\ntopic 1: Topic 1\n");
        DictRef saved = run.readState();
        // The default is appended to the two saved entries, making three, with the index reset to
        // 0 and the version rewritten.
        EXPECT_EQ(saved->getArray("history")->size(), 3u);
        EXPECT_EQ(saved->getString("historyIndex"), "0");
        EXPECT_NE(saved->getString("version"), "0.0-old");
    }
}

TEST(StartCommand, AnUnreadableStateFileIsKeptAside)
{
    StartRun run;
    // A cut-off property list stands where the state file should be.
    run.documents.write("librarystate.plist", "<plist><dict><key>topics");
    auto result = run.start();
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.out, "0:1:c1:1\ntopic 1: Topic 1\n");
    bool kept = false;
    for (const auto& entry : std::filesystem::directory_iterator(run.documents.path())) {
        const std::string name = entry.path().filename().string();
        // rfind from position 0 is a prefix test; the rest of the name depends on the clock.
        if (name.rfind("librarystate.plist.unreadable-", 0) == 0)
            kept = run.documents.read(name) == "<plist><dict><key>topics";
    }
    EXPECT_TRUE(kept);
    // A new, readable state file is written in its place.
    EXPECT_TRUE(run.readState());
}

TEST(StartCommand, TakesNoArguments)
{
    StartRun run;
    auto result = runCli({"--documents", run.documents.path(), "start", "extra"});
    // An argument after "start" is refused with exit status 2.
    EXPECT_EQ(result.status, 2);
}

} // namespace
} // namespace fb
