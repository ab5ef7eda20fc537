/*
 * Keeps a page count and a current page clamped into range, and on each change renames itself for
 * accessibility and repaints. The dots are drawn centred in the widget's width. A left-button
 * release inside the widget is compared with the current dot's rectangle to emit one of two
 * signals; the widget never changes its own page in response.
 */
#include "ui/shell/TourPageDots.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

namespace fb {

TourPageDots::TourPageDots(QWidget* parent)
    : QWidget(parent)
{
    setObjectName("pageControl");
    setCursor(Qt::PointingHandCursor);
    updateName();
}

QSize TourPageDots::sizeForNumberOfPages(int count)
{
    // One pitch per dot plus one spare pitch: 5 pages give 96 by 36.
    return QSize(std::max(0, count) * kDotPitch + kDotPitch, kHeight);
}

void TourPageDots::setNumberOfPages(int count)
{
    count_ = std::max(0, count);
    // With no pages current_ falls to 0.
    current_ = std::clamp(current_, 0, std::max(0, count_ - 1));
    updateName();
    update();
}

void TourPageDots::setCurrentPage(int page)
{
    current_ = std::clamp(page, 0, std::max(0, count_ - 1));
    updateName();
    update();
}

void TourPageDots::updateName()
{
    // Reads "Page 0 of 0" with no pages, otherwise for example "Page 2 of 5".
    setAccessibleName(QString("Page %1 of %2").arg(count_ ? current_ + 1 : 0).arg(count_));
}

QRectF TourPageDots::dotRect(int page) const
{
    // With 5 pages in a 96-wide widget, 8 is left on each side and dot 0 starts at x 12.5, centred
    // in its 16-wide slot.
    const double left = (width() - count_ * kDotPitch) / 2.0;
    const double x = left + page * kDotPitch + (kDotPitch - kDotSize) / 2.0;
    return QRectF(x, (height() - kDotSize) / 2.0, kDotSize, kDotSize);
}

void TourPageDots::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    for (int page = 0; page < count_; ++page) {
        painter.setBrush(page == current_ ? QColor(Qt::white) : QColor(255, 255, 255, 80));
        painter.drawEllipse(dotRect(page));
    }
}

void TourPageDots::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !rect().contains(event->position().toPoint()) || count_ == 0)
        return;
    const QRectF current = dotRect(current_);
    // A release over the current dot itself emits nothing.
    if (event->position().x() < current.left())
        emit previousRequested();
    else if (event->position().x() > current.right())
        emit nextRequested();
}

} // namespace fb
