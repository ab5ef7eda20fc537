#include "ui/base/FittingLabel.h"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>

namespace fb {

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

void FittingLabel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QFont fitted = fittedFont();
    painter.setFont(fitted);
    painter.setPen(highlighted_ && highlightedColor_.isValid() ? highlightedColor_ : textColor_);
    const QRect box = contentsRect();
    if (wordWrap()) {
        painter.drawText(box, int(alignment()) | Qt::TextWordWrap, text());
        return;
    }
    const QString shown = QFontMetricsF(fitted).elidedText(text(), Qt::ElideRight, box.width());
    painter.drawText(box, int(alignment()) | Qt::TextSingleLine, shown);
}

} // namespace fb
