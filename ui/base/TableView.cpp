#include "ui/base/TableView.h"

#include "ui/base/UiFonts.h"

#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>

#include <algorithm>
#include <cmath>

namespace fb {
namespace {

constexpr int kDeleteWidth = 64;
constexpr int kHandleWidth = 36;
// Further than this from the press, the pointer scrolls instead of tapping.
constexpr int kTapSlop = 8;
// A swipe to the left of at least this length within kSwipeTime.
constexpr int kSwipeLength = 50;
constexpr qint64 kSwipeTime = 500;

const QColor kGreySelection = QColor::fromRgbF(0.85f, 0.85f, 0.85f);

} // namespace

// ---- TableCell -------------------------------------------------------------

TableCell::TableCell(const QString& reuseIdentifier, QWidget* parent)
    : QWidget(parent)
    , reuseIdentifier_(reuseIdentifier)
    , contentView_(new QWidget(this))
{
    contentView_->setObjectName("contentView");
    // The list's viewport paints with the Base role, which its children would
    // take over: rows and what they hold paint with Window as widgets do.
    setBackgroundRole(QPalette::Window);
}

void TableCell::setAccessoryView(QWidget* view)
{
    if (accessoryView_ == view)
        return;
    delete accessoryView_;
    accessoryView_ = view;
    if (view) {
        view->setParent(this);
        view->show();
    }
    layoutSubviews();
}

void TableCell::setBackgroundColor(const QColor& color)
{
    background_ = color;
    update();
}

void TableCell::setContentBackgroundColor(const QColor& color)
{
    contentBackground_ = color;
    contentView_->setAutoFillBackground(color.isValid() && color.alpha() > 0);
    if (color.isValid()) {
        QPalette palette = contentView_->palette();
        palette.setColor(QPalette::Window, color);
        contentView_->setPalette(palette);
    }
}

void TableCell::setSelectionStyle(SelectionStyle style)
{
    selectionStyle_ = style;
    update();
}

void TableCell::setSeparator(const QColor& color, int leftInset, int rightInset)
{
    separator_ = color;
    separatorLeft_ = leftInset;
    separatorRight_ = rightInset;
    update();
}

void TableCell::setSelected(bool selected, bool)
{
    selected_ = selected;
    update();
}

void TableCell::setHighlighted(bool highlighted, bool)
{
    highlighted_ = highlighted;
    update();
}

void TableCell::prepareForReuse()
{
    if (selected_)
        setSelected(false, false);
    if (highlighted_)
        setHighlighted(false, false);
}

void TableCell::layoutSubviews()
{
    int right = width();
    if (moveHandle_ && moveHandle_->isVisible()) {
        right -= kHandleWidth;
        moveHandle_->setGeometry(right, 0, kHandleWidth, height());
    }
    if (deleteButton_ && deleteButton_->isVisible()) {
        right -= kDeleteWidth;
        deleteButton_->setGeometry(right + 4, 4, kDeleteWidth - 8, std::max(0, height() - 8));
    }
    if (accessoryView_ && accessoryView_->isVisible()) {
        const QSize size = accessoryView_->sizeHint();
        right -= size.width() + 10;
        accessoryView_->setGeometry(right, (height() - size.height()) / 2, size.width(), size.height());
    }
    contentView_->setGeometry(0, 0, std::max(0, right), height());
}

void TableCell::showEditingControls(bool deleteButton, bool moveHandle)
{
    if (deleteButton && !deleteButton_) {
        deleteButton_ = new QPushButton("Delete", this);
        deleteButton_->setObjectName("deleteButton");
        deleteButton_->setFont(systemFont(13));
        deleteButton_->setStyleSheet("QPushButton { background: rgb(230, 40, 40); color: white; border: none; }");
        connect(deleteButton_, &QPushButton::clicked, this, [this] {
            if (table_)
                table_->deleteRowOfCell(this);
        });
    }
    if (moveHandle && !moveHandle_) {
        moveHandle_ = new QLabel(QStringLiteral("\u2261"), this);
        moveHandle_->setObjectName("moveHandle");
        moveHandle_->setAccessibleName("Move");
        moveHandle_->setAlignment(Qt::AlignCenter);
        moveHandle_->setFont(systemFont(22));
        moveHandle_->setStyleSheet("color: rgb(150, 150, 150);");
    }
    if (deleteButton_)
        deleteButton_->setVisible(deleteButton);
    if (moveHandle_)
        moveHandle_->setVisible(moveHandle);
    layoutSubviews();
}

QRect TableCell::moveHandleRect() const
{
    return moveHandle_ && moveHandle_->isVisible() ? moveHandle_->geometry() : QRect();
}

void TableCell::resizeEvent(QResizeEvent*)
{
    layoutSubviews();
}

void TableCell::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const bool grey = selectionStyle_ == SelectionStyle::Grey && (selected_ || highlighted_);
    painter.fillRect(rect(), grey ? kGreySelection : background_);
    if (separator_.isValid())
        painter.fillRect(QRect(separatorLeft_, height() - 1, width() - separatorLeft_ - separatorRight_, 1), separator_);
}

void TableCell::forwardMouse(QMouseEvent* event)
{
    if (!table_) {
        event->ignore();
        return;
    }
    const QPoint point = mapTo(table_->viewport(), event->position().toPoint());
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        table_->pointerPressed(point);
        break;
    case QEvent::MouseMove:
        table_->pointerMoved(point);
        break;
    default:
        table_->pointerReleased(point);
        break;
    }
}

void TableCell::mousePressEvent(QMouseEvent* event)
{
    forwardMouse(event);
}

void TableCell::mouseMoveEvent(QMouseEvent* event)
{
    forwardMouse(event);
}

void TableCell::mouseReleaseEvent(QMouseEvent* event)
{
    forwardMouse(event);
}

// ---- TableView -------------------------------------------------------------

TableView::TableView(QWidget* parent)
    : QAbstractScrollArea(parent)
{
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setFrameShape(QFrame::NoFrame);
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setAutoFillBackground(true);
}

TableView::~TableView() = default;

void TableView::setDataSource(TableDataSource* dataSource)
{
    dataSource_ = dataSource;
    reloadData();
}

TableCell* TableView::dequeueReusableCell(const QString& identifier)
{
    auto it = pool_.find(identifier);
    if (it == pool_.end())
        return nullptr;
    TableCell* cell = it->second;
    pool_.erase(it);
    return cell;
}

void TableView::reloadData()
{
    unhighlight();
    press_.reset();
    swiped_.reset();
    while (!visible_.empty()) {
        TableCell* cell = visible_.begin()->second;
        visible_.erase(visible_.begin());
        recycle(cell);
    }
    for (auto& [section, header] : headers_)
        delete header;
    headers_.clear();

    sections_.clear();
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
    if (selected_)
        if (TableCell* cell = cellForRow(*selected_))
            cell->setSelected(false, false);
    selected_ = indexPath;
    if (TableCell* cell = cellForRow(indexPath))
        cell->setSelected(true, false);
}

void TableView::deselectRow(IndexPath indexPath, bool animated)
{
    if (selected_ != indexPath)
        return;
    selected_.reset();
    if (TableCell* cell = cellForRow(indexPath))
        cell->setSelected(false, animated);
}

void TableView::setEditing(bool editing, bool)
{
    editing_ = editing;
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
    cell->hide();
    cell->prepareForReuse();
    cell->showEditingControls(false, false);
    pool_.emplace(cell->reuseIdentifier(), cell);
}

void TableView::configureEditing(IndexPath indexPath, TableCell* cell)
{
    const bool canEdit = dataSource_ && dataSource_->canEditRow(this, indexPath);
    const bool canMove = dataSource_ && dataSource_->canMoveRow(this, indexPath);
    cell->showEditingControls(canEdit && (editing_ || swiped_ == indexPath), canMove && editing_);
}

void TableView::placeCell(IndexPath indexPath, TableCell* cell)
{
    const QRect rect = rectForRow(indexPath);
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
            if (rowBottom <= top || rowTop >= bottom || section.rowHeights[std::size_t(r)] <= 0)
                continue;
            const IndexPath path{s, r};
            TableCell* cell = cellForRow(path);
            if (!cell) {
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
        const double y = std::min(std::max(section.top, top), section.bottom - section.headerHeight);
        header->second->setGeometry(0, int(std::lround(y - top)), rowWidth(), int(std::lround(section.headerHeight)));
        header->second->raise();
    }
}

std::optional<IndexPath> TableView::indexPathForCell(const TableCell* cell) const
{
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
        if (path->row < numberOfRows(path->section))
            dataSource_->commitDelete(this, *path);
    }, Qt::QueuedConnection);
}

void TableView::chooseRow(IndexPath indexPath)
{
    selectRow(indexPath);
    if (dataSource_)
        dataSource_->didSelectRow(this, indexPath);
}

void TableView::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    // Rows take the new width: the data source lays them out again.
    reloadData();
}

void TableView::scrollContentsBy(int, int)
{
    layoutRows();
}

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
