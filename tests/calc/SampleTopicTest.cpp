// The sample library's own calculators, computed as the topic screen computes
// them, against figures worked out independently: the slab's bag counts in
// exact fractions, the schedule's day counts by hand from a wall calendar.
#include "core/calc/EntryField.h"
#include "core/calc/ListField.h"
#include "core/calc/TextField.h"
#include "core/value/NumberText.h"
#include "tests/calc/CalcFixture.h"
#include "tests/support/ExactRational.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace fb::test {
namespace {

// The fixture's library replaced by the sample's, in a zone with summer
// time so that day counts across its changes are tried.
struct SampleTopic : CalcFixture, ::testing::Test {
    SampleTopic() : CalcFixture("America/New_York")
    {
        env.resourceDir = FIELDBOOK_SAMPLE_DIR;
        clock.seconds = 818'964'000; // Monday 14 December 2026, 13:00 in New York
    }

    // A date as the date keypad stores it: local midnight with the
    // daylight-saving correction of date values.
    double date(int year, int month, int day) const
    {
        const double midnight = calendar.instantFrom({year, month, day});
        return midnight + calendar.daylightSavingOffsetAt(midnight);
    }

    static void type(Topic& topic, const std::string& fieldId, const std::string& text)
    {
        fieldOf<EntryField>(topic, fieldId).changeValue(text);
    }

    // A passage's text with its line breaks read as the spaces they show as.
    static std::string passage(Topic& topic, const std::string& fieldId)
    {
        std::istringstream words(fieldOf<TextField>(topic, fieldId).processedText);
        std::string word, joined;
        while (words >> word)
            joined += (joined.empty() ? "" : " ") + word;
        return joined;
    }
};

TEST_F(SampleTopic, SlabVolumeOrdersWholeBagsOfTheExactVolume)
{
    // 20 ft by 12 ft, 4 in thick, 8 % for spillage: 3.2 cubic yards.
    const Rational volume = Rational{20} * Rational{12} * Rational{4, 12} * Rational{108, 100} / Rational{27};
    const struct {
        const char* bagSize;
        Rational yield; // cubic feet per bag
        std::int64_t pounds;
    } bags[] = {{"1", {3, 10}, 40}, {"2", {45, 100}, 60}, {"3", {3, 5}, 80}};

    for (const auto& bag : bags) {
        auto topic = this->topic("50");
        fieldOf<ListField>(*topic, "bagSize").selectKey(bag.bagSize);
        topic->refreshFields();
        const std::int64_t count = ceilOf(volume * Rational{27} / bag.yield);
        const std::string weight = formatC("%lld", static_cast<long long>(count * bag.pounds));
        SCOPED_TRACE(bag.bagSize);
        EXPECT_EQ(topic->fieldForId("volume")->convertedStringValue(), decimalText(volume, 2) + " yd\u00B3");
        EXPECT_EQ(topic->fieldForId("bags")->convertedStringValue(), std::to_string(count));
        EXPECT_EQ(topic->fieldForId("weight")->convertedStringValue(),
                  weight.substr(0, weight.size() - 3) + "," + weight.substr(weight.size() - 3) + " lb");
        EXPECT_NE(passage(*topic, "advice").find("That is <b>" + std::to_string(count) + "</b> bags weighing"),
                  std::string::npos)
            << passage(*topic, "advice");
    }
    // The figures the issue of noise was noticed on.
    EXPECT_EQ(ceilOf(volume * Rational{27} / Rational{3, 10}), 288);
    EXPECT_EQ(ceilOf(volume * Rational{27} / Rational{3, 5}), 144);
}

TEST_F(SampleTopic, ProjectScheduleCountsDaysAsTheCalendarDoes)
{
    struct Day {
        int year, month, day;
    };
    // Counted by hand on a calendar, Monday to Friday being the working days:
    // working days include both the start and the deadline, business days
    // only the deadline.
    const struct {
        const char* name;
        Day start, deadline;
        int working, business;
        const char* sentence;
    } cases[] = {
        {"the same weekday", {2026, 12, 14}, {2026, 12, 14}, 1, 0,
         "There is 1 working day from the start to the deadline."},
        {"the rest of December", {2026, 12, 14}, {2026, 12, 31}, 14, 13,
         "There are 14 working days from the start to the deadline."},
        {"a weekend start", {2026, 12, 12}, {2026, 12, 14}, 1, 1,
         "There is 1 working day from the start to the deadline."},
        {"Sunday to Saturday", {2026, 12, 13}, {2026, 12, 19}, 5, 5,
         "There are 5 working days from the start to the deadline."},
        {"one weekend", {2026, 12, 12}, {2026, 12, 13}, 0, 0,
         "There is no working day from the start to the deadline."},
        {"the same Saturday", {2026, 12, 12}, {2026, 12, 12}, 0, 0,
         "There is no working day from the start to the deadline."},
        {"a deadline before the start", {2026, 12, 31}, {2026, 12, 14}, -14, -13,
         "Pick a deadline on or after the start."},
        {"the day before the start", {2026, 12, 15}, {2026, 12, 14}, -2, -1,
         "Pick a deadline on or after the start."},
        {"across a year end", {2018, 12, 28}, {2019, 1, 2}, 4, 3,
         "There are 4 working days from the start to the deadline."},
        {"across the coming year end", {2026, 12, 28}, {2027, 1, 8}, 10, 9,
         "There are 10 working days from the start to the deadline."},
        {"across the change to summer time", {2026, 3, 6}, {2026, 3, 9}, 2, 1,
         "There are 2 working days from the start to the deadline."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto topic = this->topic("63");
        type(*topic, "startDate", formatNumber("%f", date(c.start.year, c.start.month, c.start.day)));
        type(*topic, "deadline", formatNumber("%f", date(c.deadline.year, c.deadline.month, c.deadline.day)));
        topic->refreshFields();
        EXPECT_EQ(topic->fieldForId("daysLeft")->convertedStringValue(), std::to_string(c.working));
        EXPECT_EQ(topic->fieldForId("businessDaysLeft")->convertedStringValue(), std::to_string(c.business));
        EXPECT_NE(passage(*topic, "note").find(c.sentence), std::string::npos) << passage(*topic, "note");
    }
}

} // namespace
} // namespace fb::test
