/*
 * Runs the CLI's search command as a separate process over a fixture library of three indexed
 * topics and two keywords, and checks its JSON and plain outputs, the state it saves, how --open
 * counts an opening, and its exit statuses. SearchRun's constructor writes the content and the
 * database before any search runs. Its search helper puts the global options, including --json,
 * before the "search" subcommand and the test's own arguments after it, so each call is one fresh
 * process that shares the fixture's folders with the calls before it.
 */
#include "tests/search/SearchFixture.h"
#include "tests/support/RunCli.h"

#include <gtest/gtest.h>

namespace fb {
namespace {

using test::runCli;

struct SearchRun : test::SearchFixture {
    SearchRun()
    {
        content.writeTo(resources.path());
        // Topics 1 and 2 contain "torque" and topic 3 holds only "wrench"; the keyword rows give
        // torque 2 topics and 3 occurrences, and torsion 1 and 1.
        writeDatabase({{"1", "torque torque"}, {"2", "torque wrench"}, {"3", "wrench"}},
                      {{"torque", 2, 3}, {"torsion", 1, 1}});
    }

    // json defaults to true. Passing false leaves out --json, so the command prints its plain
    // "name:" sections.
    test::CliResult search(std::vector<std::string> args, bool json = true)
    {
        std::vector<std::string> all{"--resources", resources.path(), "--documents", documents.path()};
        if (json)
            all.push_back("--json");
        all.push_back("search");
        all.insert(all.end(), args.begin(), args.end());
        return runCli(all);
    }
};

TEST(SearchCommand, PrintsTheThreeListsOfOneKeystroke)
{
    SearchRun run;
    // "The Torque" is cleaned to "torque", so only topics 1 and 2 come back as results.
    auto result = run.search({"The Torque"});
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.out, "{\"term\":\"torque\",\"results\":[{\"topicId\":\"1\",\"title\":\"Topic 1\"},"
                          "{\"topicId\":\"2\",\"title\":\"Topic 2\"}],\"keywords\":[],\"hits\":[]}\n");

    // In plain output the prefix "tor" lists both keywords, and the typed term is kept in the
    // saved state under "search".
    result = run.search({"tor"}, false);
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.out, "term: tor\nresults:\nkeywords:\n  torque\n  torsion\nhits:\n");
    EXPECT_EQ(run.readState()->getString("search"), "tor");
}

TEST(SearchCommand, OpeningAResultCountsItAndKeepsTheCount)
{
    SearchRun run;
    // Each run is its own process, so reaching a count of 2 shows the counter is saved and read
    // back between runs.
    for (int i = 0; i < 2; ++i) {
        auto result = run.search({"--open", "2", "torque"});
        ASSERT_EQ(result.status, 0) << result.err;
    }
    auto result = run.search({"TOR"});
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_NE(result.out.find("\"hits\":[{\"searchTerm\":\"torque\",\"topicId\":\"2\",\"counter\":2}]"),
              std::string::npos)
        << result.out;

    // An empty term still lists topic 2, which has been opened before, so it can be opened again.
    // That opening is counted under the key "::2", with its counter stored as the string "1".
    result = run.search({"--open", "2", ""}, false);
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.out, "term: \nresults:\n  2\tTopic 2\nkeywords:\nhits:\nopened: 2\tTopic 2\n");
    EXPECT_EQ(run.readState()->getDict("searchHits")->getDict("::2")->getString("counter"), "1");
}

TEST(SearchCommand, OnlyAResultCanBeOpened)
{
    SearchRun run;
    // Topic 3 has no "torque", so opening it fails with status 1 and no hit is recorded.
    auto result = run.search({"--open", "3", "torque"});
    EXPECT_EQ(result.status, 1);
    EXPECT_NE(result.err.find("not among the results"), std::string::npos);
    EXPECT_TRUE(run.readState()->getDict("searchHits")->empty());
}

TEST(SearchCommand, MalformedCallsAreUsageErrors)
{
    SearchRun run;
    // The cases are no term, two terms, --open without a value and --first with a non-numeric
    // value. Each is a usage error with status 2, unlike the status 1 of a failed open.
    for (const auto& args : std::vector<std::vector<std::string>>{{}, {"torque", "wrench"}, {"--open"}, {"--first", "x"}})
        EXPECT_EQ(run.search(args).status, 2);
}

} // namespace
} // namespace fb
