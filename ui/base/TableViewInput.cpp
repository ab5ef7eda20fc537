// How the list answers the pointer and the keyboard: a tap chooses a row, a
// drag scrolls, a quick swipe to the left brings out a row's delete button,
// the move handle drags a row in editing mode, and the arrows and Return
// move the selection and choose.
#include "ui/base/TableView.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>

#include <algorithm>
#include <cstdlib>

namespace fb {
namespace {

// Further than this from the press, the pointer scrolls instead of tapping.
constexpr int kTapSlop = 8;
// A swipe to the left of at least this length within kSwipeTime.
constexpr int kSwipeLength = 50;
constexpr qint64 kSwipeTime = 500;

} // namespace

bool TableView::viewportEvent(QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        pointerPressed(static_cast<QMouseEvent*>(event)->position().toPoint());
        return true;
    case QEvent::MouseMove:
        pointerMoved(static_cast<QMouseEvent*>(event)->position().toPoint());
        return true;
    case QEvent::MouseButtonRelease:
        pointerReleased(static_cast<QMouseEvent*>(event)->position().toPoint());
        return true;
    default:
        return QAbstractScrollArea::viewportEvent(event);
    }
}

void TableView::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Up:
        moveSelection(-1);
        break;
    case Qt::Key_Down:
        moveSelection(1);
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (selected_ && !editing_)
            chooseRow(*selected_);
        break;
    default:
        QAbstractScrollArea::keyPressEvent(event);
        return;
    }
    event->accept();
}

void TableView::moveSelection(int step)
{
    // The rows in order, skipping those that take no touches (section rows).
    std::vector<IndexPath> rows;
    for (int s = 0; s < numberOfSections(); ++s)
        for (int r = 0; r < numberOfRows(s); ++r)
            rows.push_back({s, r});
    if (rows.empty())
        return;
    auto at = selected_ ? std::find(rows.begin(), rows.end(), *selected_) : rows.end();
    int index = at == rows.end() ? (step > 0 ? -1 : int(rows.size())) : int(at - rows.begin());
    for (index += step; index >= 0 && index < int(rows.size()); index += step) {
        scrollToRow(rows[std::size_t(index)]);
        TableCell* cell = cellForRow(rows[std::size_t(index)]);
        if (cell && cell->respondsToTouches()) {
            selectRow(rows[std::size_t(index)]);
            return;
        }
    }
}

void TableView::unhighlight()
{
    if (press_ && press_->row)
        if (TableCell* cell = cellForRow(*press_->row))
            cell->setHighlighted(false, false);
}

void TableView::pointerPressed(QPoint point)
{
    Press press;
    press.start = point;
    press.startScroll = verticalScrollBar()->value();
    press.timer.start();
    press.row = indexPathForRowAt(point);
    if (swiped_ && swiped_ != press.row) {
        // A tap elsewhere puts the swiped delete button away, and does no more.
        const IndexPath swiped = *swiped_;
        swiped_.reset();
        if (TableCell* cell = cellForRow(swiped))
            configureEditing(swiped, cell);
        press.row.reset();
        press.scrolling = true;
        press_ = std::move(press);
        return;
    }
    TableCell* cell = press.row ? cellForRow(*press.row) : nullptr;
    if (cell && editing_ && cell->moveHandleRect().contains(cell->mapFrom(viewport(), point))) {
        press.moving = true;
        cell->raise();
    } else if (cell && cell->respondsToTouches() && !editing_) {
        cell->setHighlighted(true, false);
    } else {
        press.row.reset();
    }
    press_ = std::move(press);
}

void TableView::pointerMoved(QPoint point)
{
    if (!press_)
        return;
    const QPoint delta = point - press_->start;
    if (press_->moving) {
        if (TableCell* cell = cellForRow(*press_->row))
            cell->move(0, rectForRow(*press_->row).top() - verticalScrollBar()->value() + delta.y());
        return;
    }
    if (!press_->scrolling && std::abs(delta.y()) <= kTapSlop && std::abs(delta.x()) <= kTapSlop)
        return;
    if (!press_->scrolling) {
        unhighlight();
        press_->scrolling = true;
    }
    verticalScrollBar()->setValue(press_->startScroll - delta.y());
}

void TableView::pointerReleased(QPoint point)
{
    if (!press_)
        return;
    if (press_->moving) {
        finishMove(point);
        return;
    }
    Press press = std::move(*press_);
    press_.reset();
    const QPoint delta = point - press.start;
    const auto row = indexPathForRowAt(point);
    if (press.row)
        if (TableCell* cell = cellForRow(*press.row))
            cell->setHighlighted(false, false);

    const auto swipeRow = indexPathForRowAt(press.start);
    if (!editing_ && swipeRow && delta.x() <= -kSwipeLength && std::abs(delta.y()) < kSwipeLength
        && press.timer.elapsed() <= kSwipeTime && dataSource_ && dataSource_->canEditRow(this, *swipeRow)) {
        swiped_ = *swipeRow;
        if (TableCell* cell = cellForRow(*swipeRow))
            configureEditing(*swipeRow, cell);
        return;
    }
    if (!press.scrolling && press.row && row == press.row)
        chooseRow(*press.row);
}

void TableView::finishMove(QPoint point)
{
    const IndexPath from = *press_->row;
    const double centre = rectForRow(from).center().y() + (point.y() - press_->start.y())
        + (verticalScrollBar()->value() - press_->startScroll);
    press_.reset();
    const Section& section = sections_[std::size_t(from.section)];
    // The row whose middle the dragged row's centre passed.
    int to = from.row;
    while (to + 1 < int(section.rowTops.size()) && centre > section.rowTops[std::size_t(to + 1)] + section.rowHeights[std::size_t(to + 1)] / 2)
        ++to;
    while (to > 0 && centre < section.rowTops[std::size_t(to - 1)] + section.rowHeights[std::size_t(to - 1)] / 2)
        --to;
    if (to != from.row && dataSource_)
        dataSource_->moveRow(this, from, {from.section, to});
    reloadData();
}

} // namespace fb
