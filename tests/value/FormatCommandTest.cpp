/*
 * Runs the CLI's format subcommand end to end and checks what it prints and its exit status. Each
 * run puts the global --documents option with a fresh temporary directory before "format", so the
 * cases give only the type, the text and the options. Output is checked in plain and JSON form,
 * with the zone and locale taken from the environment, and malformed calls must end as usage
 * errors.
 */
#include "tests/support/RunCli.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

namespace fb {
namespace {

using test::ScopedEnv;

class FormatCommand : public ::testing::Test {
protected:
    // The arguments come by value, so the inserted prefix never touches the caller's vector.
    test::CliResult run(std::vector<std::string> args)
    {
        args.insert(args.begin(), {"--documents", documents.path(), "format"});
        return test::runCli(args);
    }
    // A new temporary directory comes with each fixture instance, so runs in different tests share
    // no documents.
    test::TempDir documents;
};

TEST_F(FormatCommand, PrintsWhatAFieldShows)
{
    struct Case {
        std::vector<std::string> args;
        const char* shown;
    };
    // For "date" the --symbol option carries the date pattern rather than a currency sign; the
    // inches row 3.96875 is exactly 31/32 over 3 and prints "3".
    const Case cases[] = {
        {{"numeric", "1234567.891", "--label", "ft"}, "1,234,567.891 ft"},
        {{"money", "1234.5", "--symbol", "$"}, "$1,234.5"},
        {{"feet", "5.2916667"}, "5\u2019 3 <super>1</super>/<sub>2</sub>\u201D"},
        {{"inches", "3.96875"}, "3\u201D"},
        {{"d h:m", "50.5"}, "2d 02:30"},
        {{"y m d", "9125"}, "1y 15d"},
        {{"weekdays", "65"}, "SuS"},
        {{"text", "as typed, 1234"}, "as typed, 1234"},
        {{"numeric", "inf"}, "Infinity (\u221E)"},
        {{"date", "0", "--symbol", "yyyy-MM-dd HH:mm"}, "2001-01-01 00:00"},
    };
    for (const auto& c : cases) {
        const auto result = run(c.args);
        EXPECT_EQ(result.status, 0) << result.err;
        EXPECT_EQ(result.out, std::string(c.shown) + "\n") << c.args[0] << " " << c.args[1];
    }
}

TEST_F(FormatCommand, DatesUseTheZoneOfTheEnvironment)
{
    // The zone applies only while zone lives; 646833600 seconds is the moment the ICU tests call
    // midsummer, 12:00 UTC, which is 08:00 EDT.
    ScopedEnv zone("TZ", "America/New_York");
    const auto result = run({"date", "646833600", "--symbol", "d MMM y HH:mm zzz"});
    EXPECT_EQ(result.out, "1 Jul 2021 08:00 EDT\n");
}

TEST_F(FormatCommand, JsonGivesTheValueAndItsDisplay)
{
    // stringValue keeps the grouped text as typed while numericValue holds the parsed 1234.5; the
    // display puts the euro sign before the grouped number.
    const auto result = run({"--json", "money", "1,234.5", "--symbol", "\u20AC"});
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.out, "{\"stringValue\":\"1,234.5\",\"numericValue\":1234.5,\"dataType\":\"money\","
                          "\"errorString\":null,\"convertedStringValue\":\"\u20AC1,234.5\"}\n");
}

TEST_F(FormatCommand, NumbersKeepTheirPointUnderADecimalCommaLocale)
{
    // Under a decimal-comma locale both the JSON number and the display keep '.'; find is used so
    // the other keys do not matter.
    ScopedEnv locale("LC_ALL", "de_DE.UTF-8");
    const auto result = run({"--json", "numeric", "0.25"});
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_NE(result.out.find("\"numericValue\":0.25,"), std::string::npos) << result.out;
    EXPECT_NE(result.out.find("\"convertedStringValue\":\"0.25\""), std::string::npos) << result.out;
}

TEST_F(FormatCommand, MalformedCallsAreUsageErrors)
{
    // The four calls are no arguments, a type without text, an extra positional and --symbol
    // without its value; each must exit 2 and print the usage line on stderr.
    for (const auto& args : std::vector<std::vector<std::string>>{{}, {"numeric"}, {"numeric", "1", "2"},
                                                                  {"money", "1", "--symbol"}}) {
        const auto result = run(args);
        EXPECT_EQ(result.status, 2);
        EXPECT_NE(result.err.find("usage: fieldbook-cli format"), std::string::npos) << result.err;
    }
}

} // namespace
} // namespace fb
