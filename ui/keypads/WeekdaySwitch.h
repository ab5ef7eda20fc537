// An on/off switch: a rounded track with a round knob that sits right and
// takes the "on" tint when checked. A click or Space toggles it.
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
    QColor onTint_ = Qt::lightGray;
    bool keyboardCurrent_ = false;
};

} // namespace fb
