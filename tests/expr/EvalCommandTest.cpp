/*
 * Checks the eval subcommand of the command-line tool through runCli, comparing exit status and
 * standard output in both the plain and the --json forms. Each runCli call is a separate run.
 */
#include "tests/support/RunCli.h"

#include <gtest/gtest.h>

namespace fb {
namespace {

using test::runCli;

TEST(EvalCommandTest, PrintsTheNumberOrTheError)
{
    // Each row pairs an expression with its plain and JSON output. Infinities and NaN appear as
    // quoted strings in JSON, and an empty expression prints 0. A parse error still exits with
    // status 0 and prints the message in place of the value.
    const struct {
        const char* expression;
        const char* text;
        const char* json;
    } cases[] = {
        {"1+2", "3\n", "{\"value\":3,\"error\":null}\n"},
        {"1/3", "0.33333333333333331\n", "{\"value\":0.33333333333333331,\"error\":null}\n"},
        {"1/0", "inf\n", "{\"value\":\"inf\",\"error\":null}\n"},
        {"-1/0", "-inf\n", "{\"value\":\"-inf\",\"error\":null}\n"},
        {"0/0", "nan\n", "{\"value\":\"nan\",\"error\":null}\n"},
        {"-2^2", "-4\n", "{\"value\":-4,\"error\":null}\n"},
        {"", "0\n", "{\"value\":0,\"error\":null}\n"},
        {"(1", "error = parse error\n", "{\"value\":null,\"error\":\"error = parse error\"}\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expression);
        const auto plain = runCli({"eval", c.expression});
        EXPECT_EQ(plain.status, 0);
        EXPECT_EQ(plain.out, c.text);
        const auto json = runCli({"--json", "eval", c.expression});
        EXPECT_EQ(json.status, 0);
        EXPECT_EQ(json.out, c.json);
    }
}

// A value assigned in one run reads as 0 in the next.
TEST(EvalCommandTest, EachRunStartsWithFreshVariables)
{
    EXPECT_EQ(runCli({"eval", "a=5"}).out, "5\n");
    EXPECT_EQ(runCli({"eval", "a"}).out, "0\n");
}

TEST(EvalCommandTest, WantsExactlyOneExpression)
{
    // Any argument count other than exactly one expression exits with status 2.
    EXPECT_EQ(runCli({"eval"}).status, 2);
    EXPECT_EQ(runCli({"eval", "1", "2"}).status, 2);
}

} // namespace
} // namespace fb
