#include "ui/topic/TapeFlight.h"

#include <QPainter>
#include <QScreen>
#include <QWindow>

namespace fb {
namespace {

// The column as the window shows it now. Its pixels are copied rather than
// painted again apart (QWidget::grab), which delivers the pending resize
// events of panels not yet shown before their time: the navigation panel's
// chapter rows then showed no words for the rest of the run.
QPixmap shownPixels(QWidget* column)
{
    QWidget* window = column->window();
    QScreen* screen = window->screen();
    if (!screen || !window->windowHandle() || !column->isVisible())
        return {};
    const QPoint origin = column->mapTo(window, QPoint(0, 0));
    return screen->grabWindow(window->winId(), origin.x(), origin.y(), column->width(), column->height());
}

} // namespace

TapeFlight::TapeFlight(QWidget* column, QWidget* parent)
    : QWidget(parent)
    , snapshot_(shownPixels(column))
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
