/*
 * Lays out and scrolls the list of rows. reloadData asks the data source for each section's header
 * height and row heights and stores their tops as doubles in list coordinates. layoutRows then
 * runs on each reload and scroll: it returns rows that left the viewport to the pool, asks the
 * data source for cells of rows coming into sight, and pins each section's header. The visible
 * cells, the pool, the selection, the swiped row and the press state are shared with the pointer
 * and key handlers, which rely on the same positions rectForRow and indexPathForRowAt compute.
 */
#include "ui/base/TableView.h"

#include <QScrollBar>

#include <algorithm>
#include <cmath>

namespace fb {

TableView::TableView(QWidget* parent)
    : QAbstractScrollArea(parent)
{
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setFrameShape(QFrame::NoFrame);
    setFocusPolicy(Qt::StrongFocus);
    // The viewport fills itself with the palette colour setBackgroundColor sets.
    viewport()->setAutoFillBackground(true);
}

TableView::~TableView() = default;

void TableView::setDataSource(TableDataSource* dataSource)
{
    // Setting a source rebuilds all sections at once; a null source leaves the list empty.
    dataSource_ = dataSource;
    reloadData();
}

TableCell* TableView::dequeueReusableCell(const QString& identifier)
{
    // The pool is a multimap, so several hidden cells can share one identifier; one of them is
    // taken out and the caller now owns it.
    auto it = pool_.find(identifier);
    if (it == pool_.end())
        return nullptr;
    TableCell* cell = it->second;
    pool_.erase(it);
    return cell;
}

void TableView::reloadData()
{
    // The highlight is cleared while cellForRow can still find the pressed cell; the press is then
    // dropped, so a later release does nothing.
    unhighlight();
    press_.reset();
    swiped_.reset();
    while (!visible_.empty()) {
        TableCell* cell = visible_.begin()->second;
        visible_.erase(visible_.begin());
        recycle(cell);
    }
    // Headers are not pooled: they are deleted here and asked for again by layoutRows.
    for (auto& [section, header] : headers_)
        delete header;
    headers_.clear();

    sections_.clear();
    // Running top in list coordinates: a header of 30 and rows of 44 and 44 put the rows at 30 and
    // 74 and the section bottom at 118, where the next section starts.
    double y = 0;
    const int sectionCount = dataSource_ ? std::max(0, dataSource_->numberOfSections(this)) : 0;
    for (int s = 0; s < sectionCount; ++s) {
        Section section;
        section.top = y;
        section.headerHeight = std::max(0.0, dataSource_->heightForHeader(this, s));
        y += section.headerHeight;
        const int rows = std::max(0, dataSource_->numberOfRows(this, s));
        for (int r = 0; r < rows; ++r) {
            const double h = std::max(0.0, dataSource_->heightForRow(this, {s, r}));
            section.rowTops.push_back(y);
            section.rowHeights.push_back(h);
            y += h;
        }
        section.bottom = y;
        sections_.push_back(std::move(section));
    }
    // A selection past the end of the new data is dropped; one that still fits is kept.
    if (selected_ && (selected_->section >= numberOfSections() || selected_->row >= numberOfRows(selected_->section)))
        selected_.reset();
    updateScrollRange();
    layoutRows();
}

int TableView::rowWidth() const
{
    return viewport()->width();
}

int TableView::numberOfRows(int section) const
{
    if (section < 0 || section >= numberOfSections())
        return 0;
    return int(sections_[std::size_t(section)].rowTops.size());
}

QRect TableView::rectForRow(IndexPath indexPath) const
{
    if (indexPath.row < 0 || indexPath.row >= numberOfRows(indexPath.section))
        return {};
    const Section& s = sections_[std::size_t(indexPath.section)];
    // Each edge is rounded, not the height, so neighbours touch: top 30.4 and height 44.2 give 30
    // and 75, and the next row starts at 75.
    const int top = int(std::lround(s.rowTops[std::size_t(indexPath.row)]));
    const int bottom = int(std::lround(s.rowTops[std::size_t(indexPath.row)] + s.rowHeights[std::size_t(indexPath.row)]));
    return QRect(0, top, rowWidth(), bottom - top);
}

std::optional<IndexPath> TableView::indexPathForRowAt(QPoint viewportPoint) const
{
    const double y = viewportPoint.y() + verticalScrollBar()->value();
    for (int s = 0; s < numberOfSections(); ++s) {
        const Section& section = sections_[std::size_t(s)];
        if (y < section.top || y >= section.bottom)
            continue;
        // The first top above y follows the row holding y: with tops 30 and 74, y 80 gives index
        // 2, so row 1.
        auto it = std::upper_bound(section.rowTops.begin(), section.rowTops.end(), y);
        if (it == section.rowTops.begin())
            return std::nullopt; // on the header
        const int row = int(it - section.rowTops.begin()) - 1;
        return IndexPath{s, row};
    }
    return std::nullopt;
}

TableCell* TableView::cellForRow(IndexPath indexPath) const
{
    auto it = visible_.find(indexPath);
    return it == visible_.end() ? nullptr : it->second;
}

std::vector<IndexPath> TableView::indexPathsForVisibleRows() const
{
    std::vector<IndexPath> paths;
    // The map orders paths by section, then row, so they come in list order.
    for (const auto& [path, cell] : visible_)
        paths.push_back(path);
    return paths;
}

double TableView::contentHeight() const
{
    return sections_.empty() ? 0 : sections_.back().bottom;
}

void TableView::updateScrollRange()
{
    // Rounding up lets a fractional last pixel scroll in: content 500.3 in a viewport of 400 gives
    // a range of 101.
    const int range = std::max(0, int(std::ceil(contentHeight())) - viewport()->height());
    verticalScrollBar()->setRange(0, range);
    verticalScrollBar()->setPageStep(viewport()->height());
    verticalScrollBar()->setSingleStep(20);
}

void TableView::scrollToRow(IndexPath indexPath)
{
    const QRect rect = rectForRow(indexPath);
    if (rect.isNull())
        return;
    QScrollBar* bar = verticalScrollBar();
    // Scrolls the least needed: a row above the viewport goes to its top, a row below to its
    // bottom, a row already in sight stays.
    if (rect.top() < bar->value())
        bar->setValue(rect.top());
    else if (rect.bottom() + 1 > bar->value() + viewport()->height())
        bar->setValue(rect.bottom() + 1 - viewport()->height());
}

void TableView::scrollToTop()
{
    verticalScrollBar()->setValue(0);
}

void TableView::selectRow(IndexPath indexPath)
{
    // Only one row is selected at a time. A row out of sight has no cell; layoutRows gives it the
    // selected look when it comes into sight.
    if (selected_)
        if (TableCell* cell = cellForRow(*selected_))
            cell->setSelected(false, false);
    selected_ = indexPath;
    if (TableCell* cell = cellForRow(indexPath))
        cell->setSelected(true, false);
}

void TableView::deselectRow(IndexPath indexPath, bool animated)
{
    // A row other than the selected one is left alone.
    if (selected_ != indexPath)
        return;
    selected_.reset();
    if (TableCell* cell = cellForRow(indexPath))
        cell->setSelected(false, animated);
}

void TableView::setEditing(bool editing, bool)
{
    editing_ = editing;
    // Switching modes also puts away a swiped delete button; cells out of sight get their controls
    // in layoutRows.
    swiped_.reset();
    for (auto& [path, cell] : visible_)
        configureEditing(path, cell);
}

void TableView::setSeparatorColor(const QColor& color)
{
    separator_ = color;
    for (auto& [path, cell] : visible_)
        cell->setSeparator(separator_, separatorLeft_, separatorRight_);
}

void TableView::setSeparatorInsets(int left, int right)
{
    separatorLeft_ = left;
    separatorRight_ = right;
    // Pushes the new insets to each visible cell along with the current colour.
    setSeparatorColor(separator_);
}

void TableView::setBackgroundColor(const QColor& color)
{
    QPalette palette = viewport()->palette();
    palette.setColor(QPalette::Window, color);
    palette.setColor(QPalette::Base, color);
    viewport()->setPalette(palette);
}

void TableView::recycle(TableCell* cell)
{
    // The cell stays a hidden child of the viewport. Its editing controls go, so a reused cell
    // starts plain until configureEditing runs on it again.
    cell->hide();
    cell->prepareForReuse();
    cell->showEditingControls(false, false);
    pool_.emplace(cell->reuseIdentifier(), cell);
}

void TableView::configureEditing(IndexPath indexPath, TableCell* cell)
{
    const bool canEdit = dataSource_ && dataSource_->canEditRow(this, indexPath);
    const bool canMove = dataSource_ && dataSource_->canMoveRow(this, indexPath);
    // The delete button shows on every editable row while editing, otherwise only on the swiped
    // row; the move handle only while editing.
    cell->showEditingControls(canEdit && (editing_ || swiped_ == indexPath), canMove && editing_);
}

void TableView::placeCell(IndexPath indexPath, TableCell* cell)
{
    const QRect rect = rectForRow(indexPath);
    // List to viewport coordinates: a row at 300 with the scroll at 250 sits at 50.
    cell->setGeometry(rect.translated(0, -verticalScrollBar()->value()));
}

void TableView::layoutRows()
{
    const double top = verticalScrollBar()->value();
    const double bottom = top + viewport()->height();

    // Rows out of sight go back to the pool first, so the data source can
    // take them for the rows that come into sight.
    for (auto it = visible_.begin(); it != visible_.end();) {
        const QRect rect = rectForRow(it->first);
        // QRect::bottom is inclusive, hence the +1: a row ending exactly at the top is out. A null
        // rect means the row is gone after a reload.
        if (rect.isNull() || rect.bottom() + 1 <= top || rect.top() >= bottom) {
            TableCell* cell = it->second;
            it = visible_.erase(it);
            recycle(cell);
        } else {
            ++it;
        }
    }
    for (int s = 0; s < numberOfSections(); ++s) {
        const Section& section = sections_[std::size_t(s)];
        for (int r = 0; r < int(section.rowTops.size()); ++r) {
            const double rowTop = section.rowTops[std::size_t(r)];
            const double rowBottom = rowTop + section.rowHeights[std::size_t(r)];
            // Rows of zero height get no cell.
            if (rowBottom <= top || rowTop >= bottom || section.rowHeights[std::size_t(r)] <= 0)
                continue;
            const IndexPath path{s, r};
            TableCell* cell = cellForRow(path);
            if (!cell) {
                // There are sections only when a data source is set, so it is there.
                cell = dataSource_->cellForRow(this, path);
                if (!cell)
                    continue;
                cell->table_ = this;
                if (cell->parentWidget() != viewport())
                    cell->setParent(viewport());
                cell->setSeparator(separator_, separatorLeft_, separatorRight_);
                visible_[path] = cell;
                configureEditing(path, cell);
                // A cell learns of selection only when it changes: a new
                // cell keeps the look its maker gave it until then.
                if (selected_ == path || cell->isSelected())
                    cell->setSelected(selected_ == path, false);
                placeCell(path, cell);
                cell->show();
            } else if (!(press_ && press_->moving && press_->row == path)) {
                placeCell(path, cell);
            }
        }
        // Headers stay at the top while their section scrolls beneath.
        const bool inSight = section.headerHeight > 0 && section.bottom > top && section.top < bottom;
        auto header = headers_.find(s);
        if (!inSight) {
            if (header != headers_.end()) {
                delete header->second;
                headers_.erase(header);
            }
            continue;
        }
        if (header == headers_.end()) {
            QWidget* view = dataSource_->viewForHeader(this, s);
            if (!view)
                continue;
            view->setParent(viewport());
            view->setBackgroundRole(QPalette::Window);
            header = headers_.emplace(s, view).first;
            view->show();
        }
        // The header sits at the section top or the viewport top, whichever is lower, but no lower
        // than the section bottom less its height, so the next section pushes it out: section 0 to
        // 500, header 30, scroll 480 gives 470, drawn at -10.
        const double y = std::min(std::max(section.top, top), section.bottom - section.headerHeight);
        header->second->setGeometry(0, int(std::lround(y - top)), rowWidth(), int(std::lround(section.headerHeight)));
        // Raised so it covers the rows that scroll beneath it.
        header->second->raise();
    }
}

std::optional<IndexPath> TableView::indexPathForCell(const TableCell* cell) const
{
    // A linear search of the visible cells; a pooled cell has no path.
    for (const auto& [path, visibleCell] : visible_)
        if (visibleCell == cell)
            return path;
    return std::nullopt;
}

void TableView::deleteRowOfCell(const TableCell* cell)
{
    const auto path = indexPathForCell(cell);
    if (!path || !dataSource_)
        return;
    // The data source reloads; the cell may go back to the pool under us.
    QMetaObject::invokeMethod(this, [this, path] {
        // A reload before the queued call may have shortened the section, so the row is checked
        // again.
        if (path->row < numberOfRows(path->section))
            dataSource_->commitDelete(this, *path);
    }, Qt::QueuedConnection);
}

void TableView::chooseRow(IndexPath indexPath)
{
    // The selection is set first, so didSelectRow sees it through indexPathForSelectedRow.
    selectRow(indexPath);
    if (dataSource_)
        dataSource_->didSelectRow(this, indexPath);
}

void TableView::resizeEvent(QResizeEvent* event)
{
    // The base runs first so the viewport has its new size before reloadData reads its width and
    // height.
    QAbstractScrollArea::resizeEvent(event);
    // Rows take the new width: the data source lays them out again.
    reloadData();
}

void TableView::scrollContentsBy(int, int)
{
    // The offsets are not needed: every position is worked out again from the scroll bar's value.
    layoutRows();
}

} // namespace fb
