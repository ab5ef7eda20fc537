/*
 * Turns a duration in hours into text by rounding it to whole minutes or seconds and then
 * splitting off larger parts with floor. Every layout first goes through startDuration, which
 * keeps the words for non-finite values and writes a leading minus for a negative sign bit. After
 * that, only the absolute value is split.
 */
#include "core/value/DurationFormat.h"

#include "core/value/NumberFormat.h"
#include "core/value/NumberText.h"

#include <cmath>

namespace fb {
namespace {

constexpr double kSecondsPerYear = 31536000;  // 365 days
constexpr double kSecondsPerMonth = 2628000;  // a twelfth of that year
constexpr double kSecondsPerDay = 86400;

// Prints the whole number without decimals, then passes it through addNumericCommas.
std::string grouped(double whole)
{
    std::string digits = formatNumber("%0.0f", whole);
    addNumericCommas(digits);
    return digits;
}

std::string twoDigits(double n, const char* suffix)
{
    // Pads values below 10 with a leading zero, so 5 with suffix ":" gives "05:".
    return formatC(n < 10 ? "0%0.0f%s" : "%0.0f%s", n, suffix);
}

// Clears the target for a finite number; answers false when the target
// showed "inf", "-inf" or "nan" and now holds its words.
bool startDuration(std::string& target, double hours)
{
    // Checked before clearing, so the target must still hold the value's own text when this is
    // called.
    if (replaceNonFinite(target))
        return false;
    target.clear();
    if (std::signbit(hours))
        target += "-";
    return true;
}

} // namespace

void formatDurationDHMValue(std::string& target, double hours)
{
    if (!startDuration(target, hours))
        return;
    // Rounds to whole minutes before splitting, so -0.01 hours gives m = 1 and "-00:01".
    double m = std::round(std::fabs(hours) * 60);
    const double days = std::floor(m / 1440);
    m -= 1440 * days;
    const double h = std::floor(m / 60);
    const double minutes = std::floor(m - 60 * h);
    if (days == 0 && h == 0 && minutes == 0) {
        target += "00:00";
        return;
    }
    if (days > 0)
        target += grouped(days) + "d ";
    if (h > 0 || minutes > 0)
        target += twoDigits(h, ":") + twoDigits(minutes, "");
}

void formatDurationHMValue(std::string& target, double hours)
{
    if (!startDuration(target, hours))
        return;
    const double m = std::round(std::fabs(hours) * 60);
    const double h = std::floor(m / 60);
    const double minutes = std::floor(m - 60 * h);
    if (h == 0 && minutes == 0) {
        target += "00:00";
        return;
    }
    target += (h < 10 ? grouped(h) : formatNumber("%0.0f", h)) + ":";
    target += twoDigits(minutes, "");
}

void formatDurationYMDValue(std::string& target, double hours)
{
    if (!startDuration(target, hours))
        return;
    double s = std::round(std::fabs(hours) * 3600);
    const double years = std::floor(s / kSecondsPerYear);
    s -= years * kSecondsPerYear;
    const double months = std::floor(s / kSecondsPerMonth);
    // Days keep their fraction here and are rounded only when printed with "%0.0f".
    const double days = (s - months * kSecondsPerMonth) / kSecondsPerDay;
    if (years == 0 && months == 0 && days == 0) {
        target += "0";
        return;
    }
    if (years > 0)
        target += grouped(years) + "y ";
    if (months > 0)
        target += formatC("%0.0fm ", months);
    if (days > 0)
        target += formatC("%0.0fd ", days);
}

} // namespace fb
