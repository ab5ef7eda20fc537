/*
 * Checks unit conversion on the unit families of UnitsFixture. convertValue converts a CalcValue
 * between two units of a family and, when no format is given, derives one from the result's
 * decimals. convertValue2 rounds to the given format and keeps the rounded number. Both produce
 * the same error value for a missing unit, and both carry map attributes across.
 * convertUnitsNumber is tested on its own as the bare formula, including its order of operations.
 */
#include "tests/units/UnitsFixture.h"

#include <gtest/gtest.h>

namespace fb {
namespace {

using test::UnitsFixture;

// The value's own "0.2" format does not survive conversion. The target format, given or derived,
// replaces it.
CalcValue number(double v, const char* type = TypeName::numeric)
{
    return CalcValue::initWithNumeric(v, type, "0.2");
}

TEST(Conversion, FeetToMetres)
{
    UnitsFixture f;
    CalcValue metres = f.family("2").convertValue(number(10, TypeName::feet), "2", "1", std::nullopt);
    EXPECT_NEAR(metres.numericValue(), 3.048, 1e-6);
    EXPECT_EQ(metres.stringValue(), "3.048"); // the derived format is "0.3"
    EXPECT_EQ(metres.dataType(), "numeric");  // the target unit's entry
    EXPECT_FALSE(metres.isError());

    // The explicit "0.4" gives four decimals, so 3.048 metres comes back as "10.0000", typed as
    // unit "2"'s "feet".
    CalcValue feet = f.family("2").convertValue(number(3.048), "1", "2", "0.4");
    EXPECT_NEAR(feet.numericValue(), 10, 1e-5);
    EXPECT_EQ(feet.stringValue(), "10.0000");
    EXPECT_EQ(feet.dataType(), "feet");
}

// With an offset on either unit the amount goes through the base unit
// (kelvin here): base = v / Fs + Os, result = Ft * (base - Ot).
TEST(Conversion, TemperaturesInEveryDirection)
{
    UnitsFixture f;
    UnitType temperatures = f.family("7");
    struct Case {
        const char* from;
        const char* to;
        double v;
        double expected;
    };
    // −40 is where Celsius and Fahrenheit agree, and 0 K must come out as absolute zero on both
    // other scales.
    const Case cases[] = {
        {"C", "F", 100, 212},     {"C", "F", 0, 32},         {"C", "F", -40, -40},
        {"F", "C", 212, 100},     {"F", "C", 32, 0},         {"F", "C", -40, -40},
        {"C", "K", 100, 373.15},  {"K", "C", 373.15, 100},   {"K", "C", 0, -273.15},
        {"F", "K", 212, 373.15},  {"K", "F", 373.15, 212},   {"K", "F", 0, -459.67},
    };
    for (const auto& c : cases) {
        CalcValue r = temperatures.convertValue(number(c.v), c.from, c.to, std::nullopt);
        EXPECT_NEAR(r.numericValue(), c.expected, 1e-9) << c.v << " " << c.from << " to " << c.to;
    }
}

TEST(Conversion, TheSameUnitGivesAnEqualCopy)
{
    UnitsFixture f;
    CalcValue typed = CalcValue::initWithString("12.50", TypeName::feet);
    // Converting to the same unit returns a value equal to the input, keeping the text "12.50"
    // even when convertValue2 is given "0.0".
    EXPECT_EQ(f.family("2").convertValue(typed, "2", "2", std::nullopt), typed);
    EXPECT_EQ(f.family("2").convertValue2(typed, "2", "2", "0.0"), typed);
    // Even an unknown unit: nothing is looked up.
    EXPECT_EQ(f.family("2").convertValue(typed, "99", "99", std::nullopt), typed);
    // An error value converted to its own unit stays an error.
    CalcValue error = CalcValue::initWithError("Invalid Op");
    // Compare this with converting an error value to another unit, which yields 0 instead of an
    // error.
    EXPECT_TRUE(f.family("2").convertValue(error, "1", "1", std::nullopt).isError());
}

TEST(Conversion, MissingUnitsGiveTheErrorValue)
{
    UnitsFixture f;
    struct Case {
        const char* family;
        const char* from;
        const char* to;
        const char* message;
    };
    const Case cases[] = {
        {"2", "99", "1", "Conversion error, unitsId: 99 not found in 2"},
        {"2", "1", "98", "Conversion error, unitsId: 98 not found in 2"},
        {"2", "99", "98", "Conversion error, unitsId: 99 not found in 2"}, // the source is named first
        {"nope", "1", "2", "Conversion error, unitsId: 1 not found in ???"},
    };
    for (const auto& c : cases) {
        for (bool rounded : {false, true}) {
            UnitType family = f.family(c.family);
            CalcValue r = rounded ? family.convertValue2(number(5), c.from, c.to, "0.2")
                                  : family.convertValue(number(5), c.from, c.to, std::nullopt);
            EXPECT_TRUE(r.isError());
            EXPECT_EQ(r.errorString(), c.message);
            EXPECT_EQ(r.dataType(), "error");
        }
    }
}

TEST(Conversion, DerivedFormatShowsTheResultsDecimals)
{
    UnitsFixture f;
    struct Case {
        double v;
        const char* text;
    };
    // Family 9's units "a" and "b" leave the number unchanged, so only the derived format is under
    // test. For −1.5, floor is −2 and the fraction 0.5 gives one decimal. For 3.9999999, the
    // fraction prints as "1.000000", so it counts as one decimal and shows "4.0".
    const Case cases[] = {
        {2.25, "2.25"},        // .25 gives "0.2"
        {7, "7"},              // whole numbers "0.0"
        {-1.5, "-1.5"},        // the fraction is taken above floor(r)
        {0.1234567, "0.123457"}, // at most six decimals
        {3.9999999, "4.0"},    // a fraction printing as 1.000000 counts one decimal
    };
    for (const auto& c : cases)
        EXPECT_EQ(f.family("9").convertValue(number(c.v), "a", "b", std::nullopt).stringValue(), c.text) << c.v;
}

TEST(Conversion, RoundedConversionKeepsTheNumberShown)
{
    UnitsFixture f;
    CalcValue r = f.family("2").convertValue2(number(10, TypeName::feet), "2", "1", "0.2");
    // The stored number is rounded too, not only the text: numericValue is exactly 3.05.
    EXPECT_EQ(r.stringValue(), "3.05");
    EXPECT_EQ(r.numericValue(), 3.05);
    EXPECT_EQ(r.dataType(), "numeric");

    // Without a format nothing is derived: fifteen decimals.
    CalcValue full = f.family("2").convertValue2(number(10, TypeName::feet), "2", "1", std::nullopt);
    // With no format, the text shows the unrounded product to fifteen decimals, where
    // convertValue's derived format showed "3.048".
    EXPECT_EQ(full.stringValue(), "3.047999902464003");
}

TEST(Conversion, AnErrorValueBecomesZeroInAnotherUnit)
{
    UnitsFixture f;
    CalcValue r = f.family("2").convertValue(CalcValue::initWithError("Invalid Op"), "1", "2", std::nullopt);
    EXPECT_FALSE(r.isError());
    EXPECT_EQ(r.numericValue(), 0);
    EXPECT_EQ(r.stringValue(), "0");
}

TEST(Conversion, MapAttributesTravelWithTheValue)
{
    UnitsFixture f;
    CalcValue length = CalcValue::initWithNumeric(100, TypeName::mapLength, "0.1");
    length.setPointArray(std::vector<MapPoint>{{45, -122}, {45.1, -122.1}});
    length.setMapRegion({{45, -122}, {0.5, 0.5}});
    for (bool rounded : {false, true}) {
        UnitType lengths = f.family("2");
        // The point array and map region come through unchanged with either function.
        CalcValue r = rounded ? lengths.convertValue2(length, "1", "2", "0.1") : lengths.convertValue(length, "1", "2", std::nullopt);
        EXPECT_EQ(r.pointArray(), length.pointArray());
        EXPECT_EQ(r.mapRegion(), length.mapRegion());
    }
}

TEST(Conversion, TheNumberFollowsTheFormulaOrder)
{
    // Plain ratios multiply before dividing; offsets go through the base.
    EXPECT_EQ(convertUnitsNumber(10, 3.28084, 0, 39.3701, 0), 10 * 39.3701 / 3.28084);
    // Here the source has factor 1 and offset 0, so base = 5. The result is 1.8 × (5 − 255.37…),
    // matching result = Ft × (base − Ot).
    EXPECT_EQ(convertUnitsNumber(5, 1, 0, 1.8, 255.37222222222222), (5 - 255.37222222222222) * 1.8);
    EXPECT_EQ(convertUnitsNumber(5, 1.8, 255.37222222222222, 1, 0), 5 / 1.8 + 255.37222222222222);
}

} // namespace
} // namespace fb
