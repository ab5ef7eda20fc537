/*
 * Derives every font and size of a calculator field from two base sizes and a factor kept in
 * file-level state. setTextSizes and resetFontFactor change that state, pass it on to the keypads
 * and hand the panel metrics down. Each font and size function recomputes from that state on every
 * call. Field sizes are the measured widths of digit sample strings in their font, so widths
 * follow the font. Borders and spacing are fractions of the width of the digit 1.
 */
#include "ui/topic/FieldFonts.h"

#include <algorithm>
#include <cmath>

#include "ui/base/FittingLabel.h"
#include "ui/base/UiFonts.h"
#include "ui/keypads/KeypadController.h"
#include "ui/keypads/KeypadFonts.h"
#include "ui/keypads/PanelMetrics.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QScreen>

namespace fb {
namespace {

// These defaults hold until setTextSizes and resetFontFactor are first called.
double bodySize = 15;
double systemSize = 15;
double fontFactor = 1.0;
// The separator starts at 0.5. resetFontFactor raises it to 1 when there is no primary screen or
// its pixel ratio is 1.1 or less; nothing sets it back to 0.5.
double separator = 0.5;

QFont bodyFont(double factor, bool bold = false)
{
    // The factor scales the body size, with fontFactor on top: labels use 0.8 of it and active
    // numbers 1.5.
    return systemFont(factor * bodySize * fontFactor, bold);
}

double oneWidth(double factor)
{
    // Measures with the system size rather than the body size. Borders and spacing are fractions
    // of this width.
    return FieldFonts::textSize("1", systemFont(factor * systemSize * fontFactor)).width();
}

// The list panels below the topic screen follow every change of the fonts.
void handDownPanelMetrics()
{
    // Called after each change to the sizes or the factor, so the panels get the recomputed
    // values.
    PanelMetrics::setCurrent({FieldFonts::unitsSize(), FieldFonts::unitsActiveSize(), FieldFonts::unitsFont(), FieldFonts::spacing()});
}

} // namespace

void FieldFonts::setTextSizes(double bodyTextSize, double systemFontSize)
{
    bodySize = bodyTextSize;
    systemSize = systemFontSize;
    // The keypads get the new body size before the panel metrics are recomputed from it.
    KeypadController::setBodyTextSize(bodyTextSize);
    handDownPanelMetrics();
}

void FieldFonts::resetFontFactor(double factor)
{
    fontFactor = factor;
    KeypadFonts::setFontFactor(factor);
    const QScreen* screen = QGuiApplication::primaryScreen();
    // The separator is set to 1 on low-density or unknown screens; otherwise it keeps its current
    // value.
    if (!screen || screen->devicePixelRatio() <= 1.1)
        separator = 1.0;
    handDownPanelMetrics();
}

double FieldFonts::stdFontFactor() { return fontFactor; }
double FieldFonts::separatorThickness() { return separator; }

QFont FieldFonts::labelFont() { return bodyFont(0.8); }
QFont FieldFonts::boldLabelFont() { return bodyFont(0.8, true); }
QFont FieldFonts::valueFont() { return bodyFont(1.2, true); }
QFont FieldFonts::numericFont() { return bodyFont(1.2, true); }
QFont FieldFonts::numericActiveFont() { return bodyFont(1.5, true); }
QFont FieldFonts::unitsFont() { return bodyFont(0.7); }
QFont FieldFonts::unitsActiveFont() { return bodyFont(1.0); }
QFont FieldFonts::textFont() { return bodyFont(1.0); }

QSizeF FieldFonts::numericSize() { return textSize("1234567890123", numericFont()); }
QSizeF FieldFonts::numericActiveSize() { return textSize("12345678901234", numericActiveFont()); }
QSizeF FieldFonts::clearSize() { return textSize("12", numericFont()); }
QSizeF FieldFonts::unitsSize() { return textSize("12345678", unitsFont()); }
QSizeF FieldFonts::unitsActiveSize() { return textSize("12345678", unitsActiveFont()); }
QSizeF FieldFonts::labelSize() { return textSize("123456789012", labelFont()); }

QSizeF FieldFonts::labelSizeWithString(const std::string& label)
{
    return textSize(QString::fromStdString(label), labelFont());
}

int FieldFonts::labelLinesInWidth(const std::string& label, double width)
{
    const QFontMetricsF metrics(labelFont());
    // The label is laid out with word wrap in a very tall box, and its height is divided by the
    // line spacing. Widths below 1 are taken as 1, and the answer is at least one line.
    const QRectF wrapped = metrics.boundingRect(QRectF(0, 0, std::max(1.0, width), 1e6), Qt::TextWordWrap,
                                                QString::fromStdString(label));
    return std::max(1, int(std::lround(wrapped.height() / metrics.lineSpacing())));
}

double FieldFonts::valueHeightInWidth(const std::string& value, double width, double minimumScale)
{
    const QString text = QString::fromStdString(value);
    const QFont font = numericFont();
    const double line = numericSize().height();
    // A value that fits the width, shrunk no further than minimumScale, takes one numeric line.
    // Otherwise it takes its wrapped height, never less than that line.
    if (FittingLabel::fitsInWidth(text, font, width, minimumScale))
        return line;
    return std::max(line, FittingLabel::heightInWidth(text, font, width));
}

double FieldFonts::leftBorder() { return oneWidth(0.8); }
double FieldFonts::rightBorder() { return oneWidth(0.8); }
double FieldFonts::spacing() { return oneWidth(0.5); }
double FieldFonts::bottomBorder() { return lineHeight(labelFont()) / 4; }

QSizeF FieldFonts::textSize(const QString& text, const QFont& font)
{
    const QFontMetricsF metrics(font);
    // Width is the horizontal advance, and height is the font's full height rather than its line
    // spacing.
    return {metrics.horizontalAdvance(text), metrics.height()};
}

double FieldFonts::lineHeight(const QFont& font) { return QFontMetricsF(font).lineSpacing(); }
double FieldFonts::ascender(const QFont& font) { return QFontMetricsF(font).ascent(); }
double FieldFonts::capHeight(const QFont& font) { return QFontMetricsF(font).capHeight(); }

} // namespace fb
