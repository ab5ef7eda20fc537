/*
 * Paints the grey ground and outline of a keypad panel. It also supplies the shared key colours
 * and swaps the erase sign onto delete keys.
 */
#include "ui/keypads/KeypadPanel.h"

#include "ui/keypads/KeypadController.h"

#include <QAbstractButton>
#include <QPainter>

namespace fb {

KeypadPanel::KeypadPanel(QWidget* parent)
    : QWidget(parent)
{
}

QColor KeypadPanel::panelGrey() { return QColor::fromRgbF(0.97f, 0.97f, 0.97f); }
QColor KeypadPanel::functionOrange() { return QColor::fromRgbF(0.98f, 0.78f, 0.47f); }
QColor KeypadPanel::zeroYellow() { return QColor::fromRgbF(1, 0.98f, 0.66f); }

void KeypadPanel::showEraseSign(QAbstractButton* deleteKey)
{
    deleteKey->setText(QString::fromUtf8("⌫"));
    // Only the drawn text changes. An object name already made from "␡" stays "key:␡".
    deleteKey->setAccessibleName(QString::fromUtf8("␡"));
}

void KeypadPanel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), panelGrey());
    const double w = KeypadController::defaultBorderWidth();
    painter.setPen(QPen(Qt::lightGray, w));
    // The rectangle is inset by half the pen width so the centred stroke lies wholly inside the
    // widget.
    painter.drawRect(QRectF(rect()).adjusted(w / 2, w / 2, -w / 2, -w / 2));
}

} // namespace fb
