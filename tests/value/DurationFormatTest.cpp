/*
 * Checks three formatters that rewrite a target string from a duration given in hours:
 * days-hours-minutes, hours-minutes and years-months-days. expectAll seeds the target with the
 * value's text, so each case also shows that the formatter replaces what was there. All three show
 * the infinities as words with the infinity sign and leave an empty string for NaN.
 */
#include "core/value/DurationFormat.h"

#include <gtest/gtest.h>

#include <limits>

namespace fb {
namespace {

struct Case {
    // The target is seeded with this text, so the case shows the formatter replaces it, and clears
    // it for NaN.
    const char* text; // the value's text, which the target holds on entry
    double hours;
    const char* shown;
};

void expectAll(std::initializer_list<Case> cases, void (*op)(std::string&, double))
{
    for (const auto& c : cases) {
        std::string target = c.text;
        op(target, c.hours);
        EXPECT_EQ(target, c.shown) << "from " << c.text;
    }
}

const double kInf = std::numeric_limits<double>::infinity();
const double kNan = std::numeric_limits<double>::quiet_NaN();

TEST(Durations, DaysHoursMinutes)
{
    // 50.5 hours is 2 days and 2.5 hours, so "2d 02:30". Whole days print no clock, and a value
    // under a day shows only a padded hh:mm. Negative zero keeps its minus.
    expectAll({{"50.5", 50.5, "2d 02:30"},
               {"48", 48, "2d "},
               {"24", 24, "1d "},
               {"-1.5", -1.5, "-01:30"},
               {"0.004", 0.004, "00:00"},
               {"-0", -0.0, "-00:00"},
               {"0.25", 0.25, "00:15"},
               {"10.5", 10.5, "10:30"},
               {"23.9999", 23.9999, "1d "}, // minutes round up into the next day
               {"24000", 24000, "1,000d "},
               {"0.0083333", 0.0083333, "00:00"},
               {"0.0083334", 0.0083334, "00:01"}, // to the nearest minute
               {"inf", kInf, "Infinity (\u221E)"},
               {"-inf", -kInf, "-Infinity (\u221E)"},
               {"nan", kNan, ""}},
              formatDurationDHMValue);
}

TEST(Durations, HoursMinutes)
{
    // The hours are not padded, except for zero, which prints "00:00". Large hour counts are not
    // grouped.
    expectAll({{"5.5", 5.5, "5:30"},
               {"12.25", 12.25, "12:15"},
               {"1234", 1234, "1234:00"}, // not grouped from ten hours up
               {"0.5", 0.5, "0:30"},
               {"-0", -0.0, "-00:00"},
               {"-2.75", -2.75, "-2:45"},
               {"0", 0, "00:00"},
               {"inf", kInf, "Infinity (\u221E)"},
               {"nan", kNan, ""}},
              formatDurationHMValue);
}

TEST(Durations, YearsMonthsDays)
{
    // 9125 hours is about 380.2 days, which is one 365-day year and 15 whole days. 8760000 hours
    // is 365000 days, or 1000 years, printed with a grouping comma. One hour prints "0d " while an
    // exact zero prints "0".
    expectAll({{"9125", 9125, "1y 15d "},
               {"1", 1, "0d "}, // 0.04 days is not zero days
               {"0", 0, "0"},
               {"-24", -24, "-1d "},
               {"18250", 18250, "2y 1m "}, // exactly one month over two years
               {"8760000", 8760000, "1,000y "},
               {"-inf", -kInf, "-Infinity (\u221E)"},
               {"nan", kNan, ""}},
              formatDurationYMDValue);
}

} // namespace
} // namespace fb
