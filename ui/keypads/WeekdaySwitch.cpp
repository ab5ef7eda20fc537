/*
 * Draws a checkable button as a track and knob centred in its cell. Painting reads only the
 * checked and enabled states, the on tint and the keyboard flag, so each setter repaints.
 */
#include "ui/keypads/WeekdaySwitch.h"

#include <QPainter>

#include <algorithm>

namespace fb {
namespace {

// A switch is about twice as wide as high; a wider cell centres it.
constexpr double kTrackAspect = 1.65;

} // namespace

WeekdaySwitch::WeekdaySwitch(QWidget* parent) : QAbstractButton(parent)
{
    setCheckable(true);
    setFocusPolicy(Qt::NoFocus);
    setCursor(Qt::PointingHandCursor);
}

void WeekdaySwitch::setOnTintColor(const QColor& color)
{
    onTint_ = color;
    update();
}

void WeekdaySwitch::setKeyboardCurrent(bool current)
{
    keyboardCurrent_ = current;
    update();
}

void WeekdaySwitch::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (!isEnabled())
        painter.setOpacity(0.4);
    // The track is 80% of the cell height unless the width is too small. In a 100×40 cell it is 32
    // high and 52.8 wide; in a 40×40 cell it is 40 / 1.65 ≈ 24.2 high.
    const double height = std::min(double(this->height()) * 0.8, width() / kTrackAspect);
    const double trackWidth = height * kTrackAspect;
    const QRectF track((width() - trackWidth) / 2, (this->height() - height) / 2, trackWidth, height);
    const double radius = height / 2;

    painter.setPen(QPen(isChecked() ? onTint_ : QColor(128, 128, 128), 1));
    painter.setBrush(isChecked() ? onTint_ : QColor(Qt::white));
    painter.drawRoundedRect(track, radius, radius);

    const double knob = height - 2;
    // The knob sits 1 px inside the track, at the right end when checked and the left end
    // otherwise.
    const double knobX = isChecked() ? track.right() - knob - 1 : track.left() + 1;
    painter.setPen(QPen(QColor(128, 128, 128), 0.5));
    painter.setBrush(Qt::white);
    painter.drawEllipse(QRectF(knobX, track.top() + 1, knob, knob));

    if (keyboardCurrent_) {
        painter.setPen(QPen(QColor(0, 122, 255), 2));
        painter.setBrush(Qt::NoBrush);
        // The outline lies 2 px outside the track with its radius grown by 2, so it follows the
        // rounded shape.
        painter.drawRoundedRect(track.adjusted(-2, -2, 2, 2), radius + 2, radius + 2);
    }
}

} // namespace fb
