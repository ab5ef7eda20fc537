// The keypad of a set of weekdays: a switch per day, Monday to Friday down
// the left, Sunday and Saturday on the right. The field's value is the sum
// of the bits of the days switched on: Sunday 1, Monday 2 … Saturday 64.
#pragma once

#include "ui/keypads/KeypadController.h"

#include <array>

class QKeyEvent;

namespace fb {

class FittingLabel;
class KeypadPanel;
class WeekdaySwitch;

class WeekdayKeypadController : public KeypadController {
public:
    explicit WeekdayKeypadController(FieldEditor* fieldController);

    void createButtonsInRect(const QRectF& rect) override;
    void clear() override;
    // Arrows move between the switches, Space toggles the one pointed at.
    bool keyboardKey(const QKeyEvent& event) override;

    // Turns each switch on exactly when its day's bit is set.
    void configure(int flags);
    int weekdayFlags() const { return weekdayFlags_; }
    // By weekday, 0 Sunday … 6 Saturday.
    WeekdaySwitch* daySwitch(int weekday) const { return switches_[std::size_t(weekday)]; }

private:
    void weekdaysChanged();
    void pointAt(int place);

    int weekdayFlags_ = 0;
    KeypadPanel* background_;
    FittingLabel* title_;
    std::array<FittingLabel*, 7> labels_{};
    std::array<WeekdaySwitch*, 7> switches_{};
    int keyboardPlace_ = -1; // in reading order, Monday first; -1 before the keyboard is used
};

} // namespace fb
