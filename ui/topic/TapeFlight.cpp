#include "ui/topic/TapeFlight.h"

#include <QPainter>

namespace fb {

TapeFlight::TapeFlight(QWidget* column, QWidget* parent)
    : QWidget(parent)
    , snapshot_(column->grab())
{
    setObjectName("tapeFlight");
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setGeometry(column->geometry());
    animation_.setDuration(kDuration);
    animation_.setStartValue(0.0);
    animation_.setEndValue(1.0);
    connect(&animation_, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        t_ = value.toDouble();
        update();
    });
    connect(&animation_, &QVariantAnimation::finished, this, &QObject::deleteLater);
}

void TapeFlight::start()
{
    show();
    raise();
    animation_.start();
}

QRectF TapeFlight::frameAt(const QSizeF& size, double t)
{
    // The centre follows a quadratic curve from the middle to the corner
    // whose control point is the middle itself.
    const QPointF middle(size.width() / 2, size.height() / 2);
    const QPointF centre = (1 - t) * (1 - t) * middle + 2 * (1 - t) * t * middle;
    const double scale = 1 - 0.9 * t;
    const QSizeF scaled = size * scale;
    return {centre - QPointF(scaled.width() / 2, scaled.height() / 2), scaled};
}

void TapeFlight::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Window));
    painter.setOpacity(opacityAt(t_));
    painter.drawPixmap(frameAt(size(), t_), snapshot_, snapshot_.rect());
}

} // namespace fb
