#include "ui/shell/TapePageFlip.h"

#include <QPainter>
#include <QTransform>
#include <QVariantAnimation>

namespace fb {

TapePageFlip::TapePageFlip(QWidget* from, QWidget* to)
    : QWidget(from->parentWidget())
    , to_(to)
    , from_(from)
{
    setObjectName("tapePageFlip");
    setGeometry(from_->geometry());
    show();
    raise();
    // The new page is shown under the cover before its picture is taken: a
    // page that was never shown has not laid out its lists yet.
    to_->setGeometry(from_->geometry());
    to_->show();
    raise();
    fromShot_ = from_->grab();
    toShot_ = to_->grab();
}

TapePageFlip* TapePageFlip::flip(QWidget* from, QWidget* to, int durationMs)
{
    auto* flip = new TapePageFlip(from, to);
    auto* animation = new QVariantAnimation(flip);
    animation->setDuration(durationMs);
    animation->setStartValue(0.0);
    animation->setEndValue(1.0);
    connect(animation, &QVariantAnimation::valueChanged, flip, [flip](const QVariant& value) {
        flip->progress_ = value.toDouble();
        flip->update();
    });
    connect(animation, &QVariantAnimation::finished, flip, [flip] { flip->finish(); });
    animation->start(QAbstractAnimation::DeleteWhenStopped);
    return flip;
}

void TapePageFlip::finish()
{
    to_->show();
    to_->raise();
    from_->hide();
    hide();
    deleteLater();
}

void TapePageFlip::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::black);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // The first half turns the old page to its edge, the second brings the
    // new one round from the other side.
    const bool firstHalf = progress_ < 0.5;
    const double angle = firstHalf ? progress_ * 180.0 : progress_ * 180.0 - 180.0;
    const QPointF centre = QRectF(rect()).center();
    QTransform turn;
    turn.translate(centre.x(), centre.y());
    turn.rotate(angle, Qt::YAxis);
    turn.translate(-centre.x(), -centre.y());
    painter.setTransform(turn);
    painter.drawPixmap(0, 0, firstHalf ? fromShot_ : toShot_);
}

} // namespace fb
