/*
 * Paints a keypad key in two stages: a rounded face, then a centred title whose font is worked out
 * again from the key's height. setFrame and resizeEvent both reach layoutTitle, which writes that
 * font back as the widget font, so a factory's font only holds until the key has a height.
 * Subclasses change the scale through titleDivisor or replace paintTitle. Each setter stores its
 * value and schedules a repaint.
 */
#include "ui/keypads/KeypadButton.h"

#include "ui/base/UiFonts.h"
#include "ui/keypads/KeypadController.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace fb {
namespace {

constexpr double kTitleInset = 3;

QColor grey(double white)
{
    return QColor::fromRgbF(float(white), float(white), float(white));
}

} // namespace

KeypadButton* KeypadButton::initWithFrame(const QRectF& frame, const QFont& font, const QString& buttonText,
                                          QWidget* parent)
{
    return new KeypadButton(frame, font, buttonText, Qt::lightGray, parent);
}

KeypadButton* KeypadButton::initWithFrame2(const QRectF& frame, const QFont& font, const QString& buttonText,
                                           QWidget* parent)
{
    return new KeypadButton(frame, font, buttonText, Qt::black, parent);
}

KeypadOpButton* KeypadOpButton::initWithFrame2(const QRectF& frame, const QFont& font, const QString& buttonText,
                                               QWidget* parent)
{
    return new KeypadOpButton(frame, font, buttonText, Qt::black, parent);
}

KeypadButton::KeypadButton(const QRectF& frame, const QFont& font, const QString& buttonText, const QColor& border,
                           QWidget* parent)
    : QAbstractButton(parent)
    , background_(grey(0.9))
    , border_(border)
{
    // A key with an empty title gets no object name, rather than a bare "key:".
    if (!buttonText.isEmpty())
        setObjectName("key:" + buttonText);
    setText(buttonText);
    setFont(font);
    // Clicking a key does not take keyboard focus.
    setFocusPolicy(Qt::NoFocus);
    setCursor(Qt::PointingHandCursor);
    setFrame(frame);
}

void KeypadButton::setBackgroundColor(const QColor& color)
{
    background_ = color;
    update();
}

void KeypadButton::setBorderColor(const QColor& color)
{
    border_ = color;
    update();
}

void KeypadButton::setTitleColor(const QColor& color)
{
    title_ = color;
    update();
}

void KeypadButton::setCornerRadius(double radius)
{
    cornerRadius_ = radius;
    update();
}

void KeypadButton::setFrame(const QRectF& frame)
{
    setGeometry(frame.toRect());
    layoutTitle();
}

QFont KeypadButton::titleFont() const
{
    // With P 15, a 45-high key gets 15 points, and a 70-high operator key (divisor 35) gets 30.
    return systemFont(KeypadController::bodyTextSize() * height() / titleDivisor());
}

void KeypadButton::resizeEvent(QResizeEvent* event)
{
    QAbstractButton::resizeEvent(event);
    layoutTitle();
}

void KeypadButton::layoutTitle()
{
    // The widget's font is the title's, so that what reads the key's font
    // (the dump, a screen reader) sees the size drawn.
    if (height() > 0)
        setFont(titleFont());
}

QRectF KeypadButton::faceRect() const
{
    // The border stroke is centred on the face outline, so insetting by half its width keeps the
    // whole stroke inside the widget. With no border, the face fills the key.
    const double inset = border_.isValid() ? KeypadController::defaultBorderWidth() / 2 : 0;
    return QRectF(rect()).adjusted(inset, inset, -inset, -inset);
}

void KeypadButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    paintFace(painter);
    paintTitle(painter);
}

void KeypadButton::paintFace(QPainter& painter) const
{
    QPainterPath face;
    face.addRoundedRect(faceRect(), cornerRadius_, cornerRadius_);
    // The order is fill, then glow, then border, so the glow never covers the border.
    if (background_.isValid())
        painter.fillPath(face, background_);
    if (isDown()) {
        // The glow of a touched key: light from its middle outwards.
        QRadialGradient glow(QRectF(rect()).center(), std::max(width(), height()) * 0.6);
        glow.setColorAt(0, QColor(255, 255, 255, 230));
        glow.setColorAt(1, QColor(255, 255, 255, 60));
        painter.fillPath(face, glow);
    }
    if (border_.isValid()) {
        painter.setPen(QPen(border_, KeypadController::defaultBorderWidth()));
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(face);
    }
}

void KeypadButton::paintTitle(QPainter& painter) const
{
    if (text().isEmpty())
        return;
    QFont font = titleFont();
    const QRectF box = QRectF(rect()).adjusted(kTitleInset, 0, -kTitleInset, 0);
    const double textWidth = QFontMetricsF(font).horizontalAdvance(text());
    if (textWidth > box.width() && textWidth > 0)
        font.setPointSizeF(font.pointSizeF() * std::max(0.5, box.width() / textWidth));
    painter.setFont(font);
    painter.setPen(isEnabled() ? title_ : Qt::lightGray);
    painter.drawText(box, Qt::AlignCenter | Qt::TextSingleLine, text());
}

} // namespace fb
