/*
 * Holds one pixmap and paints it centred, at the largest size that fits the widget with its
 * proportions kept; a null pixmap paints nothing.
 */
#include "ui/base/ImageView.h"

#include <QPainter>

namespace fb {

ImageView::ImageView(QWidget* parent)
    : QWidget(parent)
{
}

void ImageView::setImage(const QPixmap& image)
{
    image_ = image;
    update();
}

void ImageView::paintEvent(QPaintEvent*)
{
    if (image_.isNull())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QSizeF size = image_.deviceIndependentSize().scaled(QSizeF(rect().size()), Qt::KeepAspectRatio);
    // Leftover space is split evenly on both sides: a 300×150 fit in a 300×300 view starts at y
    // 75.
    const QRectF target(QPointF((width() - size.width()) / 2, (height() - size.height()) / 2), size);
    painter.drawPixmap(target, image_, QRectF(image_.rect()));
}

} // namespace fb
