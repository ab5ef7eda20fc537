/*
 * Checks how lengths become text: fractions of an inch snapped to sixteenths, feet-and-inches and
 * inch strings with glyph fractions, a value form that hands the fraction back to the caller, and
 * styled runs that set the fraction in a smaller font. Text functions write into a target string
 * passed by reference.
 */
#include "core/value/LengthFormat.h"

#include <gtest/gtest.h>

namespace fb {
namespace {

TEST(Fractions, NearestSixteenthWithLowerEdgesInTheirBand)
{
    struct Case {
        double f;
        std::optional<Fraction> pair;
        std::optional<std::string> glyphs;
    };
    // The bands run from one thirty-second up: below 1/32 gives nothing, [1/32, 3/32) gives 1/16,
    // 3/32 gives 2/16 reduced to 1/8, and from 31/32 up nothing is given. 0.9 × 16 = 14.4 snaps to
    // 14/16 = 7/8. Sixteenths are written with U+2215 between the digits, other denominators with
    // '/'.
    const Case cases[] = {
        {0, std::nullopt, std::nullopt},
        {1.0 / 32 - 1e-9, std::nullopt, std::nullopt},
        {1.0 / 32, Fraction{"1", "16"}, "\u00B9\u2215\u2081\u2086"},
        {3.0 / 32 - 1e-9, Fraction{"1", "16"}, "\u00B9\u2215\u2081\u2086"},
        {3.0 / 32, Fraction{"1", "8"}, "\u00B9/\u2088"},
        {5.0 / 32, Fraction{"3", "16"}, "\u00B3\u2215\u2081\u2086"},
        {0.25, Fraction{"1", "4"}, "\u00B9/\u2084"},
        {15.0 / 32, Fraction{"1", "2"}, "\u00B9/\u2082"},
        {0.6875, Fraction{"11", "16"}, "\u00B9\u00B9/\u2081\u2086"},
        {0.9, Fraction{"7", "8"}, "\u2077/\u2088"},
        {29.0 / 32, Fraction{"15", "16"}, "\u00B9\u2075/\u2081\u2086"},
        {31.0 / 32, std::nullopt, std::nullopt},
        {0.999, std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.f);
        EXPECT_EQ(fractionArrayFor(c.f), c.pair);
        EXPECT_EQ(fractionStringFor(c.f), c.glyphs);
    }
}

using Case = std::pair<double, const char*>;

TEST(FeetInches, CompleteTextWithGlyphs)
{
    // 0.2916667 ft is 3.5 in, so 3 ½. In 2.999 ft the 0.999 ft is 11.988 in, whose 0.988 is at
    // least 31/32, so it rounds to 12 in and then to a whole foot.
    const Case cases[] = {
        {5.2916667, "5\u2019 3 \u00B9/\u2082\u201D"},
        {0.5, "0\u2019 6\u201D"},
        {2.999, "3\u2019 0\u201D"},    // the carry runs into the feet
        {0.9999, "1\u2019 0\u201D"},
        {-1.25, "-1\u2019 3\u201D"},
        {-0.0, "-0\u2019 0\u201D"},    // the sign bit counts
        {1234.5, "1,234\u2019 6\u201D"},
    };
    for (const auto& [feet, text] : cases) {
        // The target starts non-empty to show that the function replaces the text rather than
        // appending to it.
        std::string target = "prior";
        formatFeetInchString(target, feet);
        EXPECT_EQ(target, text) << feet;
    }
}

TEST(FeetInches, ValueFormLeavesTheFractionToTheCaller)
{
    std::string target;
    // When there is a fraction, the text stops after the whole inches with no inch mark and the
    // fraction is returned; with none the mark is written and nullopt is returned.
    EXPECT_EQ(formatFeetInchValue(target, 5.2916667), (Fraction{"1", "2"}));
    EXPECT_EQ(target, "5\u2019 3");
    EXPECT_EQ(formatFeetInchValue(target, 0.5), std::nullopt);
    EXPECT_EQ(target, "0\u2019 6\u201D");
}

TEST(Inches, CompleteTextWithGlyphs)
{
    // 0.01 is below 1/32 and is dropped; 0.97 is above 31/32 and rounds up to 4.
    const Case cases[] = {
        {7.4375, "7 \u2077/\u2081\u2086\u201D"},
        {1234.01, "1,234\u201D"},
        {3.96875, "3\u201D"}, // exactly 31/32: no fraction and no carry
        {3.97, "4\u201D"},
        {-0.5, "-0 \u00B9/\u2082\u201D"},
    };
    for (const auto& [inches, text] : cases) {
        std::string target;
        formatInchString(target, inches);
        EXPECT_EQ(target, text) << inches;
    }
}

TEST(FeetInches, NonFiniteTextShowsWordsOrNothing)
{
    // The target is reset before each call, so the result shows that infinity writes words and NaN
    // empties whatever text was there.
    for (auto op : {formatFeetInchString, formatInchString}) {
        std::string target = "inf";
        op(target, 1.0 / 0.0);
        EXPECT_EQ(target, "Infinity (\u221E)");
        target = "nan";
        op(target, 0.0 / 0.0);
        EXPECT_EQ(target, "");
    }
}

TEST(StyledLengths, FractionRaisedInAHalfSizeFont)
{
    // Only the numerator and denominator runs use the half-size font; the numerator is raised by
    // 7.5 and every other run keeps the full font at offset 0. Whole inches give a single run.
    const FontSpec font{"DejaVu Sans", 20};
    const FontSpec small{"DejaVu Sans", 10};
    std::string target;
    const StyledText text = formatFeetInchAttributedString(target, 5.2916667, font);
    const std::vector<StyledRun> expected{
        {"5\u2019 3", font, 0}, {" ", font, 0}, {"1", small, 7.5}, {"/", font, 0}, {"2", small, 0}, {"\u201D", font, 0},
    };
    EXPECT_EQ(text.runs, expected);

    const StyledText whole = formatInchAttributedString(target, 12, font);
    EXPECT_EQ(whole.runs, (std::vector<StyledRun>{{"12\u201D", font, 0}}));
}

} // namespace
} // namespace fb
