/*
 * Builds a month calendar, a segmented time panel, or both, according to the field's keypad type,
 * and keeps them in step with the field. Picking a day writes an instant through
 * changeDoubleValue; time keys and segment changes go to the field as key codes through send. In
 * the combined type both panels share one rectangle: the time panel waits one width to the right,
 * and showTime slides it in or out with a geometry animation, after which only the front panel
 * stays visible. timeShown_ records which panel is in front, and createButtonsInRect and showTime
 * both finish any running slide first.
 */
#include "ui/keypads/DateKeypadController.h"

#include "core/base/CalendarService.h"
#include "core/library/CalendarUtils.h"
#include "core/library/Library.h"
#include "core/library/Units.h"
#include "ui/keypads/DayPeriod.h"
#include "ui/keypads/FieldEditor.h"
#include "ui/keypads/KeyCodes.h"
#include "ui/keypads/KeypadButton.h"
#include "ui/keypads/MonthCalendar.h"
#include "ui/keypads/SegmentedControl.h"
#include "ui/keypads/SegmentedDigitPanel.h"

#include <QKeyEvent>
#include <QPropertyAnimation>

namespace fb {
namespace {

// Keypad types this controller handles; any other value builds neither panel.
constexpr int kDateType = 3;
constexpr int kDateTimeType = 14;
constexpr int kTimeType = 15;
// The "Date" segment: the calendar comes back and digits go to the hours.
constexpr int kDateMode = 310;

} // namespace

DateKeypadController::DateKeypadController(FieldEditor* fieldController) : KeypadController(fieldController)
{
    keypadView()->setObjectName("keypad");
    keypadType_ = fieldController->keypadType();
    // The calendar's first selected day comes from the value the keypad opened with.
    if (const ValuePtr value = fieldController->currentValue())
        calcValue_ = *value;

    if (keypadType_ == kDateType || keypadType_ == kDateTimeType) {
        calendarView_ = new MonthCalendar(keypadView());
        calendarView_->datePicked = [this](QDate date) { datePicked(date); };
        if (const CalendarService* service = calendar()) {
            const CalendarFields day = service->fieldsOf(calcValue_.numericValue());
            calendarView_->selectDate(QDate(day.year, day.month, day.day));
        }
    }
    if (keypadType_ == kDateTimeType || keypadType_ == kTimeType) {
        const QStringList segments = keypadType_ == kDateTimeType ? QStringList{"Date", "Hours", "Minutes"}
                                                                  : QStringList{"Hours", "Minutes"};
        numericView_ = new SegmentedDigitPanel(segments, "am/pm", KeyCode::kAmPm, keypadView());
        numericView_->setObjectName("numericView");
        numericView_->keyTapped = [this](int code) { send(code); };
        QObject::connect(numericView_->segmentControl(), &SegmentedControl::valueChanged, keypadView(),
                         [this](int index) { segmentChosen(index); });
        // Sets the am/pm key's visibility from the units now, as unitsChanged does later.
        unitsChanged(fieldController->currentUnits());
        // Time alone starts with its panel in front; date and time starts on the calendar with the
        // time panel hidden.
        timeShown_ = keypadType_ == kTimeType;
        numericView_->setVisible(timeShown_);
    }
}

SegmentedControl* DateKeypadController::segmentControl() const
{
    return numericView_ ? numericView_->segmentControl() : nullptr;
}

KeypadButton* DateKeypadController::ampmButton() const
{
    return numericView_ ? numericView_->functionKey() : nullptr;
}

void DateKeypadController::createButtonsInRect(const QRectF& rect)
{
    // Jumps any running slide to its end so its end geometry cannot override the one set below.
    finishSlide();
    rect_ = rect;
    if (calendarView_) {
        calendarView_->setGeometry(rect.toRect());
        calendarView_->restyle();
    }
    if (calendarView_)
        calendarView_->setVisible(!timeShown_ || !numericView_);
    if (numericView_) {
        // The time panel sits on the rectangle when in front, or one full width to its right when
        // the calendar is in front.
        numericView_->setGeometry(rect.translated(timeShown_ ? 0 : rect.width(), 0).toRect());
        // Laid out in its own coordinates from (0,0), whatever the keypad rectangle's origin.
        numericView_->layoutIn(QRectF(0, 0, rect.width(), rect.height()));
        numericView_->raise();
    }
}

void DateKeypadController::unitsChanged(const Units* units)
{
    if (numericView_)
        ampmButton()->setVisible(units && showsDayPeriod(units->symbol));
}

void DateKeypadController::clear()
{
    const CalendarService* service = calendar();
    if (!service || !fieldController())
        return;
    const CalendarUtils days(*service);
    const double now = fieldController()->library()->clock().now();
    // The default, kept for date and time, is dateTimeOnly of the clock's time; a date keeps only
    // the day.
    double cleared = days.dateTimeOnly(now);
    if (keypadType_ == kDateType) {
        cleared = days.dateOnly(now);
    } else if (keypadType_ == kTimeType) {
        // A time of day starts from the midnight of the day it is on (today
        // for a field without a value): a difference of two times never
        // spans the years back to a blank date.
        const ValuePtr value = fieldController()->currentValue();
        const CalendarFields day = service->fieldsOf(value ? value->numericValue() : now);
        // Midnight is built from the day's year, month and day with a zero time.
        cleared = service->instantFrom({day.year, day.month, day.day, 0, 0, 0});
    }
    fieldController()->changeDoubleValue(cleared);
    if (calendarView_) {
        const CalendarFields day = service->fieldsOf(cleared);
        // The calendar follows the cleared value to its day.
        calendarView_->selectDate(QDate(day.year, day.month, day.day));
    }
}

// Keys reach the calendar only while it is in front; otherwise, and for a time alone, false leaves
// them to the field.
bool DateKeypadController::keyboardKey(const QKeyEvent& event)
{
    // Typed times go to the field, which reads them whole (7:30p).
    return calendarView_ && !timeShown_ && calendarView_->keyboardKey(event);
}

void DateKeypadController::startOver()
{
    if (!numericView_)
        return;
    // Back to the first segment, "Date" for date and time or "Hours" for a time alone; the
    // combined type also slides back to the calendar.
    segmentControl()->setSelectedSegmentIndex(0);
    if (keypadType_ == kDateTimeType)
        showTime(false);
}

void DateKeypadController::showSegmentFor(std::int64_t code)
{
    // Only the hours and minutes mode codes move the segment; any other code is ignored.
    if (!numericView_ || (code != KeyCode::kHoursMode && code != KeyCode::kMinutesMode))
        return;
    // A leading "Date" segment shifts indices by one: hours and minutes are 1 and 2 in date and
    // time, 0 and 1 in a time alone.
    const int hours = keypadType_ == kDateTimeType ? 1 : 0;
    segmentControl()->setSelectedSegmentIndex(hours + (code == KeyCode::kMinutesMode ? 1 : 0));
    showTime(true);
}

void DateKeypadController::segmentChosen(int index)
{
    const int hours = keypadType_ == kDateTimeType ? 1 : 0;
    // The "Date" segment exists only in date and time, where it brings the calendar back.
    if (keypadType_ == kDateTimeType && index == 0) {
        showTime(false);
        send(kDateMode);
    } else if (index == hours) {
        send(KeyCode::kHoursMode);
    } else if (index == hours + 1) {
        send(KeyCode::kMinutesMode);
    }
}

void DateKeypadController::datePicked(QDate date)
{
    const CalendarService* service = calendar();
    if (!service || !fieldController())
        return;
    // Keeps the current value's time of day on the new day; with no value, currentNumber gives 0
    // and the time comes from that instant.
    const CalendarFields now = service->fieldsOf(currentNumber());
    double picked = service->instantFrom({date.year(), date.month(), date.day(), now.hour, now.minute, now.second});
    // A date alone is kept in the form every date value has (its midnight,
    // corrected for daylight saving), so that days between dates count whole.
    if (keypadType_ == kDateType)
        picked = CalendarUtils(*service).dateOnly(picked);
    fieldController()->changeDoubleValue(picked);
    if (keypadType_ == kDateTimeType) {
        // In date and time, a picked day moves straight to the hours segment and slides the time
        // panel in.
        segmentControl()->setSelectedSegmentIndex(1);
        showTime(true);
    }
}

void DateKeypadController::showTime(bool show)
{
    // Nothing happens when the panel is already in the asked state, so no slide restarts.
    if (show == timeShown_ || !numericView_)
        return;
    finishSlide();
    timeShown_ = show;
    const QRect in = QRectF(0, 0, rect_.width(), rect_.height()).toRect();
    // For a 300-wide rectangle, in is (0,0,300,h); showing starts at (300,0,300,h) and hiding ends
    // at the zero-width (300,0,0,h).
    const QRect out = show ? in.translated(in.width(), 0) : QRect(in.width(), 0, 0, in.height());
    auto* slide = new QPropertyAnimation(numericView_, "geometry", numericView_);
    slide->setDuration(kSlide);
    slide->setStartValue(show ? out : in);
    slide->setEndValue(show ? in : out);
    // Placed at the start geometry before it is shown, so it never appears at its old place first.
    numericView_->setGeometry(show ? out : in);
    numericView_->show();
    numericView_->raise();
    // Only the panel in front is shown once the slide is over: days hidden
    // behind the time keys would still be found by name and read out.
    if (!show && calendarView_)
        calendarView_->show();
    // The handler reads timeShown_ when the slide ends, so it shows whichever panel is in front by
    // then.
    QObject::connect(slide, &QAbstractAnimation::finished, numericView_, [this] {
        numericView_->setVisible(timeShown_);
        if (calendarView_)
            calendarView_->setVisible(!timeShown_);
    });
    // Held by QPointer, which reads null once DeleteWhenStopped deletes the finished slide.
    slide_ = slide;
    slide->start(QAbstractAnimation::DeleteWhenStopped);
}

void DateKeypadController::finishSlide()
{
    // Jumping to the total duration ends the slide at its end value, which stops it and runs its
    // finish handler.
    if (slide_)
        slide_->setCurrentTime(slide_->totalDuration());
}

const CalendarService* DateKeypadController::calendar() const
{
    const FieldEditor* field = fieldController();
    // No field or no library gives no calendar, and every calendar operation then does nothing.
    return field && field->library() ? field->library()->environment().calendar : nullptr;
}

double DateKeypadController::currentNumber() const
{
    const ValuePtr value = fieldController() ? fieldController()->currentValue() : nullptr;
    // 0 when the field has no value.
    return value ? value->numericValue() : 0;
}

} // namespace fb
