// The keypad of dates and times of day. A date (type 3) is picked on a
// month calendar; a time (15) is typed on a panel of hour and minute keys
// whose codes the field's editing rule applies; a date and time (14) shows
// the calendar first and slides the time panel in once a day is picked.
#pragma once

#include "core/value/CalcValue.h"
#include "ui/keypads/KeypadController.h"

#include <QDate>
#include <QPointer>

class QKeyEvent;
class QPropertyAnimation;

namespace fb {

class CalendarService;
class KeypadButton;
class MonthCalendar;
class SegmentedControl;
class SegmentedDigitPanel;

class DateKeypadController : public KeypadController {
public:
    explicit DateKeypadController(FieldEditor* fieldController);

    void createButtonsInRect(const QRectF& rect) override;
    void unitsChanged(const Units* units) override;
    void clear() override;
    bool keyboardKey(const QKeyEvent& event) override;
    void startOver() override;
    void showSegmentFor(std::int64_t code) override;

    int keypadType() const { return keypadType_; }
    MonthCalendar* calendarView() const { return calendarView_; }
    SegmentedDigitPanel* numericView() const { return numericView_; }
    SegmentedControl* segmentControl() const;
    KeypadButton* ampmButton() const;
    bool timeShown() const { return timeShown_; }

    static constexpr int kSlide = 100;

private:
    void segmentChosen(int index);
    void datePicked(QDate date);
    void showTime(bool show);
    void finishSlide();
    const CalendarService* calendar() const;
    double currentNumber() const;

    int keypadType_ = 0;
    CalcValue calcValue_;
    MonthCalendar* calendarView_ = nullptr;
    SegmentedDigitPanel* numericView_ = nullptr;
    bool timeShown_ = false;
    QPointer<QPropertyAnimation> slide_;
    QRectF rect_;
};

} // namespace fb
