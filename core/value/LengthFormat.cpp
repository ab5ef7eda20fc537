/*
 * Writes lengths in feet or inches as whole feet, whole inches and the nearest sixteenth of an
 * inch. feetInch and inch first let replaceNonFinite turn a target holding "inf", "-inf" or "nan"
 * into its words, so the target must hold the value's text on entry. Otherwise they clear it,
 * write the signed whole parts and return the fraction's band from sixteenthFor, or null when
 * there is none. closeWithFraction adds the inch mark only in that null case. The public forms
 * then hand the band back as a Fraction, append its glyphs, or build styled runs from it.
 */
#include "core/value/LengthFormat.h"

#include "core/value/NumberFormat.h"
#include "core/value/NumberText.h"

#include <array>
#include <cmath>

namespace fb {
namespace {

struct Sixteenth {
    const char* numerator;
    const char* denominator;
    const char* glyphs;
};

// Band n covers (2n+1)/32 up to (2n+3)/32: the nearest sixteenth, halves
// going up. 1/16 and 3/16 are written with the division slash (U+2215), the
// others with a plain "/".
constexpr std::array<Sixteenth, 15> kSixteenths{{
    {"1", "16", "\u00B9\u2215\u2081\u2086"},
    {"1", "8", "\u00B9/\u2088"},
    {"3", "16", "\u00B3\u2215\u2081\u2086"},
    {"1", "4", "\u00B9/\u2084"},
    {"5", "16", "\u2075/\u2081\u2086"},
    {"3", "8", "\u00B3/\u2088"},
    {"7", "16", "\u2077/\u2081\u2086"},
    {"1", "2", "\u00B9/\u2082"},
    {"9", "16", "\u2079/\u2081\u2086"},
    {"5", "8", "\u2075/\u2088"},
    {"11", "16", "\u00B9\u00B9/\u2081\u2086"},
    {"3", "4", "\u00B3/\u2084"},
    {"13", "16", "\u00B9\u00B3/\u2081\u2086"},
    {"7", "8", "\u2077/\u2088"},
    {"15", "16", "\u00B9\u2075/\u2081\u2086"},
}};

// Scans the bands from the top, and the first band whose lower edge is at or below f decides. For
// f = 0.5, band 7 has edges 15/32 and 17/32, so the answer is 1/2. At or above 31/32, band 14's
// upper edge fails and nothing is returned. Below 1/32, and for NaN, the loop ends with nothing.
const Sixteenth* sixteenthFor(double f)
{
    // Comparing against the band edges themselves keeps each lower edge in
    // its band; no rounding of f is involved.
    for (std::size_t n = kSixteenths.size(); n-- > 0;)
        if (f >= double(2 * n + 1) / 32.0)
            return f < double(2 * n + 3) / 32.0 ? &kSixteenths[n] : nullptr;
    return nullptr;
}

// This is the upper edge of the top band, and the split functions carry any fraction above it into
// the next inch: 0.98 inch shows as 1”.
constexpr double kCarryFraction = 31.0 / 32.0;

// The signed whole number, grouped.
void appendWhole(std::string& target, double whole, bool negative)
{
    // The sign comes from the pattern because whole is a magnitude, so -0.25 feet still shows as
    // -0’ 3”.
    std::string digits = formatNumber(negative ? "-%0.0f" : "%0.0f", whole);
    addNumericCommas(digits);
    target += digits;
}

// Closes the text with the inch mark when there is no fraction to follow.
const Sixteenth* closeWithFraction(std::string& target, double f)
{
    const Sixteenth* s = sixteenthFor(f);
    if (!s)
        target += kInchMark;
    return s;
}

std::optional<Fraction> pairOf(const Sixteenth* s)
{
    if (!s)
        return std::nullopt;
    return Fraction{s->numerator, s->denominator};
}

void appendGlyphs(std::string& target, const Sixteenth* s)
{
    if (s)
        target += std::string(" ") + s->glyphs + kInchMark;
}

StyledText styled(const std::string& target, const std::optional<Fraction>& fraction, const FontSpec& font)
{
    StyledText text;
    text.append(target, font);
    if (fraction) {
        // The fraction is drawn at half the point size: with a 14-point font the numerator and
        // denominator are 7 points, and the numerator sits 5.25 points up.
        const FontSpec small{font.name, font.pointSize / 2};
        text.append(" ", font);
        text.append(fraction->numerator, small, 0.75 * small.pointSize);
        text.append("/", font);
        text.append(fraction->denominator, small);
        text.append(kInchMark, font);
    }
    return text;
}

// The parts of a length in feet, after the carry of a near-whole inch.
struct FeetInches {
    double feet = 0;
    double inches = 0;
    double fraction = 0;
};

// For 5.27 feet: 5 feet, r = 0.27, and 12r = 3.24 gives 3 inches and a fraction of 0.24, which
// falls in the 1/4 band. For 5.999 the fraction 0.988 carries to 12 inches, which roll over to 6
// feet 0 inches.
FeetInches splitFeet(double v)
{
    FeetInches parts;
    parts.feet = std::floor(v);
    const double r = v - parts.feet;
    parts.inches = std::floor(12 * r);
    parts.fraction = 12 * (r - parts.inches / 12);
    if (parts.fraction > kCarryFraction) {
        parts.fraction = 0;
        parts.inches += 1;
        if (parts.inches == 12) {
            parts.inches = 0;
            parts.feet += 1;
        }
    }
    return parts;
}

// The whole inches and the fraction of an inch, after the carry.
std::pair<double, double> splitInches(double v)
{
    double whole = std::floor(v);
    double f = v - whole;
    if (f > kCarryFraction) {
        whole += 1;
        f = 0;
    }
    return {whole, f};
}

const Sixteenth* feetInch(std::string& target, double x)
{
    if (replaceNonFinite(target))
        return nullptr;
    target.clear();
    const FeetInches parts = splitFeet(std::fabs(x));
    appendWhole(target, parts.feet, std::signbit(x));
    target += kFeetMark;
    // Inches never exceed 11 here, so they need no grouping; the leading space separates them from
    // the feet mark.
    target += formatC(" %0.0f", parts.inches);
    return closeWithFraction(target, parts.fraction);
}

const Sixteenth* inch(std::string& target, double x)
{
    if (replaceNonFinite(target))
        return nullptr;
    target.clear();
    const auto [whole, fraction] = splitInches(std::fabs(x));
    appendWhole(target, whole, std::signbit(x));
    return closeWithFraction(target, fraction);
}

} // namespace

std::optional<Fraction> fractionArrayFor(double f)
{
    return pairOf(sixteenthFor(f));
}

std::optional<std::string> fractionStringFor(double f)
{
    if (const Sixteenth* s = sixteenthFor(f))
        return std::string(s->glyphs);
    return std::nullopt;
}

std::optional<Fraction> formatFeetInchValue(std::string& target, double feet)
{
    return pairOf(feetInch(target, feet));
}

void formatFeetInchString(std::string& target, double feet)
{
    // With no fraction, feetInch has already closed the text, and appendGlyphs then adds nothing.
    appendGlyphs(target, feetInch(target, feet));
}

StyledText formatFeetInchAttributedString(std::string& target, double feet, const FontSpec& font)
{
    auto fraction = formatFeetInchValue(target, feet);
    return styled(target, fraction, font);
}

std::optional<Fraction> formatInchValue(std::string& target, double inches)
{
    return pairOf(inch(target, inches));
}

void formatInchString(std::string& target, double inches)
{
    appendGlyphs(target, inch(target, inches));
}

StyledText formatInchAttributedString(std::string& target, double inches, const FontSpec& font)
{
    auto fraction = formatInchValue(target, inches);
    return styled(target, fraction, font);
}

} // namespace fb
