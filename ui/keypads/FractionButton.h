// A fraction key: the numerator over the denominator with a rule between,
// drawn to the key's height. Its title, and so its name, is "N/D".
#pragma once

#include "ui/keypads/KeypadButton.h"

namespace fb {

class FractionButton : public KeypadButton {
    Q_OBJECT

public:
    // A light grey border (the feet and inch keypads) or a black one (the calculator).
    static FractionButton* initWithFrame(const QRectF& frame, const QFont& font, const QString& numerator,
                                         const QString& denominator, QWidget* parent);
    static FractionButton* initWithFrame2(const QRectF& frame, const QFont& font, const QString& numerator,
                                          const QString& denominator, QWidget* parent);

    // The font the fraction is drawn in at the key's current height.
    QFont drawingFont() const;
    const QString& numerator() const { return numerator_; }
    const QString& denominator() const { return denominator_; }

protected:
    void paintTitle(QPainter& painter) const override;

private:
    FractionButton(const QRectF& frame, const QFont& font, const QString& numerator, const QString& denominator,
                   const QColor& border, QWidget* parent);

    QFont drawingFont_;
    QString numerator_;
    QString denominator_;
};

} // namespace fb
