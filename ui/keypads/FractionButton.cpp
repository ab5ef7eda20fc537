/*
 * Draws a fraction key as a numerator stacked over a denominator with a filled rule between them,
 * in place of the one-line "N/D" title the base key prints. The two factories differ only in
 * border colour. Each paint asks drawingFont for a size taken from the key's current height and
 * then narrowed to its width, so a resize needs no extra step.
 */
#include "ui/keypads/FractionButton.h"

#include "ui/base/UiFonts.h"
#include "ui/keypads/KeypadController.h"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>

namespace fb {

FractionButton* FractionButton::initWithFrame(const QRectF& frame, const QFont& font, const QString& numerator,
                                              const QString& denominator, QWidget* parent)
{
    return new FractionButton(frame, font, numerator, denominator, Qt::lightGray, parent);
}

FractionButton* FractionButton::initWithFrame2(const QRectF& frame, const QFont& font, const QString& numerator,
                                               const QString& denominator, QWidget* parent)
{
    return new FractionButton(frame, font, numerator, denominator, Qt::black, parent);
}

FractionButton::FractionButton(const QRectF& frame, const QFont& font, const QString& numerator,
                               const QString& denominator, const QColor& border, QWidget* parent)
    : KeypadButton(frame, font, numerator + "/" + denominator, border, parent)
    , drawingFont_(font)
    , numerator_(numerator)
    , denominator_(denominator)
{
    // The face uses the same pale yellow that KeypadPanel::zeroYellow returns. It is set after the
    // base constructor has chosen its grey.
    setBackgroundColor(QColor::fromRgbF(1.0f, 0.98f, 0.66f));
}

QFont FractionButton::drawingFont() const
{
    QFont font = drawingFont_;
    // The size is P × height / 70, against the plain key's 45, since two lines share the height.
    // With P 15, a 70-high key draws at 15 points.
    font.setPointSizeF(systemFont(KeypadController::bodyTextSize() * height() / 70).pointSizeF());
    // Large text on a narrow key: the wider of the two numbers still fits
    // inside the key, so that neighbouring keys never print into each other.
    const QFontMetricsF metrics(font);
    const double widest = std::max(metrics.horizontalAdvance(numerator_), metrics.horizontalAdvance(denominator_));
    const double room = width() - 4;
    // The font is scaled by room / widest. A key 44 wide has room 40, so a widest number of 50
    // gives a factor of 0.8. A key no wider than 4 keeps its height-based size.
    if (widest > room && room > 0)
        font.setPointSizeF(font.pointSizeF() * room / widest);
    return font;
}

void FractionButton::paintTitle(QPainter& painter) const
{
    const QFont font = drawingFont();
    const QFontMetricsF metrics(font);
    const double w = width();
    const double h = height();
    const double wn = metrics.horizontalAdvance(numerator_);
    const double wd = metrics.horizontalAdvance(denominator_);
    // Held in single precision, as the key was first drawn.
    const float ruleWidth = float(std::max(wn, wd));
    const float gap = float(1.5 * metrics.descent());
    const float thickness = gap / 4;
    const double ascender = metrics.ascent();

    painter.setFont(font);
    painter.setPen(isEnabled() ? Qt::black : Qt::lightGray);
    // The tops of the two lines; Qt draws text at its baseline, an ascender lower.
    const double numeratorTop = h / 2 - ascender - gap;
    // Take a descent of 4: the gap is 6 and the rule is 1.5 thick. The numerator's baseline then
    // sits 6 above the middle, the denominator's capital tops sit 4.5 below it, and the rule
    // covers 0.75 on either side of the middle.
    const double denominatorTop = h / 2 + gap - thickness - (ascender - metrics.capHeight());
    painter.drawText(QPointF((w - wn) / 2, numeratorTop + ascender), numerator_);
    painter.drawText(QPointF((w - wd) / 2, denominatorTop + ascender), denominator_);
    painter.fillRect(QRectF((w - ruleWidth) / 2, (h - thickness) / 2, ruleWidth, thickness), Qt::black);
}

} // namespace fb
