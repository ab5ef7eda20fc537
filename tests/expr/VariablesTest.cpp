#include "core/expr/Evaluator.h"
#include "tests/expr/ExpectEvaluation.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cstdio>
#include <limits>
#include <numbers>
#include <string>

namespace fb {
namespace {

using test::evaluatesTo;
using test::failsWith;
using test::kParseError;
using test::sameNumber;

TEST(VariablesTest, AssignmentsStayWithTheirEvaluator)
{
    Evaluator first;
    Evaluator second;
    EXPECT_TRUE(evaluatesTo(first.evaluate("rate=5"), 5));
    EXPECT_TRUE(evaluatesTo(first.evaluate("rate*2"), 10));
    EXPECT_TRUE(evaluatesTo(second.evaluate("rate*2"), 0));
    EXPECT_TRUE(evaluatesTo(second.evaluate("neverAssigned"), 0));
    EXPECT_EQ(first.variable("rate"), 5);
    EXPECT_EQ(second.variable("rate"), 0);
}

TEST(VariablesTest, PiIsAnOrdinaryVariable)
{
    Evaluator evaluator;
    EXPECT_EQ(evaluator.variable("pi"), std::numbers::pi);
    EXPECT_TRUE(evaluatesTo(evaluator.evaluate("pi=3"), 3));
    EXPECT_TRUE(evaluatesTo(evaluator.evaluate("pi*2"), 6));
    EXPECT_TRUE(evaluatesTo(Evaluator().evaluate("pi"), std::numbers::pi));

    evaluator.evaluate("other=4");
    evaluator.clearVariables();
    EXPECT_EQ(evaluator.variable("other"), 0);
    EXPECT_EQ(evaluator.variable("pi"), std::numbers::pi);
}

TEST(VariablesTest, SetVariableTakesOnlyNamesAnExpressionCanRead)
{
    Evaluator evaluator;
    EXPECT_TRUE(evaluator.setVariable("width", 2.5));
    EXPECT_TRUE(evaluatesTo(evaluator.evaluate("width*12"), 30));
    // Set exactly, unlike the six decimals of a printed assignment.
    EXPECT_TRUE(evaluator.setVariable("tiny", 4e-7));
    EXPECT_EQ(evaluator.variable("tiny"), 4e-7);

    for (const char* name : {"", "a_b", "2a", "a b", "sin", "sqrt"})
        EXPECT_FALSE(evaluator.setVariable(name, 1)) << name;
    EXPECT_TRUE(evaluatesTo(evaluator.evaluate("sqrt(4)"), 2));
    EXPECT_EQ(evaluator.variable("sin"), 0);
}

// assign must give what evaluating the printed assignment gives, in the value
// returned and in every variable it leaves.
TEST(VariablesTest, AssignMatchesThePrintedAssignment)
{
    constexpr double inf = std::numeric_limits<double>::infinity();
    constexpr double nan = std::numeric_limits<double>::quiet_NaN();
    const double values[] = {2.5, -3.25, 0, -0.0, 4e-7, -4e-7, 5e-7, 0.1234565, 123456.7890125, 1e300, -1e22,
                             std::numeric_limits<double>::max(), std::numeric_limits<double>::denorm_min(),
                             inf, -inf, nan, -nan};
    for (const char* name : {"width", "x1", "inf", "a_b", "sin", "2a", "x=y", ""}) {
        for (double value : values) {
            // The value in full: its shortest digits that read back the same.
            char digits[400];
            *std::to_chars(digits, digits + sizeof digits, value, std::chars_format::fixed).ptr = '\0';
            char printed[500];
            std::snprintf(printed, sizeof printed, "%s = %s", name, digits);
            Evaluator byText;
            Evaluator byAssign;
            // Infinity and NaN print as names; give those names values to read.
            for (Evaluator* e : {&byText, &byAssign}) {
                e->setVariable("inf", 7);
                e->setVariable("nan", 8);
            }
            const Evaluation want = byText.evaluate(printed);
            const Evaluation got = byAssign.assign(name, value);
            SCOPED_TRACE(printed);
            EXPECT_EQ(got.error, want.error);
            EXPECT_TRUE(sameNumber(got.value, want.value)) << got.value << " vs " << want.value;
            for (const char* read : {"width", "x1", "inf", "nan", "x", "y"})
                EXPECT_TRUE(sameNumber(byAssign.variable(read), byText.variable(read))) << read;
        }
    }
}

TEST(VariablesTest, OldStyleAssignmentsPassNumbersInFull)
{
    Evaluator evaluator;
    EXPECT_TRUE(evaluatesTo(evaluator.assign("width", 2.5), 2.5));
    EXPECT_TRUE(evaluatesTo(evaluator.assign("small", 0.0000004), 0.0000004));
    EXPECT_TRUE(evaluatesTo(evaluator.assign("third", 1.0 / 3), 1.0 / 3));
    EXPECT_TRUE(evaluatesTo(evaluator.evaluate("width*12+small"), 2.5 * 12 + 0.0000004));
    EXPECT_TRUE(evaluatesTo(evaluator.evaluate("third*3"), 1));
    EXPECT_TRUE(failsWith(evaluator.assign("field_1", 3), kParseError));
    EXPECT_TRUE(evaluatesTo(evaluator.assign("total", std::numeric_limits<double>::infinity()), 0));
}

// Actions run as the parser reduces, so assignments completed before a
// syntax error has been seen stay made.
TEST(VariablesTest, AssignmentsBeforeASyntaxErrorStay)
{
    Evaluator evaluator;
    EXPECT_TRUE(failsWith(evaluator.evaluate("a=3)"), kParseError));
    EXPECT_EQ(evaluator.variable("a"), 3);
    EXPECT_TRUE(failsWith(evaluator.evaluate("b=2+"), kParseError));
    EXPECT_EQ(evaluator.variable("b"), 0);
    EXPECT_TRUE(failsWith(evaluator.evaluate("(c=4)+(d=5"), kParseError));
    // d=5 is complete once the end is seen, before the missing ")" is.
    EXPECT_EQ(evaluator.variable("c"), 4);
    EXPECT_EQ(evaluator.variable("d"), 5);
    // The same text again, now compiled once and kept, acts the same.
    Evaluator again;
    EXPECT_TRUE(failsWith(again.evaluate("a=3)"), kParseError));
    EXPECT_EQ(again.variable("a"), 3);
}

} // namespace
} // namespace fb
