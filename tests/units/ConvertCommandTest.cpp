/*
 * Runs the command-line tool's convert subcommand end to end against a temporary library holding
 * the fixture unit families. Each test builds a ConvertRun, which writes the families to disk
 * before any call is made. The positional arguments are family id, amount, from-units id and
 * to-units id, followed by options. Exit status 0 means success, 1 means a conversion error that
 * is still reported on standard output, and 2 means a malformed call that prints nothing.
 */
#include "tests/support/RunCli.h"
#include "tests/support/TempDir.h"
#include "tests/units/UnitFamilies.h"

#include <gtest/gtest.h>

namespace fb {
namespace {

using test::runCli;

struct ConvertRun {
    // The directory lives as long as the run, so every convert call in a test reads the same
    // written content.
    test::TempDir dir;
    ConvertRun()
    {
        test::ContentBuilder content;
        test::addFixtureFamilies(content);
        content.writeTo(dir.path());
    }

    test::CliResult convert(std::vector<std::string> args)
    {
        // Both lookup directories point at the one temp dir and go before the subcommand name, so
        // each case lists only what follows "convert".
        args.insert(args.begin(), {"--resources", dir.path(), "--documents", dir.path(), "convert"});
        return runCli(args);
    }
};

TEST(ConvertCommand, PrintsTheConvertedValue)
{
    ConvertRun run;
    struct Case {
        std::vector<std::string> args;
        std::string out;
    };
    // The first case converts 10 feet to metres, 10 / 3.28084, which prints as 3.048. With
    // --rounded and format 0.2 the number itself comes back rounded to 3.05. Converting feet to
    // feet reports dataType "feet", the target unit's entry.
    const Case cases[] = {
        {{"2", "10", "2", "1"}, "stringValue: 3.048\nnumericValue: 3.047999902464003\ndataType: numeric\n"},
        {{"2", "10", "2", "1", "--rounded", "--format", "0.2"}, "stringValue: 3.05\nnumericValue: 3.0499999999999998\ndataType: numeric\n"},
        {{"7", "100", "C", "F"}, "stringValue: 212\nnumericValue: 212\ndataType: numeric\n"},
        {{"2", "12.5", "2", "2"}, "stringValue: 12.5\nnumericValue: 12.5\ndataType: feet\n"},
    };
    for (const auto& c : cases) {
        auto result = run.convert(c.args);
        EXPECT_EQ(result.status, 0) << result.err;
        EXPECT_EQ(result.out, c.out);
    }
}

TEST(ConvertCommand, JsonAndErrors)
{
    ConvertRun run;
    auto result = run.convert({"--json", "7", "212", "F", "C", "--format", "0.1"});
    EXPECT_EQ(result.status, 0) << result.err;
    // Format 0.1 keeps the trailing zero in the text "100.0", while the JSON number prints as 100;
    // errorString is null on success.
    EXPECT_EQ(result.out, "{\"stringValue\":\"100.0\",\"numericValue\":100,\"dataType\":\"numeric\",\"errorString\":null}\n");

    // Unit 99 is not in family 2, so the exit status is 1, but a full JSON record with dataType
    // "error" is still printed.
    result = run.convert({"--json", "2", "10", "99", "1"});
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.out, "{\"stringValue\":\"\",\"numericValue\":0,\"dataType\":\"error\","
                          "\"errorString\":\"Conversion error, unitsId: 99 not found in 2\"}\n");
}

TEST(ConvertCommand, MalformedCalls)
{
    ConvertRun run;
    // The calls are a missing to-units id, --format with no value, and an unknown option
    // "--round".
    for (const auto& args : std::vector<std::vector<std::string>>{
             {"2", "10", "2"}, {"2", "10", "2", "1", "--format"}, {"2", "10", "2", "1", "--round"}}) {
        auto result = run.convert(args);
        EXPECT_EQ(result.status, 2) << args.size();
        EXPECT_TRUE(result.out.empty());
    }
}

} // namespace
} // namespace fb
