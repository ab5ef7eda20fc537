#include "core/library/CalendarUtils.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace fb {
namespace {

// Day stepping adds fixed amounts; the daylight-saving corrections keep the
// steps on calendar days.
constexpr double kDay = 86400.0;
constexpr double kWeek = 7 * kDay;
constexpr double kWeekend = 2 * kDay;

constexpr int kSunday = 1;
constexpr int kSaturday = 7;
constexpr WeekdaySet kEveryWeekday = 0x7f;

bool contains(WeekdaySet set, int weekday)
{
    return (set >> (weekday - 1)) & 1;
}

// The whole weeks between the week of the earlier date and the week of the
// later one: 0 for neighbouring weeks, -1 within one week. Both instants lie
// somewhere within their days and may carry a daylight-saving correction, so
// the distance is rounded to whole weeks rather than truncated.
double weeksBetween(double earlier, int earlierWeekday, double later, int laterWeekday)
{
    double startOfLaterWeek = later - (laterWeekday - 1) * kDay;
    double startOfWeekAfterEarlier = earlier + (8 - earlierWeekday) * kDay;
    return std::round((startOfLaterWeek - startOfWeekAfterEarlier) / kWeek);
}

// Instants far beyond any calendar give counts no integer holds.
std::int64_t toCount(double n)
{
    if (std::isnan(n))
        return 0;
    constexpr double limit = 9.0e18;
    return static_cast<std::int64_t>(std::clamp(n, -limit, limit));
}

} // namespace

double CalendarUtils::correctDateForDST(double date) const
{
    return date + calendar_.daylightSavingOffsetAt(date);
}

double CalendarUtils::dateOnly(double date) const
{
    CalendarFields f = calendar_.fieldsOf(date);
    return correctDateForDST(calendar_.instantFrom({f.year, f.month, f.day}));
}

double CalendarUtils::dateTimeOnly(double date) const
{
    // Dropping the seconds by arithmetic rather than rebuilding the local
    // time keeps a time in the hour repeated when summer time ends in its
    // own occurrence; rebuilt, the first 1:30 would read as the second.
    // Zone offsets are whole seconds, so the local seconds share the
    // instant's fraction.
    CalendarFields f = calendar_.fieldsOf(date);
    return std::floor(date) - f.second;
}

double CalendarUtils::timeOnly(double date) const
{
    CalendarFields f = calendar_.fieldsOf(date);
    LocalDateTime onBaseDay;
    onBaseDay.hour = f.hour;
    onBaseDay.minute = f.minute;
    return calendar_.instantFrom(onBaseDay);
}

double CalendarUtils::dateTimeFromTime(double date, std::optional<double> onDayOf, const Clock& clock) const
{
    CalendarFields day = calendar_.fieldsOf(dateTimeOnADay(onDayOf.value_or(clock.now()), clock));
    CalendarFields time = calendar_.fieldsOf(date);
    return calendar_.instantFrom({day.year, day.month, day.day, time.hour, time.minute});
}

double CalendarUtils::dateTimeOnADay(double date, const Clock& clock) const
{
    if (calendar_.fieldsOf(date).year != LocalDateTime{}.year)
        return date;
    return dateTimeFromTime(date, clock.now(), clock);
}

std::int64_t CalendarUtils::businessDaysFrom(double from, double to) const
{
    double a = correctDateForDST(from);
    double b = correctDateForDST(to);
    bool forward = b > a;
    int wE = calendar_.fieldsOf(forward ? from : to).weekday;
    int wL = calendar_.fieldsOf(forward ? to : from).weekday;

    // Business days after the earlier date up to the Friday of its week, and
    // from the Monday of the later date's week up to that date; the whole
    // weeks between add five each. Counting weeks by distance rather than by
    // week of year keeps the last days of December, which belong to week 1
    // of the coming year, in order.
    int tail = wE == kSaturday ? 0 : 6 - wE;
    int head = wL == kSaturday ? 5 : wL - 1;
    double n = tail + head + 5 * weeksBetween(std::min(a, b), wE, std::max(a, b), wL);
    return toCount(forward ? n : -n);
}

double CalendarUtils::dateFromBusinessDays(double date, std::int32_t businessDays) const
{
    double t = correctDateForDST(date);
    int w = calendar_.fieldsOf(date).weekday;
    std::int64_t n = businessDays;

    // The steps below start from the near side of a weekend: a Saturday
    // walks forwards from its Sunday, a Sunday backwards from its Saturday.
    // Otherwise the weekend would be jumped over twice.
    if (n > 0) {
        if (w == kSaturday) {
            t += kDay;
            w = kSunday;
        }
        std::int64_t toFriday = 6 - w;
        if (toFriday >= n) {
            t += n * kDay;
        } else {
            std::int64_t m = n - toFriday;
            std::int64_t q = m / 5;
            std::int64_t r = m - 5 * q;
            t += toFriday * kDay + q * kWeek;
            if (r > 0)
                t += r * kDay + kWeekend;
        }
    } else if (n < 0) {
        if (w == kSunday) {
            t -= kDay;
            w = kSaturday;
        }
        std::int64_t toMonday = w - 2;
        std::int64_t m = -n;
        if (toMonday >= m) {
            t -= m * kDay;
        } else {
            std::int64_t k = m - toMonday;
            std::int64_t q = k / 5;
            std::int64_t r = k - 5 * q;
            t -= toMonday * kDay + q * kWeek;
            if (r > 0)
                t -= r * kDay + kWeekend;
        }
    }
    return correctDateForDST(t);
}

std::int64_t CalendarUtils::weekdayCountFrom(double from, double to, WeekdaySet withWeekdays) const
{
    double a = dateOnly(from);
    double b = dateOnly(to);
    bool forward = b >= a;
    int wE = calendar_.fieldsOf(forward ? from : to).weekday;
    int wL = calendar_.fieldsOf(forward ? to : from).weekday;

    WeekdaySet set = withWeekdays & kEveryWeekday;
    int perWeek = std::popcount(static_cast<unsigned>(set));
    int toEndOfWeek = 0;
    int fromStartOfWeek = 0;
    for (int d = kSunday; d <= kSaturday; ++d) {
        if (contains(set, d)) {
            toEndOfWeek += d >= wE;
            fromStartOfWeek += d <= wL;
        }
    }
    double v = toEndOfWeek + fromStartOfWeek + perWeek * weeksBetween(std::min(a, b), wE, std::max(a, b), wL);
    return toCount(forward ? v : -v);
}

double CalendarUtils::dateFromWeekdayCount(double date, std::int32_t weekdayCount, WeekdaySet withWeekdays) const
{
    double t = dateOnly(date);
    WeekdaySet set = withWeekdays & kEveryWeekday;
    if (set == 0)
        return t;
    int w = calendar_.fieldsOf(date).weekday;
    std::int64_t n = weekdayCount;
    const std::int64_t perWeek = std::popcount(static_cast<unsigned>(set));

    // Every whole week holds the same number of chosen days, so all but the
    // last are skipped at once; large counts would otherwise walk for ages.
    if (n > 0) {
        std::int64_t weeks = (n - 1) / perWeek;
        t += weeks * kWeek - kDay;
        n -= weeks * perWeek;
        do {
            n -= contains(set, w);
            w = w == kSaturday ? kSunday : w + 1;
            t += kDay;
        } while (n > 0);
    } else if (n < 0) {
        std::int64_t weeks = (-n - 1) / perWeek;
        t -= weeks * kWeek - kDay;
        n += weeks * perWeek;
        do {
            n += contains(set, w);
            w = w == kSunday ? kSaturday : w - 1;
            t -= kDay;
        } while (n < 0);
    }
    return dateOnly(t);
}

} // namespace fb
