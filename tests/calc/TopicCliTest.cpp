// fieldbook-cli topic: typed values, layout passes, JSON and text output,
// state kept in the documents folder.
#include "tests/calc/CalcFixture.h"
#include "tests/support/RunCli.h"

namespace fb {
namespace {

using test::CalcFixture;
using test::runCli;

// Topic t has entry x, calc y reading a hidden calc z that comes after it, a list, a passage and a
// spacer heading.
struct CliFixture : CalcFixture {
    CliFixture()
    {
        field({{"fieldId", "x"}, {"fieldType", "entry"}, {"unitTypeId", "2"}, {"defaultUnitsId", "1"}, {"defaultValue", "2"}});
        // y reads z, which comes later in the content, so on a single pass y sees z's previous
        // value.
        field({{"fieldId", "y"}, {"fieldType", "calc"}, {"unitTypeId", "1"}, {"defaultUnitsId", "1"}, {"equation", "z+x"}});
        field({{"fieldId", "z"}, {"fieldType", "calc"}, {"unitTypeId", "1"}, {"defaultUnitsId", "1"}, {"equation", "x*10"},
               {"hidden", "YES"}});
        field({{"fieldId", "kind"}, {"fieldType", "list"}, {"keyValues", "1|one\n2|two"}, {"defaultValue", "1"}});
        field({{"fieldId", "p"}, {"fieldType", "text"}, {"text", "y is [[y.formatted]],\nkind [[kind.formatted]]"}});
        field({{"fieldId", "head"}, {"fieldType", "spacer"}, {"label", "Totals for [[x.formatted]]"}});
        // The content is written once here, so fields added after construction would not reach the
        // CLI.
        content.writeTo(resources.path());
    }

    // Prefixes every call with this fixture's resources and documents folders, so the CLI reads
    // this content and keeps its state in this fixture's folder.
    test::CliResult run(std::vector<std::string> args)
    {
        args.insert(args.begin(), {"--resources", resources.path(), "--documents", documents.path()});
        return runCli(args);
    }
};

TEST(TopicCli, PrintsEveryFieldAsJson)
{
    CliFixture f;
    // --set takes id=value. kind=2 selects the list key 2.
    auto r = f.run({"--json", "topic", "t", "--set", "x=3", "--set", "kind=2"});
    ASSERT_EQ(r.status, 0) << r.err;
    // Fields come in content order, hidden ones included. A list's value has dataType text, though
    // its string is a number. A passage's value keeps its raw tags, and text holds the substituted
    // result. A spacer has a null value and its substituted label as text. With x=3 and the
    // default passes, z is 30 and y is 33.
    EXPECT_EQ(r.out,
              R"({"topicId":"t","title":"Test topic","type":"calc","fields":[)"
              R"({"fieldId":"x","fieldType":"entry","hidden":false,"value":{"stringValue":"3","numericValue":3,"dataType":"numeric","errorString":null},"unitsId":"1","unitsLabel":"ft","formatted":"3 ft","text":null},)"
              R"({"fieldId":"y","fieldType":"calc","hidden":false,"value":{"stringValue":"33.00","numericValue":33,"dataType":"numeric","errorString":null},"unitsId":"1","unitsLabel":"#","formatted":"33.00 #","text":null},)"
              R"({"fieldId":"z","fieldType":"calc","hidden":true,"value":{"stringValue":"30.00","numericValue":30,"dataType":"numeric","errorString":null},"unitsId":"1","unitsLabel":"#","formatted":"30.00 #","text":null},)"
              R"({"fieldId":"kind","fieldType":"list","hidden":false,"value":{"stringValue":"2","numericValue":2,"dataType":"text","errorString":null},"unitsId":null,"unitsLabel":"","formatted":"two","text":null},)"
              R"({"fieldId":"p","fieldType":"text","hidden":false,"value":{"stringValue":"y is [[y.formatted]],\nkind [[kind.formatted]]","numericValue":0,"dataType":"text","errorString":null},"unitsId":null,"unitsLabel":"","formatted":"y is [[y.formatted]],\nkind [[kind.formatted]]","text":"y is 33.00 #,\nkind two"},)"
              R"({"fieldId":"head","fieldType":"spacer","hidden":false,"value":null,"unitsId":null,"unitsLabel":"","formatted":"","text":"Totals for 3 ft"}]})"
              "\n");
}

TEST(TopicCli, PassesAndSavedState)
{
    CliFixture f;
    auto one = f.run({"topic", "t", "--set", "x=1", "--passes", "1"});
    ASSERT_EQ(one.status, 0) << one.err;
    // With one pass, y adds x to z's earlier 0, giving 1.00, while z already holds 10.00.
    EXPECT_NE(one.out.find("  y\tcalc\t1.00 #\n"), std::string::npos) << one.out; // z was still 0
    EXPECT_NE(one.out.find("  z\tcalc hidden\t10.00 #\n"), std::string::npos) << one.out;
    // Each line of passage or label text is indented and prefixed with "| ".
    EXPECT_NE(one.out.find("    | y is 1.00 #,\n    | kind one\n"), std::string::npos) << one.out;
    // A list row shows the display text of its choice; a heading its label.
    EXPECT_NE(one.out.find("  kind\tlist\tone\n"), std::string::npos) << one.out;
    EXPECT_NE(one.out.find("  head\tspacer\t\n    | Totals for 1 ft\n"), std::string::npos) << one.out;

    // The value typed is kept in the documents folder.
    auto again = f.run({"topic", "t"});
    // With no --set, the x=1 saved by the previous run is read back, and with the default passes y
    // reaches 11.00.
    EXPECT_NE(again.out.find("  y\tcalc\t11.00 #\n"), std::string::npos) << again.out;
    // The t@x=4 link presets x. With zero passes, x is still listed.
    auto link = f.run({"topic", "t@x=4", "--passes", "0"});
    EXPECT_NE(link.out.find("  x\tentry\t4 ft\n"), std::string::npos) << link.out;
}

TEST(TopicCli, UsageErrors)
{
    CliFixture f;
    // Each call must fail with status 2 and a message. The calls cover a missing or extra topic
    // argument, --set without = or without a value, a negative or non-numeric pass count, setting
    // a calc field or an unknown field, and an unknown option.
    const std::vector<std::string> calls[] = {
        {"topic"}, {"topic", "t", "u"}, {"topic", "t", "--set", "x"}, {"topic", "t", "--set"},
        {"topic", "t", "--passes", "-1"}, {"topic", "t", "--passes", "two"}, {"topic", "t", "--set", "y=3"},
        {"topic", "t", "--set", "nothing=3"}, {"topic", "t", "--bogus"}};
    for (const auto& args : calls) {
        auto r = f.run(args);
        EXPECT_EQ(r.status, 2) << args.back();
        EXPECT_FALSE(r.err.empty());
    }
    // An unknown topic is a mistake in the call, not a topic to print.
    for (const char* link : {"missing", "cc:missing", "cc:"}) {
        // Even with --json, an unknown topic writes nothing to standard output.
        auto unknown = f.run({"--json", "topic", link});
        EXPECT_EQ(unknown.status, 2) << link;
        EXPECT_EQ(unknown.out, "") << link;
        EXPECT_NE(unknown.err.find(std::string("no topic '") + link + "'"), std::string::npos) << unknown.err;
    }
}

// The link as the text writes it names the topic.
TEST(TopicCli, TakesTheLinkFormOfATopic)
{
    CliFixture f;
    // The cc: prefix is accepted before the id. The text header gives id, title and type.
    auto link = f.run({"topic", "cc:t", "--set", "x=4"});
    ASSERT_EQ(link.status, 0) << link.err;
    EXPECT_NE(link.out.find("t: Test topic (calc)\n"), std::string::npos) << link.out;
    EXPECT_NE(link.out.find("  x\tentry\t4 ft\n"), std::string::npos) << link.out;
}

} // namespace
} // namespace fb
