// Calculated fields: old-style equations (fields as variables) and new-style
// ones (fields as tags), errors, parameters and the order of a layout pass.
#include "core/calc/CalcField.h"
#include "core/calc/EntryField.h"
#include "core/calc/TextField.h"
#include "tests/calc/CalcFixture.h"

#include <cmath>

namespace fb {
namespace {

using test::CalcFixture;
using test::fieldOf;

struct EquationCase {
    const char* name;
    // Read as a plain number, family "1".
    std::string input;    // typed into the entry field "x" (a plain number)
    std::string equation; // of the calculated field "r"
    std::string oldStyle;
    double expected;      // NaN: expect not-a-number
};

class EquationCases : public ::testing::TestWithParam<EquationCase> {};

TEST_P(EquationCases, Computes)
{
    const EquationCase& c = GetParam();
    CalcFixture f;
    // width is a length entry shown in feet with default 2.5, so the old-style case width*12+x
    // with x at 4 gives 2.5*12+4 = 34.
    f.field({{"fieldId", "x"}, {"fieldType", "entry"}, {"unitTypeId", "1"}, {"defaultUnitsId", "1"}})
        .field({{"fieldId", "width"}, {"fieldType", "entry"}, {"unitTypeId", "2"}, {"defaultUnitsId", "1"},
                {"defaultValue", "2.5"}})
        .field({{"fieldId", "r"}, {"fieldType", "calc"}, {"unitTypeId", "1"}, {"defaultUnitsId", "1"},
                {"format", "0.6"}, {"equation", c.equation}, {"oldStyle", c.oldStyle}});
    auto topic = f.topic();
    fieldOf<EntryField>(*topic, "x").changeValue(c.input);
    topic->refreshFields();
    const ValuePtr& result = fieldOf<CalcField>(*topic, "r").stdValue;
    ASSERT_TRUE(result);
    // gtest evaluates the streamed message only when the expectation fails, so errorString is read
    // only for an error value.
    EXPECT_FALSE(result->isError()) << *result->errorString();
    // NaN never compares equal to itself, so those cases are checked with isnan.
    if (std::isnan(c.expected))
        EXPECT_TRUE(std::isnan(result->numericValue()));
    else
        EXPECT_DOUBLE_EQ(result->numericValue(), c.expected);
}

// A lone point reads as zero (.+1 gives 1). Grouping commas are accepted. An unknown name or a tag
// for a missing field reads as zero. With x at 3, "x = x*2" gives 6. 1e400 overflows to infinity
// and sqrt(-1) gives NaN, neither as an error value. round(pi*2*1000) gives 6283.
INSTANTIATE_TEST_SUITE_P(
    Calc, EquationCases,
    ::testing::Values(
        EquationCase{"OldStyleNamesFields", "4", "width*12+x", "YES", 34},
        EquationCase{"OldStyleSmallValueInFull", "0.0000004", "x*1000000", "YES", 0.4},
        EquationCase{"NewStyleSmallValueInFull", "0.0000123", "[[x.value]]*1000000", "NO", 12.3},
        EquationCase{"LonePointIsUndefined", ".", "x+1", "YES", 1},
        EquationCase{"GroupedInput", "1,234.5", "x", "YES", 1234.5},
        EquationCase{"MisspeltNameIsZero", "3", "y+1", "YES", 1},
        EquationCase{"EquationAssignsLocally", "3", "x = x*2", "YES", 6},
        EquationCase{"NewStyleTags", "-5", "2-[[x.value]]", "NO", 7},
        EquationCase{"NewStyleMissingField", "1", "[[missing.value]]+[[x.value]]", "NO", 1},
        EquationCase{"NewStyleEmptyAfterSubstitution", "1", "[[missing.formatted]]", "NO", 0},
        EquationCase{"Overflow", "1", "1e400", "YES", INFINITY},
        EquationCase{"DomainError", "1", "sqrt(-1)", "YES", NAN},
        EquationCase{"PiIsKnown", "2", "round(pi*x*1000)", "YES", 6283}),
    [](const auto& info) { return std::string(info.param.name); });

// Equations read field values in full, in both styles: six decimals would cut
// these and leave the result off in its last places. Passages still show the
// six-decimal print.
TEST(CalcField, EquationsReadFieldValuesInFull)
{
    struct Case {
        const char* source;   // equation of the field "a" the others read
        const char* oldStyle; // reading "a" as a variable
        const char* newStyle; // reading "a" through a tag
        double expected;
        const char* printed;  // what "[[a.value]]" shows in a passage
    };
    // The results are compared exactly, so a must be read in full: 1/3 read as 0.333333 would give
    // 0.999999 instead of 1.
    const Case cases[] = {
        {"1/3", "a*3", "[[a.value]]*3", 1, "0.333333"},
        {"-2/3", "a*3", "[[a.value]]*3", -2, "-0.666667"},
        {"0.0000123", "a*1000000", "[[a.value]]*1000000", 12.3, "0.000012"},
        {"25.4/3", "a*3/25.4", "[[a.value]]*3/25.4", 1, "8.466667"},
        {"1234567.891234567", "a*1000", "[[a.value]]*1000", 1234567891.234567, "1234567.891235"},
        {"1e9/7", "a*7/1e9", "[[a.value]]*7/1e9", 1, "142857142.857143"},
    };
    // A fresh fixture and library for each case.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.source);
        CalcFixture f;
        f.field({{"fieldId", "a"}, {"fieldType", "calc"}, {"unitTypeId", "1"}, {"defaultUnitsId", "1"},
                 {"equation", c.source}, {"oldStyle", "NO"}})
            .field({{"fieldId", "old"}, {"fieldType", "calc"}, {"unitTypeId", "1"}, {"defaultUnitsId", "1"},
                    {"equation", c.oldStyle}, {"oldStyle", "YES"}})
            .field({{"fieldId", "new"}, {"fieldType", "calc"}, {"unitTypeId", "1"}, {"defaultUnitsId", "1"},
                    {"equation", c.newStyle}, {"oldStyle", "NO"}});
        auto topic = f.topic();
        // a comes before old and new, so a single refresh hands them a's new value.
        topic->refreshFields();
        for (const char* id : {"old", "new"}) {
            const ValuePtr& result = fieldOf<CalcField>(*topic, id).stdValue;
            ASSERT_TRUE(result && !result->isError()) << id;
            EXPECT_DOUBLE_EQ(result->numericValue(), c.expected) << id;
        }
        std::string passage = "[[a.value]]";
        topic->processString(passage, "");
        EXPECT_EQ(passage, c.printed);
    }
}

TEST(CalcField, ErrorsBecomeErrorValues)
{
    CalcFixture f;
    f.field({{"fieldId", "bad_name"}, {"fieldType", "entry"}, {"unitTypeId", "1"}, {"defaultUnitsId", "1"},
             {"defaultValue", "2"}})
        .field({{"fieldId", "open"}, {"fieldType", "calc"}, {"unitTypeId", "1"}, {"defaultUnitsId", "1"},
                {"equation", "(2+3"}, {"oldStyle", "NO"}})
        .field({{"fieldId", "old"}, {"fieldType", "calc"}, {"unitTypeId", "1"}, {"defaultUnitsId", "1"},
                {"equation", "1+1"}});
    auto topic = f.topic();
    topic->refreshFields();
    // The unclosed bracket fails to parse. So must old, which sets no oldStyle and has a
    // well-formed 1+1, in a topic that also holds the entry bad_name.
    for (const char* id : {"open", "old"}) {
        const CalcField& field = fieldOf<CalcField>(*topic, id);
        ASSERT_TRUE(field.stdValue && field.stdValue->isError()) << id;
        EXPECT_EQ(field.stdValue->errorString(), "error = parse error") << id;
        EXPECT_EQ(field.convertedStringValue(), "#") << id; // no number, only the unit
    }
}

TEST(CalcField, OldStyleAssignsEveryFieldAsText)
{
    // Each field is assigned as "id = %f" would be: a field may be named
    // pi, a name holding "=" assigns a second variable, and infinity prints
    // as the word inf, which reads as a variable.
    struct Case {
        std::string id, value, equation;
        double expected;
    };
    // "pi = 3" gives pi*2 = 6. "y=x = 5" sets both y and x to 5, so y+1 = 6. "big = inf" copies
    // the variable inf, which is 0, so big+1 = 1. "v2 = 1000" gives 1000/10 + 20 = 120.
    const Case cases[] = {
        {"pi", "3", "pi*2", 6},
        {"y=x", "5", "y+1", 6},
        {"big", "inf", "big+1", 1},
        {"v2", "1e3", "v2/10+2e1", 120},
    };
    for (const Case& c : cases) {
        CalcFixture f;
        f.field({{"fieldId", c.id}, {"fieldType", "entry"}, {"unitTypeId", "1"}, {"defaultUnitsId", "1"},
                 {"defaultValue", c.value}})
            .field({{"fieldId", "x"}, {"fieldType", "entry"}, {"unitTypeId", "1"}, {"defaultUnitsId", "1"},
                    {"defaultValue", "0"}})
            .field({{"fieldId", "r"}, {"fieldType", "calc"}, {"unitTypeId", "1"}, {"defaultUnitsId", "1"},
                    {"equation", c.equation}});
        auto topic = f.topic();
        topic->refreshFields();
        const ValuePtr& result = fieldOf<CalcField>(*topic, "r").stdValue;
        EXPECT_FALSE(result->isError()) << c.id;
        EXPECT_EQ(result->numericValue(), c.expected) << c.id;
    }
}

TEST(CalcField, LayoutPassReadsLaterFieldsFromThePreviousPass)
{
    CalcFixture f;
    f.field({{"fieldId", "a"}, {"fieldType", "calc"}, {"unitTypeId", "1"}, {"defaultUnitsId", "1"}, {"equation", "b+1"}})
        .field({{"fieldId", "b"}, {"fieldType", "calc"}, {"unitTypeId", "1"}, {"defaultUnitsId", "1"}, {"equation", "x*2"}})
        .field({{"fieldId", "x"}, {"fieldType", "entry"}, {"unitTypeId", "1"}, {"defaultUnitsId", "1"},
                {"defaultValue", "5"}});
    auto topic = f.topic();
    topic->refreshFields();
    // On the first pass a is computed before b, so it reads b as 0 and shows 1.00, while b reads x
    // = 5 and shows 10.00.
    EXPECT_EQ(topic->fieldForId("a")->rawString(), "1.00");
    EXPECT_EQ(topic->fieldForId("b")->rawString(), "10.00");
    topic->refreshFields();
    // The second pass finds b's 10 from the first pass: 10 + 1.
    EXPECT_EQ(topic->fieldForId("a")->rawString(), "11.00");
}

TEST(CalcField, ResultsFollowTheShownUnitAndDisplayFormat)
{
    CalcFixture f;
    f.field({{"fieldId", "len"}, {"fieldType", "calc"}, {"unitTypeId", "2"}, {"defaultUnitsId", "2"},
             {"equation", "2"}, {"format", "0.1"}});
    auto topic = f.topic();
    auto& len = fieldOf<CalcField>(*topic, "len");
    // Showing feet leaves the standard value in meters: 2.0 at one decimal. The shown string
    // converts it to 2*3.28084 = 6.56, printed as 6.6 ft, and the value key prints six decimals.
    len.changeUnits("1");
    len.calculate();
    EXPECT_EQ(len.stdValue->stringValue(), "2.0");
    EXPECT_EQ(len.convertedStringValue(), "6.6 ft");
    EXPECT_EQ(len.stringForKey("value"), "2.000000");
    len.changeUnits("9"); // not in the family
    EXPECT_EQ(len.currentUnits->unitsId, "1");

    // saveState keeps the chosen unit, so a new topic over the same library opens in feet.
    topic->saveState();
    auto again = f.topic();
    EXPECT_EQ(fieldOf<CalcField>(*again, "len").currentUnits->unitsId, "1");
}

TEST(CalcField, ParameterKeepsItsPresetThroughCalculations)
{
    CalcFixture f;
    f.field({{"fieldId", "rate"}, {"fieldType", "calc"}, {"unitTypeId", "1"}, {"defaultUnitsId", "1"}})
        .field({{"fieldId", "twice"}, {"fieldType", "calc"}, {"unitTypeId", "1"}, {"defaultUnitsId", "1"},
                {"equation", "rate*2"}});
    auto first = f.topic();
    first->refreshFields(); // creates the field records
    // The link presets rate to 5.5. The preset lasts through two refreshes and twice reads 11.00;
    // a topic opened afterwards without the preset still gets 11.00.
    auto preset = f.topic("t@rate=5.5");
    preset->refreshFields();
    preset->refreshFields();
    EXPECT_EQ(preset->fieldForId("rate")->rawString(), "5.5");
    EXPECT_EQ(preset->fieldForId("twice")->rawString(), "11.00");
    auto reopened = f.topic();
    reopened->refreshFields();
    EXPECT_EQ(reopened->fieldForId("twice")->rawString(), "11.00");
}

TEST(CalcField, TextResultsSubstituteTheEquation)
{
    CalcFixture f;
    f.field({{"fieldId", "x"}, {"fieldType", "entry"}, {"unitTypeId", "1"}, {"defaultUnitsId", "1"},
             {"defaultValue", "4"}})
        .field({{"fieldId", "says"}, {"fieldType", "calc"}, {"unitTypeId", "3"}, {"defaultUnitsId", "1"},
                {"equation", "x is [[x.formatted]][[nothing.value]]"}})
        .field({{"fieldId", "i"}, {"fieldType", "loop"}, {"start", "1"}, {"end", "2"}, {"increment", "1"},
                {"comparison", "<="}, {"maxCount", "10"}})
        .field({{"fieldId", "pass"}, {"fieldType", "calc"}, {"unitTypeId", "3"}, {"defaultUnitsId", "1"},
                {"equation", "pass [[i.count]]"}})
        .field({{"fieldId", "rows"}, {"fieldType", "text"}, {"text", "[[i.loop]][[pass.formatted]];[[i.next]]"}});
    auto topic = f.topic();
    topic->refreshFields();
    // x formatted gives 4 followed by its unit label "#", and the tag for an unknown field gives
    // nothing.
    EXPECT_EQ(topic->fieldForId("says")->rawString(), "x is 4 #");
    // Loops substitute text results again on every pass; evaluating the
    // markup as an expression would leave a parse error behind.
    EXPECT_EQ(fieldOf<TextField>(*topic, "rows").processedText, "pass 1;pass 2;");
    // After the loop, pass holds the text of its last round, where i counts 2.
    EXPECT_EQ(topic->fieldForId("pass")->rawString(), "pass 2");
}

} // namespace
} // namespace fb
