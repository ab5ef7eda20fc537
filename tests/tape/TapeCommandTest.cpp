// The tape command on a small library: records sent, removed and reported,
// and the tapes themselves listed, made, chosen, renamed and deleted.
#include "tests/tape/TapeFixture.h"

#include <gtest/gtest.h>

namespace fb {
namespace {

using test::BoardsFixture;
using test::kBoardsBar;
using test::TapeFixture;

TEST(TapeCommand, AddRemoveAndReportRecordsNewestFirst)
{
    BoardsFixture f;
    // The --set overrides the width default of 12, so this record's cost is 10 × 4.5 = 45.00.
    auto added = f.cli({"tape", "add", "t", "--set", "width=10"});
    ASSERT_EQ(added.status, 0) << added.err;
    EXPECT_NE(added.out.find("added t to tape"), std::string::npos) << added.out;
    ASSERT_EQ(f.cli({"tape", "add", "t", "--set", "width=20"}).status, 0);

    // Reports list the newest record first: width 20 (cost 20 × 4.5 = 90.00) before width 10, with
    // "<p2>" after each record.
    auto all = f.cli({"tape", "report"});
    ASSERT_EQ(all.status, 0) << all.err;
    EXPECT_EQ(all.out,
              BoardsFixture::boards("20", "90.00") + "<p2>\n" + BoardsFixture::boards("10", "45.00") + "<p2>\n");
    // Index 0 is the newest record, so index 1 is the older width-10 one, and a single record is
    // reported without the trailing "<p2>".
    EXPECT_EQ(f.cli({"tape", "report", "1"}).out, BoardsFixture::boards("10", "45.00"));

    // Removing index 0 drops the width-20 record; the JSON names the removed index and the one
    // record left.
    auto removed = f.cli({"--json", "tape", "remove", "0"});
    ASSERT_EQ(removed.status, 0) << removed.err;
    EXPECT_EQ(removed.out, "{\"removed\":0,\"savedTopicCount\":1}\n");
    // In JSON the markup is the record text with its newlines escaped, so the bar is taken without
    // its final newline and the escaped rest follows.
    auto json = f.cli({"tape", "report", "--json"});
    EXPECT_EQ(json.out, "[{\"index\":0,\"topicId\":\"t\",\"markup\":\"" + kBoardsBar.substr(0, kBoardsBar.size() - 1) +
                            "\\n<ti1>W: 10 ft\\n<br><ti1>Price: $4.5 USD\\n<br><ti1>Cost: $45.00 USD\\n<br><p.5>"
                            "<b>Notes</b>\\n<br>Cut the boards.\\n\"}]\n");

    // Removing the last record leaves an empty report.
    ASSERT_EQ(f.cli({"tape", "remove", "0"}).status, 0);
    EXPECT_EQ(f.cli({"tape", "report"}).out, "");
}

TEST(TapeCommand, ATopicWithoutAShortTitleIsBarredWithItsTitle)
{
    TapeFixture f;
    // With shortTitle gone, the bar falls back to the title "Lumber"; the unitless field w reports
    // its default 3 followed by a space and an empty unit label.
    f.content.root()->getDict("topics")->getDict("t")->remove("shortTitle");
    f.field({{"fieldId", "w"}, {"fieldType", "entry"}, {"defaultValue", "3"}, {"sendToTape", "YES"}});
    ASSERT_EQ(f.cli({"tape", "add", "t"}).status, 0);
    EXPECT_EQ(f.cli({"tape", "report", "0"}).out,
              "<table@#224466@#000000@0.0><tr><td@300><b><fs@#ffffff>Lumber</fs></b></td></tr></table><br.2>\n3 \n");
}

TEST(TapeCommand, ATopicWithNothingForTheTapeAddsNothing)
{
    TapeFixture f;
    // The only field lacks sendToTape, so nothing is added and the tape's count stays 0, yet the
    // call still succeeds.
    f.field({{"fieldId", "scratch"}, {"fieldType", "entry"}, {"defaultValue", "1"}});
    auto result = f.cli({"--json", "tape", "add", "t"});
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_NE(result.out.find("\"added\":false"), std::string::npos) << result.out;
    EXPECT_NE(result.out.find("\"savedTopicCount\":0"), std::string::npos) << result.out;
}

TEST(TapeCommand, TapesAreMadeChosenRenamedAndDeleted)
{
    BoardsFixture f;
    ASSERT_EQ(f.cli({"tape", "add", "t"}).status, 0);
    // Each line is "* " for the current tape, then the id up to the first tab; the id is cut out
    // of the first line.
    const std::string listed = f.cli({"tape", "list"}).out; // "* <id>\t<title>..."
    ASSERT_EQ(listed.substr(0, 2), "* ");
    const std::string first = listed.substr(2, listed.find('\t') - 2);

    auto made = f.cli({"tape", "new"});
    ASSERT_EQ(made.status, 0) << made.err;
    // "tape new" prints only the new id and a newline, which is stripped.
    const std::string second = made.out.substr(0, made.out.size() - 1);
    EXPECT_NE(second, first);
    // Making a tape does not select it.
    EXPECT_NE(f.cli({"tape", "list"}).out.find("* " + first), std::string::npos) << "the current tape stays";

    ASSERT_EQ(f.cli({"tape", "rename", second, "Deck"}).status, 0);
    ASSERT_EQ(f.cli({"tape", "select", second}).status, 0);
    auto list = f.cli({"--json", "tape", "list"});
    EXPECT_NE(list.out.find("{\"tapeId\":\"" + second + "\",\"title\":\"Deck\",\"savedTopicCount\":0,"),
              std::string::npos)
        << list.out;
    // find and rfind agree only when the marker occurs at most once.
    EXPECT_EQ(list.out.find("\"current\":true"), list.out.rfind("\"current\":true")) << "one current tape";
    EXPECT_EQ(f.cli({"tape", "report"}).out, "") << "reports follow the current tape";

    ASSERT_EQ(f.cli({"tape", "rename", second, "Deck 2"}).status, 0);
    EXPECT_NE(f.cli({"tape", "list"}).out.find("* " + second + "\tDeck 2\t0 items"), std::string::npos);

    auto deleted = f.cli({"tape", "delete", second});
    ASSERT_EQ(deleted.status, 0) << deleted.err;
    // Deleting the selected tape makes the first one current again, still holding its one record.
    EXPECT_NE(f.cli({"tape", "list"}).out.find("* " + first + "\tCalculator Tape\t1 item\t"), std::string::npos);

    // The last remaining tape cannot be deleted; the refusal has status 1.
    auto only = f.cli({"tape", "delete", first});
    EXPECT_EQ(only.status, 1);
    EXPECT_NE(only.err.find("only tape"), std::string::npos);
    EXPECT_EQ(f.cli({"tape", "report"}).out.find(kBoardsBar), 0u) << "the refused delete kept the records";
}

// A documents folder that cannot be written (its path runs through a file,
// which stops root as well): the command says its change was not kept and
// fails, and prints nothing that reads as success.
TEST(TapeCommand, AChangeThatCannotBeSavedFailsTheCommand)
{
    BoardsFixture f;
    // A file named "blocked" stands where a folder is needed, so no path through
    // "blocked/documents" can be created.
    f.documents.write("blocked", "a file where a folder should be");
    // The content is written here because runCli is called directly instead of through cli().
    f.content.writeTo(f.resources.path());
    const std::string documents = f.documents.file("blocked") + "/documents";
    const std::vector<std::vector<std::string>> calls = {
        {"tape", "add", "t"}, {"--json", "tape", "add", "t"}, {"tape", "new"}};
    for (const auto& call : calls) {
        // Each call runs on the fixture's resources but with documents pointed at the unwritable
        // path.
        std::vector<std::string> args = {"--resources", f.resources.path(), "--documents", documents};
        args.insert(args.end(), call.begin(), call.end());
        const auto result = test::runCli(args);
        // call.back() names the failing call in the message.
        EXPECT_EQ(result.status, 1) << call.back();
        EXPECT_NE(result.err.find("Error Saving States"), std::string::npos) << result.err;
        EXPECT_NE(result.err.find(documents + "/librarystate.plist could not be written"), std::string::npos)
            << result.err;
        EXPECT_EQ(result.out, "") << call.back();
    }
}

TEST(TapeCommand, BadCallsAreRefused)
{
    BoardsFixture f;
    ASSERT_EQ(f.cli({"tape", "add", "t"}).status, 0);
    // Malformed calls exit with 2, while well-formed calls that name a missing record, tape or
    // topic exit with 1.
    f.expectRefused({
        {{"tape"}, 2, "needs an action"},
        {{"tape", "rewind"}, 2, "unknown tape action"},
        {{"tape", "remove"}, 2, "remove takes an INDEX"},
        {{"tape", "remove", "-1"}, 2, "INDEX is a record position"},
        {{"tape", "remove", "1x"}, 2, "INDEX is a record position"},
        {{"tape", "remove", "1"}, 1, "no record 1 on a tape of 1"},
        {{"tape", "report", "7"}, 1, "no record 7"},
        {{"tape", "select", "nope"}, 1, "no tape 'nope'"},
        {{"tape", "delete", "nope"}, 1, "no tape 'nope'"},
        {{"tape", "rename", "nope", "X"}, 1, "no tape 'nope'"},
        {{"tape", "rename", "600000000"}, 2, "rename takes a TAPEID and a TITLE"},
        {{"tape", "add"}, 2, "add takes one LINK"},
        {{"tape", "add", "missing"}, 1, "no topic 'missing'"},
        {{"tape", "add", "t", "--set", "nope=1"}, 2, "no entry or list field 'nope'"},
        {{"tape", "add", "t", "--bogus"}, 2, "unknown option --bogus"},
    });
    // None of the refused calls changed the tape: it still holds the one default record, width 12
    // and cost 12 × 4.5 = 54.00.
    EXPECT_EQ(f.cli({"tape", "report"}).out, BoardsFixture::boards("12", "54.00") + "<p2>\n");
}

} // namespace
} // namespace fb
