// The date keypad: picking a day on the calendar keeps the time of day, the
// time panel's keys and segments, am/pm only on 12-hour formats, clearing,
// the keyboard, and the frames of both panels.
#include "core/base/CalendarService.h"
#include "tests/ui_keys/KeypadFixture.h"
#include "ui/keypads/DateKeypadController.h"
#include "ui/keypads/KeypadButton.h"
#include "ui/keypads/MonthCalendar.h"
#include "ui/keypads/SegmentedControl.h"
#include "ui/keypads/SegmentedDigitPanel.h"

#include <QTableView>

namespace fb {
namespace {

using Codes = std::vector<std::int64_t>;

// Adds calendar helpers to the keypad fixture, whose calendar and clock are the calculator tests'
// UTC ones.
struct DateKeypad : test::KeypadFixture {
    // Turns calendar fields, with seconds set to zero, into the numeric instant that field values
    // hold.
    double at(int year, int month, int day, int hour, int minute) const
    {
        return content.calendar.instantFrom({year, month, day, hour, minute, 0});
    }

    // Reads the field's current value back as calendar fields; changeDoubleValue replaces that
    // value, so this shows the last number written.
    CalendarFields valueFields() const { return content.calendar.fieldsOf(field.value->numericValue()); }

    // Clicks the day of the shown month on the calendar, as a person does.
    void clickDay(DateKeypadController& pad, int day)
    {
        // The calendar widget's day grid is the inner table with this object name; the clicks go
        // to its viewport.
        auto* view = pad.calendarView()->findChild<QTableView*>("qt_calendar_calendarview");
        ASSERT_NE(view, nullptr);
        const QDate wanted(pad.calendarView()->yearShown(), pad.calendarView()->monthShown(), day);
        for (int row = 0; row < view->model()->rowCount(); ++row) {
            for (int column = 0; column < view->model()->columnCount(); ++column) {
                const QModelIndex index = view->model()->index(row, column);
                // The first rows may hold the end of the month before.
                if (view->model()->data(index).toInt() == day && (row > 1 || day < 15)) {
                    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(index).center());
                    EXPECT_EQ(pad.calendarView()->selectedDate(), wanted);
                    return;
                }
            }
        }
        // Reached only when no cell of the shown month holds the day.
        ADD_FAILURE() << "no day " << day;
    }
};

TEST_F(DateKeypad, PickingADayKeepsTheTimeAndOpensTheTimePanel)
{
    // The value is 2 March 2021 at 16:25; the calendar opens on that date with the time panel
    // hidden.
    makeField(14, at(2021, 3, 2, 16, 25));
    auto& pad = build<DateKeypadController>();
    EXPECT_EQ(pad.calendarView()->selectedDate(), QDate(2021, 3, 2));
    EXPECT_FALSE(pad.numericView()->isVisible());
    // Clicking the 14th writes one number that keeps 16:25, moves to the second segment and sends
    // no key codes.
    clickDay(pad, 14);
    ASSERT_EQ(field.numbers.size(), 1u);
    const CalendarFields picked = valueFields();
    EXPECT_EQ(std::tuple(picked.year, picked.month, picked.day, picked.hour, picked.minute),
              std::tuple(2021, 3, 14, 16, 25));
    EXPECT_TRUE(pad.timeShown());
    EXPECT_TRUE(pad.numericView()->isVisible());
    EXPECT_EQ(pad.segmentControl()->selectedSegmentIndex(), 1);
    EXPECT_TRUE(field.codes.empty());

    // "Date" brings the calendar back, which the panel slides off.
    tap("key:Date");
    // The "Date" key sends code 310; the panel slides off, so its hiding is polled for up to 2 s.
    EXPECT_EQ(field.codes, Codes{310});
    EXPECT_FALSE(pad.timeShown());
    EXPECT_TRUE(QTest::qWaitFor([&] { return !pad.numericView()->isVisible(); }, 2000));
}

TEST_F(DateKeypad, ADateAloneIsPickedAtItsMidnight)
{
    makeField(3, at(2021, 3, 2, 16, 25));
    auto& pad = build<DateKeypadController>();
    // Type 3 builds no time panel, so the day picked is written at 00:00.
    EXPECT_EQ(pad.numericView(), nullptr);
    clickDay(pad, 20);
    EXPECT_EQ(field.numbers, std::vector<double>{at(2021, 3, 20, 0, 0)});
}

TEST_F(DateKeypad, TheTimePanelSendsTheTimeCodes)
{
    // Each case gives a keypad type, the keys tapped in order and the codes expected; segment keys
    // send their own code before the digits that follow.
    const std::tuple<int, std::vector<const char*>, Codes> cases[] = {
        {15, {"key:Minutes", "key:4", "key:Hours", "key:1", "key:␡"}, {312, 4, 311, 1, 106}},
        {15, {"key:am/pm"}, {711}},
        {14, {"key:Minutes", "key:Hours", "key:9"}, {312, 311, 9}},
    };
    for (const auto& [type, keys, codes] : cases) {
        // The same field serves every case, so the codes of earlier cases are cleared first.
        field.codes.clear();
        makeField(type, at(2021, 3, 2, 16, 25), "h:mm a");
        auto& pad = build<DateKeypadController>();
        // Type 14 shows the calendar first, and clicking a day brings in the time panel whose keys
        // are tapped.
        if (type == 14)
            clickDay(pad, 3);
        for (const char* name : keys)
            tap(name);
        EXPECT_EQ(field.codes, codes) << type << " " << keys.front();
    }
}

TEST_F(DateKeypad, AmPmShowsOnlyForTwelveHourFormats)
{
    // Only the symbols with an "a" pattern show the am/pm key.
    const std::tuple<const char*, bool> cases[] = {
        {"HH:mm", false}, {"h:mm a", true}, {"hh:mm aaa", true}, {"yyyy-MM-dd 'at' HH:mm", false},
    };
    for (const auto& [symbol, shown] : cases) {
        makeField(15, 0, symbol);
        auto& pad = build<DateKeypadController>();
        EXPECT_EQ(pad.ampmButton()->isVisible(), shown) << symbol;
    }
    makeField(15, 0, "HH:mm");
    auto& pad = build<DateKeypadController>();
    const Units twelve = test::unitsWithSymbol("h:mm aaa");
    // unitsChanged must show or hide the key on a keypad that is already built, whichever way the
    // format changes.
    pad.unitsChanged(&twelve);
    EXPECT_TRUE(pad.ampmButton()->isVisible());
    const Units twentyFour = test::unitsWithSymbol("HH:mm");
    pad.unitsChanged(&twentyFour);
    EXPECT_FALSE(pad.ampmButton()->isVisible());
}

TEST_F(DateKeypad, ClearGivesTodayNowOrMidnightByType)
{
    // The clock reads Monday 6 January 2020 10:40:00 UTC.
    const std::tuple<int, double> cases[] = {
        {3, at(2020, 1, 6, 0, 0)},
        {14, at(2020, 1, 6, 10, 40)},
        {15, at(2021, 3, 2, 0, 0)}, // a time of day keeps its date, never one of year 1
    };
    for (const auto& [type, cleared] : cases) {
        field.numbers.clear();
        makeField(type, at(2021, 3, 2, 16, 25));
        auto& pad = build<DateKeypadController>();
        pad.clear();
        EXPECT_EQ(field.numbers, std::vector<double>{cleared}) << type;
        // Only keypads that have a calendar are checked; it moves to the clock's date, 6 January
        // 2020.
        if (pad.calendarView()) {
            EXPECT_EQ(pad.calendarView()->selectedDate(), QDate(2020, 1, 6)) << type;
        }
    }
    makeField(15, 0);
    // With no current value, clearing falls back to midnight of the clock's day.
    field.value = nullptr;
    field.numbers.clear();
    build<DateKeypadController>().clear();
    EXPECT_EQ(field.numbers, std::vector<double>{at(2020, 1, 6, 0, 0)}) << "no value: today's midnight";
}

TEST_F(DateKeypad, ArrowsAndReturnPickOnTheCalendar)
{
    makeField(14, at(2021, 3, 31, 8, 5));
    auto& pad = build<DateKeypadController>();
    // From 31 March, Right goes to 1 April and Down a week further to 8 April; the shown month
    // follows to April.
    typeKey(Qt::Key_Right);
    typeKey(Qt::Key_Down);
    EXPECT_TRUE(lastKeyUsed);
    EXPECT_EQ(pad.calendarView()->selectedDate(), QDate(2021, 4, 8));
    EXPECT_EQ(pad.calendarView()->monthShown(), 4);
    // Moving with the arrows writes nothing until Return picks the day.
    EXPECT_TRUE(field.numbers.empty());
    typeKey(Qt::Key_Return);
    const CalendarFields picked = valueFields();
    // The day picked with Return keeps 08:05 and opens the time panel.
    EXPECT_EQ(std::tuple(picked.month, picked.day, picked.hour, picked.minute), std::tuple(4, 8, 8, 5));
    EXPECT_TRUE(pad.timeShown());
}

// Typed times are the field's, which reads 7:30p whole; the keypad shows
// the part being typed and starts over on the first segment.
TEST_F(DateKeypad, TypedKeysGoToTheFieldAndTheSegmentsFollow)
{
    makeField(15, at(2021, 3, 2, 16, 25), "h:mm a");
    auto& pad = build<DateKeypadController>();
    // None of the typed keys is used by the keypad (lastKeyUsed stays false), so they go on to the
    // field.
    for (const auto& [key, text] : {std::pair{Qt::Key_7, "7"}, {Qt::Key_Colon, ":"}, {Qt::Key_P, "p"}}) {
        typeKey(key, text);
        EXPECT_FALSE(lastKeyUsed) << text;
    }
    // Code 312 selects segment 1; startOver goes back to segment 0.
    pad.showSegmentFor(312);
    EXPECT_EQ(pad.segmentControl()->selectedSegmentIndex(), 1);
    pad.startOver();
    EXPECT_EQ(pad.segmentControl()->selectedSegmentIndex(), 0);

    makeField(14, at(2021, 3, 2, 16, 25));
    auto& stamp = build<DateKeypadController>();
    // For the stamp keypad, showing the segment for 311 must also slide the time panel in.
    stamp.showSegmentFor(311);
    EXPECT_TRUE(stamp.timeShown()) << "typing a time brings the time panel in";
    EXPECT_EQ(stamp.segmentControl()->selectedSegmentIndex(), 1);
    stamp.startOver();
    EXPECT_FALSE(stamp.timeShown()) << "the date comes first";
    EXPECT_EQ(stamp.segmentControl()->selectedSegmentIndex(), 0);
    // Showing segments and starting over send no codes.
    EXPECT_TRUE(field.codes.empty());
}

TEST_F(DateKeypad, PanelsFillTheKeypad)
{
    for (const int width : {320, 375, 414, 768, 1024}) {
        makeField(14, at(2021, 3, 2, 16, 25), "h:mm a");
        auto& pad = build<DateKeypadController>(width, 250);
        // At every width the calendar fills the 250-high keypad; after a day is clicked the time
        // panel slides in over the same rectangle.
        EXPECT_EQ(frameOf("calendarView"), QRect(0, 0, width, 250)) << width;
        clickDay(pad, 5);
        EXPECT_TRUE(QTest::qWaitFor([&] { return frameOf("numericView") == QRect(0, 0, width, 250); }, 2000))
            << width;
        // Keys are a third of the width and 50 high, five rows in 250: key 8 sits in row 1 of the
        // middle column, am/pm in row 4.
        expectFrame(frameOf("key:8"), QRectF(width / 3.0, 50, width / 3.0, 50), width);
        expectFrame(frameOf("key:am/pm"), QRectF(width / 3.0, 200, width / 3.0, 50), width);
    }
}

// A phone's keypad is about 250 by 200 points: the calendar shares it out
// among the seven weekdays and the title and six weeks, cutting none off.
TEST_F(DateKeypad, TheWholeMonthFitsAPhonesKeypad)
{
    // From 200x180 up to 494x277, every cell of the grid, weekday header and weeks included, must
    // lie inside the viewport.
    for (const QSize size : {QSize(200, 180), QSize(250, 204), QSize(494, 277)}) {
        makeField(3, at(2026, 12, 13, 0, 0));
        auto& pad = build<DateKeypadController>(size.width(), size.height());
        EXPECT_EQ(frameOf("calendarView"), QRect(QPoint(), size));
        auto* view = pad.calendarView()->findChild<QTableView*>("qt_calendar_calendarview");
        ASSERT_NE(view, nullptr);
        const QRect shown = view->viewport()->rect();
        for (int row = 0; row < view->model()->rowCount(); ++row) {
            for (int column = 0; column < view->model()->columnCount(); ++column) {
                const QRect cell = view->visualRect(view->model()->index(row, column));
                EXPECT_TRUE(shown.contains(cell))
                    << size.width() << "x" << size.height() << " row " << row << " column " << column;
            }
        }
    }
}

} // namespace
} // namespace fb
