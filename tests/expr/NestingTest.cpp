#include "core/expr/Evaluator.h"
#include "tests/expr/ExpectEvaluation.h"

#include <gtest/gtest.h>

#include <string>

namespace fb {
namespace {

using test::evaluatesTo;
using test::failsWith;
using test::kOverflow;

std::string repeat(const std::string& piece, int times)
{
    std::string out;
    for (int i = 0; i < times; ++i)
        out += piece;
    return out;
}

std::string parenthesised(int depth)
{
    return repeat("(", depth) + "1" + repeat(")", depth);
}

TEST(NestingTest, DeepButBoundedNestingEvaluates)
{
    Evaluator evaluator;
    EXPECT_TRUE(evaluatesTo(evaluator.evaluate(parenthesised(9000)), 1));
    EXPECT_TRUE(evaluatesTo(evaluator.evaluate(repeat("-", 9000) + "2"), 2));
    // Right-associative powers hold every operand until the end.
    EXPECT_TRUE(evaluatesTo(evaluator.evaluate(repeat("1^", 4000) + "2"), 1));
    EXPECT_TRUE(evaluatesTo(evaluator.evaluate(repeat("sqrt(", 3000) + "1" + repeat(")", 3000)), 1));
    // Left-associative chains do not nest at all.
    EXPECT_TRUE(evaluatesTo(evaluator.evaluate("0" + repeat("+1", 100000)), 100000));
}

TEST(NestingTest, NestingBeyondTheStackLimitOverflows)
{
    for (const std::string& text : {
             parenthesised(10000),
             parenthesised(200000),
             repeat("(", 50000),
             repeat("-", 20000) + "1",
             repeat("2^", 6000) + "1",
             repeat("a=", 6000) + "1",
             repeat("sin(", 6000) + "0" + repeat(")", 6000),
         }) {
        Evaluator evaluator;
        EXPECT_TRUE(failsWith(evaluator.evaluate(text), kOverflow)) << text.substr(0, 20) << "… (" << text.size() << ")";
        // Kept compiled, it fails the same way again.
        EXPECT_TRUE(failsWith(evaluator.evaluate(text), kOverflow));
    }
}

TEST(NestingTest, LimitLiesAtTenThousandStates)
{
    // The state stack holds the start state, one state per minus sign and
    // the number's state; it may never fill all 10,000 places.
    EXPECT_TRUE(evaluatesTo(Evaluator().evaluate(repeat("-", 9997) + "1"), -1));
    EXPECT_TRUE(failsWith(Evaluator().evaluate(repeat("-", 9998) + "1"), kOverflow));
}

} // namespace
} // namespace fb
