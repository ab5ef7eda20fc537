#include "ui/base/FittingLabel.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTextLayout>

#include <algorithm>

namespace fb {
namespace {

// Lays the text out in lines of the width, breaking between words where it
// can and within a word where it must; returns the height of the lines.
double wrap(QTextLayout& layout, double width, Qt::Alignment alignment)
{
    QTextOption option(alignment & Qt::AlignHorizontal_Mask);
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    double y = 0;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(std::max(1.0, width));
        line.setPosition({0, y});
        y += line.height();
    }
    layout.endLayout();
    return y;
}

} // namespace

FittingLabel::FittingLabel(QWidget* parent)
    : QLabel(parent)
{
}

void FittingLabel::setMinimumScale(double scale)
{
    minimumScale_ = std::clamp(scale, 0.1, 1.0);
    update();
}

void FittingLabel::setTextColor(const QColor& color)
{
    textColor_ = color;
    update();
}

void FittingLabel::setHighlightedTextColor(const QColor& color)
{
    highlightedColor_ = color;
    update();
}

void FittingLabel::setHighlighted(bool highlighted)
{
    highlighted_ = highlighted;
    update();
}

QFont FittingLabel::fittedFont() const
{
    QFont fitted = font();
    if (wordWrap() || minimumScale_ >= 1.0 || text().isEmpty())
        return fitted;
    const double textWidth = QFontMetricsF(fitted).horizontalAdvance(text());
    const double room = contentsRect().width();
    if (textWidth <= room || textWidth <= 0)
        return fitted;
    const double size = fitted.pointSizeF();
    double scale = std::max(minimumScale_, room / textWidth);
    fitted.setPointSizeF(size * scale);
    // Hinting does not scale text widths exactly: a size that should just
    // fit may come out a pixel too wide, which would elide the text. Step
    // down until it fits, or the smallest size allowed is reached.
    while (scale > minimumScale_ && QFontMetricsF(fitted).horizontalAdvance(text()) > room) {
        scale = std::max(minimumScale_, scale * 0.98);
        fitted.setPointSizeF(size * scale);
    }
    return fitted;
}

bool FittingLabel::fitsInWidth(const QString& text, const QFont& font, double width, double scale)
{
    QFont least = font;
    least.setPointSizeF(font.pointSizeF() * scale);
    return QFontMetricsF(least).horizontalAdvance(text) <= width;
}

double FittingLabel::heightInWidth(const QString& text, const QFont& font, double width)
{
    QTextLayout layout(text, font);
    return wrap(layout, width, Qt::AlignLeft);
}

void FittingLabel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QFont fitted = fittedFont();
    painter.setFont(fitted);
    painter.setPen(highlighted_ && highlightedColor_.isValid() ? highlightedColor_ : textColor_);
    const QRect box = contentsRect();
    if (wordWrap()) {
        QTextLayout layout(text(), fitted);
        const double height = wrap(layout, box.width(), alignment());
        double top = box.top();
        if (alignment() & Qt::AlignVCenter)
            top += (box.height() - height) / 2;
        else if (alignment() & Qt::AlignBottom)
            top += box.height() - height;
        layout.draw(&painter, QPointF(box.left(), top));
        return;
    }
    const QString shown = QFontMetricsF(fitted).elidedText(text(), Qt::ElideRight, box.width());
    painter.drawText(box, int(alignment()) | Qt::TextSingleLine, shown);
}

} // namespace fb
