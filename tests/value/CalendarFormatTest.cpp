#include "core/value/CalendarFormat.h"

#include <gtest/gtest.h>

#include <limits>

namespace fb {
namespace {

TEST(Weekdays, LettersOfTheSetBitsFromSunday)
{
    const std::pair<double, const char*> cases[] = {
        {62, "MTWThF"},
        {65, "SuS"},
        {0, ""},
        {127, "SuMTWThFS"},
        {62.9, "MTWThF"},          // the integer part is the mask
        {128 + 2, "M"},            // bits above Saturday mean nothing
        {1e300, ""},               // no integer part that fits a mask
        {std::numeric_limits<double>::quiet_NaN(), ""},
    };
    for (const auto& [mask, letters] : cases) {
        std::string target = "old";
        formatWeekdays(target, mask);
        EXPECT_EQ(target, letters) << mask;
    }
}

} // namespace
} // namespace fb
