// Lengths in feet, inches and sixteenths of an inch. The value forms write
// the whole feet and inches into the target and hand the fraction back, so
// that each display can draw it its own way (glyphs, markup or styled runs).
#pragma once

#include "core/value/StyledText.h"

#include <optional>
#include <string>

namespace fb {

inline constexpr const char* kFeetMark = "\u2019";
inline constexpr const char* kInchMark = "\u201D";

// A fraction of an inch in lowest terms, such as 3 and 16.
struct Fraction {
    std::string numerator;
    std::string denominator;
    bool operator==(const Fraction&) const = default;
};

// The nearest sixteenth to f (0 <= f < 1), or nothing when that is 0 or a
// whole inch.
std::optional<Fraction> fractionArrayFor(double f);
// The same as superscript and subscript glyphs, such as "⁷/₁₆".
std::optional<std::string> fractionStringFor(double f);

// Feet and whole inches (5’ 3). With no fraction the text is closed with
// the inch mark and nothing is returned; otherwise closing is the caller's.
std::optional<Fraction> formatFeetInchValue(std::string& target, double feet);
// The complete text with the fraction as glyphs: 5’ 3 ¹/₂”.
void formatFeetInchString(std::string& target, double feet);
StyledText formatFeetInchAttributedString(std::string& target, double feet, const FontSpec& font);

// Whole inches, grouped (1,234), as formatFeetInchValue does for feet.
std::optional<Fraction> formatInchValue(std::string& target, double inches);
void formatInchString(std::string& target, double inches);
StyledText formatInchAttributedString(std::string& target, double inches, const FontSpec& font);

} // namespace fb
