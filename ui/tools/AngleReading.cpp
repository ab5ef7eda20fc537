/*
 * Turns accelerometer samples into a tilt angle and that angle into field text. TiltFilter keeps
 * an exponential moving average of in-plane gravity, and angle() reads its direction with atan2,
 * turned half a circle for two of the orientations. angleText flips the sign so that anticlockwise
 * counts as positive, then converts through the family's degree unit, or falls back to radians or
 * degrees. liesFlat is a separate check on a raw sample.
 */
#include "ui/tools/AngleReading.h"

#include "core/library/UnitType.h"

#include <charconv>
#include <cmath>
#include <numbers>

namespace fb {
namespace {

// Each sample moves the smoothed gravity a twentieth of the way.
constexpr double sampleWeight = 0.05;
// In-plane gravity below this counts as flat, for example a sample (0.1, 0.1) with a hypot of
// 0.141.
constexpr double flatLimit = 0.2;

// Returns the first unit, in the family's map order, whose label or symbol is "°". Returns null
// for a null family or when no unit matches.
const Units* degreeUnit(const UnitType* family)
{
    if (!family)
        return nullptr;
    for (const auto& [id, units] : family->units)
        if (units.unitLabel() == "°" || units.symbol == "°")
            return &units;
    return nullptr;
}

std::string twoDecimals(double number)
{
    char text[64];
    // Fixed notation with two decimals; a double in fixed notation at two places fits the
    // 64-character buffer for ordinary angles.
    const auto end = std::to_chars(text, text + sizeof text, number, std::chars_format::fixed, 2).ptr;
    std::string result(text, end);
    // A tilt a hair below level rounds to zero: it has no sign to show.
    if (result.find_first_not_of("-0.") == std::string::npos && result.front() == '-')
        result.erase(0, 1);
    return result;
}

} // namespace

bool isLandscape(InterfaceOrientation orientation)
{
    return orientation == InterfaceOrientation::LandscapeRight || orientation == InterfaceOrientation::LandscapeLeft;
}

bool liesFlat(const Acceleration& sample) { return std::hypot(sample.x, sample.y) < flatLimit; }

void TiltFilter::add(const Acceleration& sample)
{
    // Starts from zero, so readings ramp up: a first sample with x = 1 gives x_ = 0.05. After 20
    // samples, one second at 20 per second, about 64% of a step has arrived (1 - 0.95^20).
    x_ = sampleWeight * sample.x + (1 - sampleWeight) * x_;
    y_ = sampleWeight * sample.y + (1 - sampleWeight) * y_;
}

double TiltFilter::angle(InterfaceOrientation orientation) const
{
    double angle = std::atan2(y_, x_);
    // These two orientations see the screen axes reversed, so the angle is turned by pi and
    // wrapped back into (-pi, pi]. For example, 0.5 becomes 3.64, then -2.64.
    if (orientation == InterfaceOrientation::PortraitUpsideDown || orientation == InterfaceOrientation::LandscapeRight) {
        angle += std::numbers::pi;
        if (angle > std::numbers::pi)
            angle -= 2 * std::numbers::pi;
    }
    return angle;
}

std::string angleText(double radians, const UnitType* family, const Units* units)
{
    // The sign flip counts anticlockwise from level, so an upright reading of -pi/2 gives 90
    // degrees.
    const double degrees = -radians * 180 / std::numbers::pi;
    // The conversion runs only when both the degree unit and units exist. A null units falls
    // through to plain degrees.
    if (const Units* degree = degreeUnit(family); degree && units)
        return twoDecimals(convertUnitsNumber(degrees, degree->conversionFactor(), degree->conversionOffset(),
                                              units->conversionFactor(), units->conversionOffset()));
    if (units && units->unitLabel() == "rad")
        return twoDecimals(-radians);
    return twoDecimals(degrees);
}

} // namespace fb
