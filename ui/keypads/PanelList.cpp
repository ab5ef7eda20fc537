/*
 * Gives the table view an outline widget that covers the whole list and lets clicks pass through,
 * and a row to keep centred, which is scrolled to each time it is set and each time the list is
 * resized.
 */
#include "ui/keypads/PanelList.h"

#include <QPainter>
#include <QScrollBar>

namespace fb {
namespace {

class Outline : public QWidget {
public:
    Outline(const QColor& colour, double width, QWidget* parent)
        : QWidget(parent)
        , colour_(colour)
        , width_(width)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setPen(QPen(colour_, width_));
        // Inset by half the pen width, because the stroke is centred on the path and would
        // otherwise be half clipped at the edges.
        painter.drawRect(QRectF(rect()).adjusted(width_ / 2, width_ / 2, -width_ / 2, -width_ / 2));
    }

private:
    QColor colour_;
    double width_;
};

} // namespace

PanelList::PanelList(const QColor& outline, double outlineWidth, QWidget* parent)
    : TableView(parent)
    , outline_(new Outline(outline, outlineWidth, this))
{
    setSeparatorColor(Qt::lightGray);
    setSeparatorInsets(3, 3);
}

void PanelList::centreRow(std::optional<IndexPath> indexPath)
{
    centred_ = indexPath;
    scrollToCentred();
}

void PanelList::resizeEvent(QResizeEvent* event)
{
    TableView::resizeEvent(event);
    outline_->setGeometry(rect());
    // Raised after each resize so the outline stays above its sibling widgets in the list.
    outline_->raise();
    // A list shown for the first time learns its size only now.
    scrollToCentred();
}

void PanelList::scrollToCentred()
{
    if (!centred_)
        return;
    const QRect row = rectForRow(*centred_);
    // A null rect means the row has no place yet and the scroll is left alone; otherwise the row's
    // middle goes to half the viewport's height, and the scroll bar clamps the value to its range.
    if (!row.isNull())
        verticalScrollBar()->setValue(row.center().y() - viewport()->height() / 2);
}

} // namespace fb
