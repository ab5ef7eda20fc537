/*
 * Checks the expression evaluator against expected numbers or the parse error message, through
 * evaluatesTo and failsWith, so -0 and NaN are told apart exactly. The tests cover precedence and
 * associativity, IEEE special values, every built-in function, number literals, lexical and syntax
 * errors, and case-sensitive names. Most cases use a fresh Evaluator, so assigned variables do not
 * carry over; the case-sensitivity test reuses one so that it can read names after assigning
 * Width.
 */
#include "core/expr/Evaluator.h"
#include "tests/expr/ExpectEvaluation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <string>

namespace fb {
namespace {

using test::evaluatesTo;
using test::failsWith;
using test::kParseError;

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

struct ValueCase {
    const char* text;
    double want;
};

// Each case gets a new Evaluator, so a variable assigned in one case reads as 0 in the next.
void expectValues(std::initializer_list<ValueCase> cases)
{
    for (const auto& c : cases) {
        Evaluator evaluator;
        EXPECT_TRUE(evaluatesTo(evaluator.evaluate(c.text), c.want)) << "for \"" << c.text << "\"";
    }
}

TEST(ExpressionTest, PrecedenceAndAssociativity)
{
    // % shares the level of ^, binds tighter than *, and is right-associative: 2*7%4 is 2*(7%4) =
    // 6, 10%4%3 is 10%(4%3) = 0, and 2^3%5 is 2^(3%5) = 8. Unary minus binds looser than ^, so
    // -2^2 is -4. Assignment takes the rest of the expression, so 1+a=2+3 is 1+(a=5) = 6. Operands
    // are read left to right, so a*(a=3) is 0*3.
    expectValues({
        {"", 0},
        {" \t ", 0},
        {"42", 42},
        {"1+2*3", 7},
        {"(1+2)*3", 9},
        {"2-3-4", -5},
        {"8/4/2", 1},
        {"2^3^2", 512},
        {"-2^2", -4},
        {"(-2)^2", 4},
        {"2^-1", 0.5},
        {"-2^-2", -0.25},
        {"2*7%4", 6},
        {"10%4%3", 0},
        {"2^3%5", 8},
        {"2%3^2", 2},
        {"-7%3", -1},
        {"7%-3", 1},
        {"-2*3", -6},
        {"2*-3", -6},
        {"2--5.000000", 7},
        {"--2", 2},
        {"6/-2^2", -1.5},
        {"a=b=3", 3},
        {"1+a=2+3", 6},
        {"2*a=3+4", 14},
        {"-a=3", -3},
        {"(a=2)*a", 4},
        {"a*(a=3)", 0},
        {"pi", std::numbers::pi},
        {"pi=3", 3},
    });
}

TEST(ExpressionTest, ArithmeticFollowsIeee)
{
    // Division by zero and overflowing literals give infinities, % by zero gives NaN, and the sign
    // of zero survives.
    expectValues({
        {"1/0", kInf},
        {"-1/0", -kInf},
        {"0/0", kNaN},
        {"1%0", kNaN},
        {"1e400", kInf},
        {"-1e400", -kInf},
        {"sqrt(-1)", kNaN},
        {"0*-1", -0.0},
        {"2^0.5", std::sqrt(2.0)},
        {"0.1+0.2", 0.1 + 0.2},
    });
}

TEST(ExpressionTest, SyntaxErrorsEndTheEvaluation)
{
    // Functions need parentheses, there is no unary plus or implicit multiplication, and only a
    // bare name can be assigned.
    for (const char* text : {
             "(1", "1)", "()", "(", ")", "2(3)", "(2)3", "+2", "1+", "*1", "1 2", "a b", "1**2", "1^^2",
             "sin 0", "sin", "sin(1", "sin()", "sin(1)(2)", "sin=1", "1=2", "(a)=3", "a=", "a+b=", "=1",
             "1,5", "1;2", "a_b", "_a", "x#", "1 = 2",
         }) {
        Evaluator evaluator;
        EXPECT_TRUE(failsWith(evaluator.evaluate(text), kParseError)) << "for \"" << text << "\"";
    }
}

TEST(ExpressionTest, EveryFunction)
{
    const double pi = std::numbers::pi;
    // At run time, as the evaluator calls them: the compiler would fold
    // constant calls with its own, sometimes differently rounded, library.
    volatile double half = 0.5;
    const double h = half;
    // near rounds halves to even and keeps the sign of zero. log2x, written without parentheses,
    // is just an unset name that reads as 0.
    expectValues({
        {"sin(0.5)", std::sin(h)},
        {"cos(0.5)", std::cos(h)},
        {"tan(0.5)", std::tan(h)},
        {"asin(0.5)", std::asin(h)},
        {"acos(0.5)", std::acos(h)},
        {"atan(0.5)", std::atan(h)},
        {"sinh(0.5)", std::sinh(h)},
        {"cosh(0.5)", std::cosh(h)},
        {"tanh(0.5)", std::tanh(h)},
        {"asinh(0.5)", std::asinh(h)},
        {"acosh(1.5)", std::acosh(3 * h)},
        {"atanh(0.5)", std::atanh(h)},
        {"log(1000)", 3},
        {"log2(8)", 3},
        {"ln(10)", std::log(20 * h)},
        {"exp(2)", std::exp(4 * h)},
        {"abs(-3)", 3},
        {"sqrt(16)", 4},
        {"ceil(-2.5)", -2},
        {"floor(-2.5)", -3},
        {"trunc(-2.7)", -2},
        {"round(2.5)", 3},
        {"round(-2.5)", -3},
        {"rint(2.5)", 2},
        {"rint(3.5)", 4},
        {"near(2.5)", 2},
        {"near(-0.5)", -0.0},
        {"dtor(90)", 90.0 / 180 * pi},
        {"rtod(1)", 1 / pi * 180},
        {"dtor(180)", pi},
        {"acosh(0)", kNaN},
        {"ln(0)", -kInf},
        // A function takes a whole expression, itself possibly an assignment.
        {"sqrt(x=9)+x", 12},
        {"-abs(-2)^2", -4},
        {"log2x", 0},
    });
}

TEST(ExpressionTest, Numbers)
{
    // 007 is decimal, not octal, and hex integers and hex floats are accepted. 1e-400 underflows
    // to 0, while the subnormal 4.9e-324 is kept.
    expectValues({
        {".5", 0.5},
        {"5.", 5},
        {"5.+1", 6},
        {"1e3", 1000},
        {"2.5E-4", 2.5e-4},
        {"1E+2", 100},
        {"007", 7},
        {"0x10", 16},
        {"0X1f", 31},
        {"0x1p3", 8},
        {"0x.8", 0.5},
        {"1e-400", 0},
        {"4.9e-324", 4.9e-324},
    });
}

TEST(ExpressionTest, LexicalErrors)
{
    // Numbers end where strtod stops, so these leave two operands side by side.
    for (const char* text : {".", "1.5.2", "1..2", ". 5", ".+5", "1e", "1e+", "1e2e", "0x", "0xg", "2x"})
        EXPECT_TRUE(failsWith(Evaluator().evaluate(text), kParseError)) << "for \"" << text << "\"";
    // Only spaces and tabs separate tokens; every other character is refused.
    for (const char* text : {"1\n", "\n", "1\r", "1\v+2", "1\f", "1!", "\"1\"", "[1]", "1&2", "a.b", "1 $", "\x7f"})
        EXPECT_TRUE(failsWith(Evaluator().evaluate(text), kParseError)) << "for \"" << text << "\"";
    // An embedded NUL is refused rather than ending the text early.
    EXPECT_TRUE(failsWith(Evaluator().evaluate(std::string("1+\0" "2", 4)), kParseError));
    EXPECT_TRUE(failsWith(Evaluator().evaluate("caf\xc3\xa9"), kParseError));
}

TEST(ExpressionTest, NamesAreCaseSensitive)
{
    Evaluator evaluator;
    ASSERT_TRUE(evaluatesTo(evaluator.evaluate("Width=2"), 2));
    EXPECT_TRUE(evaluatesTo(evaluator.evaluate("width"), 0));
    EXPECT_TRUE(evaluatesTo(evaluator.evaluate("Pi"), 0));
    EXPECT_TRUE(evaluatesTo(evaluator.evaluate("SIN"), 0));
    // SIN alone is an unset variable, but SIN with parentheses is no function, so the call is a
    // syntax error.
    EXPECT_TRUE(failsWith(evaluator.evaluate("SIN(0)"), kParseError));
}

} // namespace
} // namespace fb
