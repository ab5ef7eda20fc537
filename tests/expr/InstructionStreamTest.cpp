// The compiled form of expressions (Program.h) and the cache that keeps it
// (ProgramCache.h), seen through the evaluator: variables are named by slot
// in instructions that outlive any one evaluator, operands are read where
// the instruction that uses them stands, numbers alone are folded, and
// texts are recognised by their words.
#include "core/expr/Evaluator.h"
#include "tests/expr/ExpectEvaluation.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <numbers>
#include <random>
#include <string>
#include <vector>

namespace fb {
namespace {

using test::evaluatesTo;
using test::failsWith;
using test::kOverflow;
using test::kParseError;

std::string repeat(const std::string& piece, int times)
{
    std::string out;
    for (int i = 0; i < times; ++i)
        out += piece;
    return out;
}

// Values the compiler cannot see, so that the expected numbers are computed
// at run time as the evaluator computes them.
double opaque(double value)
{
    volatile double v = value;
    return v;
}

TEST(InstructionStreamTest, CompiledCodeReadsEachEvaluatorsOwnSlots)
{
    const char* text = "isA*isB-isC";
    Evaluator first;
    Evaluator second;
    first.setVariable("isA", 2);
    first.setVariable("isB", 3);
    first.setVariable("isC", 1);
    second.setVariable("isC", 5);
    EXPECT_TRUE(evaluatesTo(first.evaluate(text), 5));
    // The same compiled text, with slots second has never held: they read 0.
    EXPECT_TRUE(evaluatesTo(second.evaluate(text), -5));
    EXPECT_TRUE(evaluatesTo(Evaluator().evaluate(text), 0));
}

TEST(InstructionStreamTest, ValuesAreReadAtEveryRunNotWhenCompiled)
{
    Evaluator evaluator;
    for (const double value : {1.0, -2.5, 0.0, 1e300}) {
        evaluator.setVariable("ivX", value);
        const double x = opaque(value);
        EXPECT_TRUE(evaluatesTo(evaluator.evaluate("ivX*ivX"), x * x)) << value;
        EXPECT_TRUE(evaluatesTo(evaluator.evaluate("1-ivX"), 1 - x)) << value;
        EXPECT_TRUE(evaluatesTo(evaluator.evaluate("sqrt(abs(ivX))"), std::sqrt(std::fabs(x)))) << value;
        EXPECT_TRUE(evaluatesTo(evaluator.evaluate("-ivX^2"), -std::pow(x, 2))) << value;
    }
}

TEST(InstructionStreamTest, SlotsAddedAndClearedBetweenEvaluations)
{
    Evaluator evaluator;
    const char* text = "slotLate1+slotLate2*2";
    EXPECT_TRUE(evaluatesTo(evaluator.evaluate(text), 0));
    // Names first met after the code was compiled get slots past the end of
    // this evaluator's values, which then grow.
    EXPECT_TRUE(evaluatesTo(evaluator.evaluate("slotLater9=7"), 7));
    EXPECT_TRUE(evaluator.setVariable("slotLate2", 4));
    EXPECT_TRUE(evaluatesTo(evaluator.evaluate(text), 8));
    EXPECT_TRUE(evaluatesTo(evaluator.evaluate("slotLater9+" + std::string(text)), 15));
    evaluator.clearVariables();
    EXPECT_TRUE(evaluatesTo(evaluator.evaluate(text), 0));
    EXPECT_TRUE(evaluatesTo(evaluator.evaluate("slotLater9"), 0));
    EXPECT_TRUE(evaluatesTo(evaluator.evaluate("pi"), std::numbers::pi));
    EXPECT_TRUE(evaluatesTo(evaluator.evaluate("slotLate1=1"), 1));
    EXPECT_TRUE(evaluatesTo(evaluator.evaluate(text), 1));
}

// Every operator in every placement of its operands, against the same
// arithmetic done here: left op right, never turned round.
TEST(InstructionStreamTest, EveryOperatorInEveryFormKeepsItsOperandOrder)
{
    struct Operator {
        const char* sign;
        double (*apply)(double, double);
    };
    const Operator operators[] = {
        {"+", [](double l, double r) { return l + r; }},
        {"-", [](double l, double r) { return l - r; }},
        {"*", [](double l, double r) { return l * r; }},
        {"/", [](double l, double r) { return l / r; }},
        {"^", [](double l, double r) { return std::pow(l, r); }},
        {"%", [](double l, double r) { return std::fmod(l, r); }},
    };
    // Operand texts, with what each reads: a number, a variable, or a value
    // computed first (the "+0" keeps it from being a lone name).
    const struct {
        const char* text;
        double value;
    } lefts[] = {{"7.5", 7.5}, {"opL", 7.5}, {"(opL+0)", 7.5}, {"(opL*(opR+1))", 7.5 * 3}},
      rights[] = {{"2", 2}, {"opR", 2}, {"(opR+0)", 2}, {"(opR*(opL-5))", 2 * 2.5}};
    Evaluator evaluator;
    evaluator.setVariable("opL", 7.5);
    evaluator.setVariable("opR", 2);
    for (const auto& op : operators) {
        for (const auto& left : lefts) {
            for (const auto& right : rights) {
                const std::string text = std::string(left.text) + op.sign + right.text;
                EXPECT_TRUE(evaluatesTo(evaluator.evaluate(text), op.apply(opaque(left.value), opaque(right.value))))
                    << text;
            }
        }
    }
}

// A variable the expression assigns is read where it stands, before or
// after the assignment; any other may be read later, and is the same.
TEST(InstructionStreamTest, AssignmentsWithinAnExpressionAreSeenInOrder)
{
    Evaluator evaluator;
    const struct {
        const char* text;
        double want;
    } cases[] = {
        {"asA=1", 1},
        {"asA*(asA=3)", 3},                 // 1 * 3
        {"(asA=2)*asA", 4},
        {"asA-(asA=10)", -8},               // 2 - 10
        {"asA/(asA=4)+asA", 10 / 4.0 + 4},
        {"-asA^(asA=2)", -16},              // -(4^2)
        {"sqrt(asA)+(asA=9)+sqrt(asA)", std::sqrt(opaque(2)) + 9 + 3},
        {"asB*2+(asB=5)", 5},               // asB was 0
        {"asB*(asC=asB+1)-asC", 5 * 6 - 6},
        {"asD=asD+1", 1},
        {"asD=asD+1", 2},
    };
    for (const auto& c : cases)
        EXPECT_TRUE(evaluatesTo(evaluator.evaluate(c.text), c.want)) << c.text;
}

TEST(InstructionStreamTest, NumbersAloneAreFoldedToWhatRunningGives)
{
    const double one = opaque(1);
    const double zero = opaque(0);
    const struct {
        const char* text;
        double want;
    } cases[] = {
        {"1+2*3-4/5+6^2", 1 + 2 * opaque(3) - 4 / opaque(5) + std::pow(opaque(6), 2)},
        {"0.1+0.2", opaque(0.1) + opaque(0.2)},
        {"(1.1^1.7)%0.3", std::fmod(std::pow(opaque(1.1), 1.7), 0.3)},
        {"sin(dtor(30))*exp(-0.5)", std::sin(opaque(30) / 180 * std::numbers::pi) * std::exp(-opaque(0.5))},
        {"rint(2.5)+near(-0.5)+round(2.5)", std::rint(opaque(2.5)) + std::nearbyint(opaque(-0.5)) + std::round(2.5)},
        {"-0", -zero},
        {"0*-1", zero * -one},
        {"1/0", one / zero},
        {"1e400-1e400", std::numeric_limits<double>::quiet_NaN()},
        {"sqrt(-1)", std::numeric_limits<double>::quiet_NaN()},
        {"-(0/0)", std::numeric_limits<double>::quiet_NaN()},
    };
    for (const auto& c : cases)
        EXPECT_TRUE(evaluatesTo(Evaluator().evaluate(c.text), c.want)) << c.text;
}

TEST(InstructionStreamTest, ErrorsStayAfterCompilationAndKeepTheirStores)
{
    for (int run = 0; run < 2; ++run) {
        Evaluator evaluator;
        EXPECT_TRUE(failsWith(evaluator.evaluate("erA=2*3)"), kParseError));
        EXPECT_EQ(evaluator.variable("erA"), 6);
        EXPECT_TRUE(failsWith(evaluator.evaluate("(erB=erA+1)*(erC=erB"), kParseError));
        EXPECT_EQ(evaluator.variable("erB"), 7);
        EXPECT_EQ(evaluator.variable("erC"), 7);
        EXPECT_TRUE(failsWith(evaluator.evaluate("erD=1 erE=2"), kParseError));
        EXPECT_EQ(evaluator.variable("erD"), 1);
        EXPECT_EQ(evaluator.variable("erE"), 0);
        EXPECT_TRUE(failsWith(evaluator.evaluate(repeat("(", 20000) + "erF=1"), kOverflow));
        EXPECT_EQ(evaluator.variable("erF"), 0);
        EXPECT_TRUE(failsWith(evaluator.evaluate(repeat("erG=", 6000) + "1"), kOverflow));
        EXPECT_EQ(evaluator.variable("erG"), 0);
        // The error ends that evaluation only.
        EXPECT_TRUE(evaluatesTo(evaluator.evaluate("erA+erB"), 13));
    }
}

// Nesting that keeps values waiting at run time: past the places kept at
// hand, and far beyond.
TEST(InstructionStreamTest, DeepStacksAtRunTime)
{
    Evaluator evaluator;
    evaluator.setVariable("dsX", 1);
    evaluator.setVariable("dsY", 2);
    for (const int depth : {1, 30, 31, 32, 33, 100, 3000}) {
        // Each level waits with a computed value for the one inside it.
        const std::string text = repeat("(dsX+dsY)*(", depth) + "dsY" + repeat(")", depth);
        double want = 2;
        for (int level = 0; level < depth; ++level)
            want = opaque(3) * want;
        EXPECT_TRUE(evaluatesTo(evaluator.evaluate(text), want)) << depth;
        const std::string powers = repeat("(dsX+0)^(", depth) + "dsY" + repeat(")", depth);
        EXPECT_TRUE(evaluatesTo(evaluator.evaluate(powers), 1)) << depth;
    }
    EXPECT_TRUE(evaluatesTo(evaluator.evaluate("dsX" + repeat("+dsX", 100000)), 100001));
}

// Texts that differ in one byte, at every length and position around the
// sizes the cache keys by words, are different programs.
TEST(InstructionStreamTest, TextsDifferingInOneByteAreToldApart)
{
    Evaluator evaluator;
    for (int length = 1; length <= 41; length += 2) {
        // "1+1+...+1", length characters, adds up to ones.
        std::string base = "1";
        while (int(base.size()) < length)
            base += "+1";
        const double ones = (length + 1) / 2;
        for (const char* pad : {"", " "}) {
            const std::string padded = base + pad;
            ASSERT_TRUE(evaluatesTo(evaluator.evaluate(padded), ones)) << '"' << padded << '"';
            for (int at = 0; at < length; ++at) {
                // A one becomes a two, or a plus a minus.
                std::string text = padded;
                text[std::size_t(at)] = at % 2 == 0 ? '2' : '-';
                const double want = at % 2 == 0 ? ones + 1 : ones - 2;
                EXPECT_TRUE(evaluatesTo(evaluator.evaluate(text), want)) << '"' << text << '"';
                EXPECT_TRUE(evaluatesTo(evaluator.evaluate(padded), ones)) << '"' << padded << '"';
            }
        }
    }
}

// x^2 is computed without calling pow when the square is exact, by pow
// otherwise: either way it must be pow's result, bit for bit.
TEST(InstructionStreamTest, SquaresAreWhatPowGives)
{
    constexpr double inf = std::numeric_limits<double>::infinity();
    std::vector<double> xs = {0, -0.0, inf, -inf, std::numeric_limits<double>::quiet_NaN(),
                              std::numeric_limits<double>::denorm_min(), std::numeric_limits<double>::min(),
                              std::numeric_limits<double>::max(), std::sqrt(std::numeric_limits<double>::max()),
                              0.1, 12.5, -3.75, 1e154, 1e-154};
    // Around the largest significand whose square fits (94906265), the
    // smallest and largest normal squares, and powers of two.
    for (const double significand : {94906263.0, 94906265.0, 94906267.0, 1.0, 3.0, 67108863.0, 134217727.0}) {
        for (const int exponent : {-537, -536, -535, -511, -510, -30, 0, 30, 484, 485, 486, 511, 512})
            xs.push_back(std::ldexp(significand, exponent));
    }
    for (int k = -1074; k <= 1023; k += 7)
        xs.push_back(std::ldexp(1.0, k));
    for (int i = 0; i <= 3000; ++i)
        xs.push_back(i);
    for (int odd = 1; odd < (1 << 12); odd += 2) {
        for (const int exponent : {-60, -13, -1, 7, 40})
            xs.push_back(std::ldexp(odd, exponent));
    }
    std::mt19937_64 random(20240611);
    for (int i = 0; i < 20000; ++i) {
        // Significands of 24 to 30 bits, exact squares and not, and doubles
        // of any bits.
        const int bits = 24 + int(random() % 7);
        const double significand = double((random() >> (64 - bits)) | 1);
        xs.push_back(std::ldexp(significand, int(random() % 200) - 100));
        xs.push_back(std::bit_cast<double>(random()));
    }
    Evaluator evaluator;
    for (const double x : xs) {
        for (const double signedX : {x, -x}) {
            evaluator.setVariable("sqX", signedX);
            const double want = std::pow(opaque(signedX), opaque(2));
            // The square of a variable, and of a value computed first.
            EXPECT_TRUE(evaluatesTo(evaluator.evaluate("sqX^2"), want)) << std::hexfloat << signedX;
            EXPECT_TRUE(evaluatesTo(evaluator.evaluate("(1*sqX)^2"), want)) << std::hexfloat << signedX;
        }
    }
}

// Past the cache's capacity it starts again; what it gives stays right.
TEST(InstructionStreamTest, ManyDistinctTexts)
{
    Evaluator evaluator;
    evaluator.setVariable("mdX", 0.5);
    for (int round = 0; round < 2; ++round) {
        for (int k = 0; k < 10000; ++k) {
            const std::string text = "mdX*" + std::to_string(k) + "+1";
            ASSERT_TRUE(evaluatesTo(evaluator.evaluate(text), 0.5 * k + 1)) << text;
        }
    }
}

} // namespace
} // namespace fb
