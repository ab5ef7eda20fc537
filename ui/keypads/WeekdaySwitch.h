// An on/off switch: a rounded track with a round knob that sits right and
// takes the "on" tint when checked. A click or Space toggles it. The off
// track's outline stands out from the keypad (3:1); a disabled switch is
// drawn faded.
#pragma once

#include <QAbstractButton>
#include <QColor>

namespace fb {

class WeekdaySwitch : public QAbstractButton {
public:
    explicit WeekdaySwitch(QWidget* parent);

    void setOnTintColor(const QColor& color);
    // Outlined while the keyboard points at it.
    void setKeyboardCurrent(bool current);
    bool isKeyboardCurrent() const { return keyboardCurrent_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // A green dark enough to tell "on" at a glance (5:1 on white): a light
    // grey track reads as a disabled switch.
    QColor onTint_ = QColor(0x2E, 0x7D, 0x32);
    bool keyboardCurrent_ = false;
};

} // namespace fb
