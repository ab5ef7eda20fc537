// Values typed as people write them, driven as a person drives the program:
// the scripted mode's taps and keys on the sample's own topics, at a phone
// and a desktop size. Every expected figure is worked out by hand in the
// comments beside it.
#include "tests/support/RunFieldbook.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace fb::test {
namespace {

struct Shown {
    const char* object;
    const char* value;
};

// Steps, then what the rows show once they are done.
struct Stage {
    std::vector<std::string> steps;
    std::vector<Shown> shown;
};

struct Journey {
    const char* name;
    const char* open;
    std::vector<Stage> stages;
};

// Board Feet: board feet = pieces × thickness × width × length / 12, from
// 10 pieces of 2 in × 6 in × 8 ft.
const Journey boardFeet{"Board Feet", "cc:10", {
    {{"tap:@field:length", "type:2.5", "key:Return"},
     {{"field:length", "2’ 6” ft"}, {"field:boardFeet", "25.00"}}},              // 10·2·6·2.5/12
    {{"tap:@field:length", "type:10'6\"", "key:Return"},
     {{"field:length", "10’ 6” ft"}, {"field:boardFeet", "105.00"}}},            // 10·2·6·10.5/12
    {{"tap:@field:thickness", "type:1 1/2", "key:Return"},
     {{"field:thickness", "1 ¹/₂” in"}, {"field:boardFeet", "78.75"}}},          // 10·1.5·6·10.5/12
    {{"tap:@field:width", "type:6-3/8\"", "key:Return"},
     {{"field:width", "6 ³/₈” in"}, {"field:boardFeet", "83.67"}}},              // 10·1.5·6.375·10.5/12 = 83.671875
    {{"tap:@field:width", "type:5.5", "key:Return"},
     {{"field:width", "5 ¹/₂” in"}, {"field:boardFeet", "72.19"}}},              // 10·1.5·5.5·10.5/12 = 72.1875
    {{"tap:@field:pieces", "type:1,234", "key:Return"},
     {{"field:pieces", "1,234"}, {"field:boardFeet", "8,907.94"}}},              // 1234·1.5·5.5·10.5/12 = 8907.9375
    // Delete starts over at the feet, whatever part was chosen.
    {{"tap:@field:length", "tap:@key:Fraction", "key:Delete", "type:8'", "key:Return"},
     {{"field:length", "8’ 0” ft"}, {"field:boardFeet", "6,787.00"}}},           // 1234·1.5·5.5·8/12
    // The keypad's segments, tapped, work as they always did.
    {{"tap:@field:length", "tap:@key:1", "tap:@key:2", "tap:@key:Inches", "tap:@key:6", "key:Return"},
     {{"field:length", "12’ 6” ft"}, {"field:boardFeet", "10,604.69"}}},         // 1234·1.5·5.5·12.5/12 = 10604.6875
    // A key the field cannot take is refused, and so is what follows it.
    {{"tap:@field:pieces", "type:2x34", "key:Return"},
     {{"field:pieces", "2"}, {"field:boardFeet", "17.19"}}},                     // 2·1.5·5.5·12.5/12 = 17.1875
    // No digits beyond the fifteen a number holds.
    {{"tap:@field:pieces", "type:123456789012345678901234567890", "key:Return"},
     {{"field:pieces", "123,456,789,012,345"}}},
}};

// Job Estimate: labor = $65 an hour × a crew of 2 × the hours.
const Journey jobEstimate{"Job Estimate", "cc:61", {
    {{"tap:@field:hours", "type:1:30", "key:Return"},
     {{"field:hours", "1:30 h:m"}, {"field:labor", "$195.00 USD"}}},             // 65·2·1.5
    {{"tap:@field:hours", "type:5.5", "key:Return"},
     {{"field:hours", "5:30 h:m"}, {"field:labor", "$715.00 USD"}}},             // 65·2·5.5
}};

// Time Sheet: worked = finished − started − 0:30 of breaks; pay = $65 an hour.
const Journey timeSheet{"Time Sheet", "cc:62", {
    {{"tap:@field:start", "key:Delete", "type:6:45a", "key:Return"},
     {{"field:start", "6:45 AM"}, {"field:worked", "8:15 h:m"}, {"field:pay", "$536.25 USD"}}},  // 15:30−6:45−0:30
    {{"tap:@field:finish", "tap:@key:Minutes", "key:Delete", "type:730p", "key:Return"},
     {{"field:finish", "7:30 PM"}, {"field:worked", "12:15 h:m"}, {"field:pay", "$796.25 USD"}}}, // 19:30−6:45−0:30
    // 13:75 is no time: the 7 and the 5 are refused.
    {{"tap:@field:finish", "type:13:75", "key:Return"},
     {{"field:finish", "1:00 PM"}, {"field:worked", "5:45 h:m"}, {"field:pay", "$373.75 USD"}}},  // 13:00−6:45−0:30
    {{"tap:@field:start", "type:0730", "key:Return"},
     {{"field:start", "7:30 AM"}, {"field:worked", "5:00 h:m"}, {"field:pay", "$325.00 USD"}}},   // 13:00−7:30−0:30
    // The same with the mouse: the clear button starts over at the hours.
    {{"tap:@field:start", "tap:@key:Minutes", "tap:@clearButton", "tap:@key:6", "tap:@key:Minutes", "tap:@key:1",
      "tap:@key:5", "key:Return"},
     {{"field:start", "6:15 AM"}, {"field:worked", "6:15 h:m"}, {"field:pay", "$406.25 USD"}}},   // 13:00−6:15−0:30
    // A pasted time lands on Started's own day, the day Finished is on: the
    // day's midnight, copied, starts the day at 12:00 AM; typed over, the
    // time stays on that day.
    {{"tap:@field:workDay", "key:Ctrl+C", "tap:@field:start", "key:Ctrl+V", "key:Return"},
     {{"field:start", "12:00 AM"}, {"field:worked", "12:30 h:m"}, {"field:pay", "$812.50 USD"}}},  // 13:00−0:00−0:30
    {{"tap:@field:start", "type:8a", "key:Return"},
     {{"field:start", "8:00 AM"}, {"field:worked", "4:30 h:m"}, {"field:pay", "$292.50 USD"}}},    // 13:00−8:00−0:30
}};

// The stand-alone calculator, typed to from the keyboard.
const Journey calculator{"Calculator", "cc:10", {
    {{"tap:@navButton", "tap:@calcToolButton", "type:f10'6 3/8\""}, {{"calcOutput", "10’ 6 ³/₈”"}}},
    {{"key:Escape", "key:Escape", "type:i6-3="}, {{"calcOutput", "3”"}}},      // 6″ − 3″, no fraction after all
    {{"key:Escape", "key:Escape", "type:f14\""}, {{"calcOutput", "1’ 2”"}}},
    {{"key:Escape", "key:Escape", "type:n1,234+1="}, {{"calcOutput", "1,235"}}},
    // Feet in inch mode, and a fraction that rounds up to the next inch.
    {{"key:Escape", "key:Escape", "type:i5'6 31/32\""}, {{"calcOutput", "67”"}}},  // 5·12 + 6 + 1
}};

class TypingScript : public testing::TestWithParam<std::tuple<const Journey*, const char*>> {};

TEST_P(TypingScript, RowsShowWhatWasTyped)
{
    const auto [journey, size] = GetParam();
    TempDir documents;
    TempDir out;
    std::vector<std::string> args{"--size", size, "--open", journey->open};
    for (std::size_t i = 0; i < journey->stages.size(); ++i) {
        for (const std::string& step : journey->stages[i].steps)
            args.insert(args.end(), {"--step", step});
        args.insert(args.end(), {"--step", "dump:" + out.file(std::to_string(i) + ".json")});
    }
    const CliResult result = runFieldbook(documents.path(), args);
    ASSERT_EQ(result.status, 0) << result.err;
    for (std::size_t i = 0; i < journey->stages.size(); ++i) {
        const QJsonObject dump = readDump(out.file(std::to_string(i) + ".json"));
        for (const Shown& shown : journey->stages[i].shown)
            EXPECT_EQ(elementNamed(dump, shown.object)["value"].toString().toStdString(), shown.value)
                << journey->name << " at " << size << ", after stage " << i + 1 << ": " << shown.object;
    }
}

INSTANTIATE_TEST_SUITE_P(SampleTopics, TypingScript,
                         testing::Combine(testing::Values(&boardFeet, &jobEstimate, &timeSheet, &calculator),
                                          testing::Values("375x667", "1024x768")));

} // namespace
} // namespace fb::test
