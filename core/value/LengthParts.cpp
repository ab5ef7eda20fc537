/*
 * Splits a length into the sign and parts that the length keys edit. A near-whole fraction is
 * carried into the next inch and, for feet, twelve inches into the next foot.
 */
#include "core/value/LengthParts.h"

#include <cmath>

namespace fb {
namespace {

constexpr double kCarryFraction = 31.0 / 32.0;

} // namespace

LengthParts splitLength(double value, bool inFeet)
{
    LengthParts parts;
    // NaN's sign bit is ignored, so NaN starts from a positive zero.
    parts.negative = std::isnan(value) ? false : std::signbit(value);
    if (!std::isfinite(value))
        return parts;
    const double m = std::fabs(value);
    if (inFeet) {
        parts.feet = std::floor(m);
        parts.inches = std::floor((m - parts.feet) * 12);
        parts.fraction = (m - parts.feet - parts.inches / 12) * 12;
    } else {
        parts.inches = std::floor(m);
        parts.fraction = m - parts.inches;
    }
    if (parts.fraction >= kCarryFraction) {
        parts.fraction = 0;
        parts.inches += 1;
        if (inFeet && parts.inches == 12) {
            parts.inches = 0;
            parts.feet += 1;
        }
    }
    return parts;
}

} // namespace fb
