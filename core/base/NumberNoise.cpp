#include "core/base/NumberNoise.h"

#include <algorithm>
#include <cmath>

namespace fb {
namespace {

constexpr double kRelativeNoise = 1e-9;
constexpr double kAbsoluteNoise = 1e-6;

} // namespace

double settled(double x)
{
    if (!std::isfinite(x))
        return x;
    // Doubling and halving are exact, so this is the nearest multiple of 1/2.
    const double halves = std::round(x * 2) / 2;
    const double tolerance = std::min(kRelativeNoise * std::max(std::fabs(x), 1.0), kAbsoluteNoise);
    return std::fabs(x - halves) <= tolerance ? halves : x;
}

double roundedToDecimals(double x, int decimals)
{
    if (!std::isfinite(x) || decimals < 0 || decimals > 22)
        return x;
    // Powers of ten up to 1e22 are exact doubles.
    const double scale = std::pow(10.0, decimals);
    const double units = x * scale;
    // From 2^52 on every double is whole: there is nothing left to cut.
    if (!std::isfinite(units) || std::fabs(units) >= 0x1p52)
        return x;
    // A half goes to the even neighbour, as printf rounds a half it can
    // represent exactly: 3.25 to one decimal is 3.2 either way.
    return std::nearbyint(settled(units)) / scale;
}

} // namespace fb
