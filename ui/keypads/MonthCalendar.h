// The month calendar of the date keypad: Qt's calendar restyled to the
// keypad, days of the neighbouring months shown, a dark title bar with the
// month and year in white and "◀︎" "▶︎" to change the month. A day picked
// with the mouse, or with the arrows and Return, is reported once.
#pragma once

#include <QCalendarWidget>

#include <functional>

class QKeyEvent;

namespace fb {

class MonthCalendar : public QCalendarWidget {
public:
    explicit MonthCalendar(QWidget* parent);

    std::function<void(QDate)> datePicked;

    // Marks the date and shows its month.
    void selectDate(QDate date);
    // Arrows move the marked day, Return and Enter pick it; true when the
    // key was one of those.
    bool keyboardKey(const QKeyEvent& event);
    // The fonts follow the keypad fonts, which change with the text size.
    void restyle();
};

} // namespace fb
