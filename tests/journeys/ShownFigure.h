// Reading a figure back from the text a row shows, as a person reads it:
// feet and inches with their fraction, money with its symbol, hours and
// minutes, or a number with its unit. Figures are taken to one base unit per
// family (metres, square and cubic metres, kilograms, US dollars, hours,
// degrees), through the units' own definitions rather than the library's
// factors, so that a figure can be compared whatever unit it is shown in.
// A date and time counts hours since 1 January 1970 UTC.
#pragma once

#include <optional>
#include <string>

namespace fb::test {

// The sample's fixed exchange rates: units of each currency per US dollar.
inline constexpr double kEurPerUsd = 0.92, kGbpPerUsd = 0.79, kCadPerUsd = 1.36, kJpyPerUsd = 151;

// Units in their base unit.
inline constexpr double kFoot = 0.3048, kInch = 0.0254, kSquareFoot = kFoot * kFoot,
                        kCubicYard = 27 * kFoot * kFoot * kFoot, kUsGallon = 231 * kInch * kInch * kInch,
                        kPound = 0.45359237;

struct ShownFigure {
    double value = 0;     // in the family's base unit
    double tolerance = 0; // half the last place shown, in the base unit
    std::string unit;     // the unit's mark or label as shown ("’", "$", "m²", "h:m")
};

// The figure a row's text shows, or none when the text shows no figure.
std::optional<ShownFigure> readShownFigure(const std::string& text);

// Whether the exact figure rounds to what is shown: within the shown
// precision.
bool shows(const ShownFigure& shown, double exact);

} // namespace fb::test
