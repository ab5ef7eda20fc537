// The functions that cut to a whole number, on products and quotients of the
// decimal figures people type: each result is checked against the same
// figure worked out in exact rational arithmetic, so float noise such as
// 86.4 / 0.3 = 288.00000000000006 can not move a count a whole step.
#include "core/expr/Evaluator.h"
#include "tests/expr/ExpectEvaluation.h"
#include "tests/support/ExactRational.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace fb {
namespace {

using test::ceilOf;
using test::Decimal;
using test::evaluatesTo;
using test::floorOf;
using test::Rational;
using test::rintOf;
using test::roundOf;
using test::truncOf;
using test::kTypedDecimals;

struct Cut {
    const char* name;
    std::int64_t (*exact)(Rational);
};

const Cut kCuts[] = {
    {"ceil", ceilOf}, {"floor", floorOf}, {"trunc", truncOf},
    {"round", roundOf}, {"rint", rintOf}, {"near", rintOf},
};

void expectCuts(const std::string& expression, Rational exact)
{
    for (const Cut& cut : kCuts) {
        const std::string text = std::string(cut.name) + "(" + expression + ")";
        Evaluator evaluator;
        EXPECT_TRUE(evaluatesTo(evaluator.evaluate(text), double(cut.exact(exact)))) << text;
    }
}

TEST(WholeNumberTest, ProductsAndQuotientsOfDecimalsCutAsTheirExactValues)
{
    for (const Decimal& a : kTypedDecimals) {
        for (const Decimal& b : kTypedDecimals) {
            expectCuts(std::string(a.text) + "*" + b.text, a.exact * b.exact);
            expectCuts(std::string(a.text) + "/" + b.text, a.exact / b.exact);
            for (const Decimal& c : kTypedDecimals) {
                expectCuts(std::string(a.text) + "*" + b.text + "/" + c.text, a.exact * b.exact / c.exact);
                expectCuts(std::string(a.text) + "/" + b.text + "/" + c.text, a.exact / b.exact / c.exact);
            }
        }
    }
}

// The sample library's own equations, with its fields assigned as an
// old-style calculation assigns them (six decimals).
TEST(WholeNumberTest, TheSampleEquationsCountAsWorkedOutByHand)
{
    struct Case {
        const char* name;
        std::vector<std::pair<const char*, double>> fields;
        const char* equation;
        Rational exact;
    };
    const Rational volume = Rational{20, 1} * Rational{12, 1} * Rational{4, 12} * Rational{108, 100} / Rational{27, 1};
    const Case cases[] = {
        {"slab bags of 40 lb", {{"volume", 3.2}, {"bagyield", 0.3}}, "ceil(volume*27/bagyield)",
         volume * Rational{27, 1} / Rational{3, 10}},
        {"slab bags of 60 lb", {{"volume", 3.2}, {"bagyield", 0.45}}, "ceil(volume*27/bagyield)",
         volume * Rational{27, 1} / Rational{45, 100}},
        {"slab bags of 80 lb", {{"volume", 3.2}, {"bagyield", 0.6}}, "ceil(volume*27/bagyield)",
         volume * Rational{27, 1} / Rational{3, 5}},
        {"stair risers", {{"totalRise", 99.4}, {"maxRiser", 7.1}}, "ceil(totalRise/maxRiser)",
         Rational{497, 5} / Rational{71, 10}},
        {"stair risers by default", {{"totalRise", 105}, {"maxRiser", 7.75}}, "ceil(totalRise/maxRiser)",
         Rational{105, 1} / Rational{31, 4}},
        {"paint gallons", {{"gallons", 2.1}}, "ceil(gallons)", Rational{21, 10}},
        // New style: the tags are replaced by the fields' texts.
        {"sheets", {}, "ceil(160.0*(1+10/100)/32)", Rational{160, 1} * Rational{11, 10} / Rational{32, 1}},
        {"sheets of 4 x 9", {}, "ceil(86.4*(1+25/100)/36)", Rational{432, 5} * Rational{5, 4} / Rational{36, 1}},
    };
    for (const Case& c : cases) {
        Evaluator evaluator;
        for (const auto& [name, value] : c.fields)
            ASSERT_FALSE(evaluator.assign(name, value).error) << c.name;
        EXPECT_TRUE(evaluatesTo(evaluator.evaluate(c.equation), double(ceilOf(c.exact)))) << c.name;
    }
    // The counts the slab's passage states: 288 bags of 40 lb, 144 of 80 lb.
    EXPECT_EQ(ceilOf(volume * Rational{27, 1} / Rational{3, 10}), 288);
    EXPECT_EQ(ceilOf(volume * Rational{27, 1} / Rational{3, 5}), 144);
}

// Noise is settled, real fractions are not: a count just above a whole
// number by more than noise still rounds up.
TEST(WholeNumberTest, FractionsBeyondNoiseStillCount)
{
    const struct {
        const char* text;
        double want;
    } cases[] = {
        {"ceil(288.000001)", 289},
        {"ceil(1000000.01)", 1000001},
        {"floor(0.9999999)", 0},
        {"ceil(0.1*3-0.3)", 0},
        {"round(2.675*100)", 268},
        {"round(0.5000001)", 1},
        {"rint(0.49999)", 0},
        {"floor(800000000.6)", 800000000},
    };
    for (const auto& c : cases)
        EXPECT_TRUE(evaluatesTo(Evaluator().evaluate(c.text), c.want)) << c.text;
}

} // namespace
} // namespace fb
