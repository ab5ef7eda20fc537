// A key of a keypad: a title on a grey face with a thin border, glowing
// while pressed. Its title scales with its height whenever it is laid out,
// so keys of any size read alike. Its object name is "key:" and its title.
#pragma once

#include <QAbstractButton>
#include <QColor>
#include <QRectF>

namespace fb {

class KeypadButton : public QAbstractButton {
    Q_OBJECT

public:
    // initWithFrame:font:buttonText: (light grey border) and
    // initWithFrame2:font:buttonText: (black border). The key belongs to parent.
    static KeypadButton* initWithFrame(const QRectF& frame, const QFont& font, const QString& buttonText, QWidget* parent);
    static KeypadButton* initWithFrame2(const QRectF& frame, const QFont& font, const QString& buttonText, QWidget* parent);

    // Key grey unless set; an invalid colour leaves the face clear.
    void setBackgroundColor(const QColor& color);
    QColor backgroundColor() const { return background_; }
    // An invalid colour draws no border.
    void setBorderColor(const QColor& color);
    void setTitleColor(const QColor& color);
    void setCornerRadius(double radius);
    void setFrame(const QRectF& frame);

    // The title font at the key's height: the body font at P × height / divisor.
    QFont titleFont() const;

protected:
    KeypadButton(const QRectF& frame, const QFont& font, const QString& buttonText, const QColor& border,
                 QWidget* parent);

    // The height that makes one body text size of title.
    virtual double titleDivisor() const { return 45; }
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    // The face: background, glow while pressed, border.
    void paintFace(QPainter& painter) const;
    virtual void paintTitle(QPainter& painter) const;
    QRectF faceRect() const;

private:
    void layoutTitle();

    QColor background_;
    QColor border_;
    QColor title_ = Qt::black;
    double cornerRadius_ = 0;
};

// An operator key of the calculator: a black border and a larger title.
class KeypadOpButton : public KeypadButton {
    Q_OBJECT

public:
    static KeypadOpButton* initWithFrame2(const QRectF& frame, const QFont& font, const QString& buttonText,
                                          QWidget* parent);

protected:
    using KeypadButton::KeypadButton;
    double titleDivisor() const override { return 35; }
};

} // namespace fb
