// The weekday keypad: switches from the value, the value from the switches,
// clearing, Space and the arrows, and the frames of labels and switches.
#include "tests/support/Contrast.h"
#include "tests/ui_keys/KeypadFixture.h"
#include "ui/keypads/WeekdayKeypadController.h"
#include "ui/keypads/WeekdaySwitch.h"

#include <QPainter>

namespace fb {
namespace {

using WeekdayKeypad = test::KeypadFixture;

// Object names in daySwitch order, Sunday at index 0; they are used only to check that every
// switch is visible.
const char* const kSwitches[] = {"sunButton", "monButton", "tueButton", "wedButton",
                                 "thuButton", "friButton", "satButton"};

// The check state of each switch, read by day index 0 to 6.
std::vector<bool> switchesOn(const WeekdayKeypadController& pad)
{
    std::vector<bool> on;
    for (int day = 0; day < 7; ++day)
        on.push_back(pad.daySwitch(day)->isChecked());
    return on;
}

TEST_F(WeekdayKeypad, SwitchesShowTheValueBits)
{
    // Day n is bit 2^n: 65 = 1 + 64 turns on Sunday and Saturday, and 62 = 2 + 4 + 8 + 16 + 32
    // turns on Monday to Friday.
    const std::tuple<double, std::vector<bool>> cases[] = {
        {65, {true, false, false, false, false, false, true}},
        {62, {false, true, true, true, true, true, false}},
        {0, std::vector<bool>(7, false)},
        {1000, std::vector<bool>(7, true)}, // more than every day is every day
        {-5, std::vector<bool>(7, false)},
    };
    for (const auto& [value, on] : cases) {
        makeField(16, value);
        auto& pad = build<WeekdayKeypadController>();
        EXPECT_EQ(switchesOn(pad), on) << value;
        // Setting the switches from the value must not write it back.
        EXPECT_TRUE(field.numbers.empty());
    }
}

TEST_F(WeekdayKeypad, ToggledSwitchesWriteTheirSum)
{
    makeField(16, 0);
    auto& pad = build<WeekdayKeypadController>();
    for (const char* day : {"monButton", "wedButton", "friButton"})
        tap(day);
    // Each tap writes the running sum: Monday 2, plus Wednesday 8 is 10, plus Friday 32 is 42.
    EXPECT_EQ(field.numbers, (std::vector<double>{2, 10, 42}));
    EXPECT_EQ(pad.weekdayFlags(), 42);
    tap("wedButton");
    // Turning Wednesday off takes away its 8, leaving 34.
    EXPECT_EQ(field.numbers.back(), 34);

    pad.clear();
    EXPECT_EQ(field.numbers.back(), 0);
    EXPECT_EQ(switchesOn(pad), std::vector<bool>(7, false));
}

// The share of a switch's pixels that stand out from white (3:1): the
// track of a switch that is on, only the outline of one that is off.
double darkShare(WeekdaySwitch* daySwitch)
{
    // The switch as drawn on the keypad's white.
    QImage image(daySwitch->size(), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter(&image).drawPixmap(0, 0, daySwitch->grab());
    // Counts the pixels whose contrast with white is at least 3.
    int dark = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            dark += test::contrastRatio(image.pixelColor(x, y), Qt::white) >= 3 ? 1 : 0;
    // Divides by all pixels of the switch's cell, not just the track.
    return double(dark) / (image.width() * image.height());
}

TEST_F(WeekdayKeypad, ASwitchThatIsOnLooksOnAndADisabledOneLooksDisabled)
{
    // Value 2 has only bit 1 set, so daySwitch(1) is on and daySwitch(0) is off.
    makeField(16, 2); // Monday only
    auto& pad = build<WeekdayKeypadController>();
    WeekdaySwitch* on = pad.daySwitch(1);
    WeekdaySwitch* off = pad.daySwitch(0);
    ASSERT_TRUE(on->isChecked());
    ASSERT_FALSE(off->isChecked());
    // The switch is centred in a cell wider than its track.
    EXPECT_GT(darkShare(on), 0.1) << "the track takes a strong colour";
    EXPECT_GT(darkShare(off), 0.0) << "the outline of the off track shows";
    // An off switch shows less than a third of the dark share of an on one.
    EXPECT_LT(darkShare(off), darkShare(on) / 3);
    on->setEnabled(false);
    EXPECT_LT(darkShare(on), 0.05) << "a disabled switch is faded";
}

TEST_F(WeekdayKeypad, SpaceTogglesTheSwitchTheArrowsPointAt)
{
    makeField(16, 0);
    auto& pad = build<WeekdayKeypadController>();
    // The first Space makes Monday the current switch and turns it on, writing 2.
    typeKey(Qt::Key_Space, " ");
    EXPECT_TRUE(pad.daySwitch(1)->isKeyboardCurrent());
    typeKey(Qt::Key_Down);
    typeKey(Qt::Key_Space, " ");
    // Down moves to Sunday, and Space adds its bit 1, giving 3; Monday is no longer current.
    EXPECT_EQ(field.numbers, (std::vector<double>{2, 3}));
    EXPECT_FALSE(pad.daySwitch(1)->isKeyboardCurrent());
    typeKey(Qt::Key_Up);
    typeKey(Qt::Key_Up);
    typeKey(Qt::Key_Space, " ");
    // Two Ups go back past Monday and wrap to Saturday, and Space adds 64 to 3.
    EXPECT_EQ(field.numbers.back(), 67); // round to Saturday
    typeKey(Qt::Key_Return);
    // Return is not used by this keypad.
    EXPECT_FALSE(lastKeyUsed);
}

TEST_F(WeekdayKeypad, DaysSitInTwoColumnsUnderTheTitle)
{
    for (const int width : {320, 375, 414, 768, 1024}) {
        makeField(16, 0);
        build<WeekdayKeypadController>(width, 240);
        // f is a tenth of the width: Monday's column starts at 2f and Sunday's at 7f, each switch
        // 3f wide.
        const double f = width / 10.0;
        EXPECT_NEAR(frameOf("monButton").x(), 2 * f, 1) << width;
        EXPECT_EQ(frameOf("monButton").y(), 40) << width;
        EXPECT_NEAR(frameOf("monButton").width(), 3 * f, 1) << width;
        EXPECT_EQ(frameOf("monButton").height(), 40) << width;
        EXPECT_NEAR(frameOf("sunButton").x(), 7 * f, 1) << width;
        EXPECT_EQ(frameOf("sunButton").y(), 40) << width;
        // The rows are 40 high starting at 40 under the title, and Friday and Saturday share the
        // last row at 200.
        EXPECT_EQ(frameOf("friButton").y(), 200) << width;
        EXPECT_EQ(frameOf("satButton").y(), 200) << width;
        EXPECT_NEAR(frameOf("satButton").x(), 7 * f, 1) << width;
        EXPECT_EQ(frameOf("weekdayTitle").y(), 0) << width;
        for (const char* name : kSwitches)
            EXPECT_TRUE(window.findChild<QWidget*>(name)->isVisible()) << name;
    }
}

} // namespace
} // namespace fb
