// A scrolling list of rows in sections. The list asks its data source for
// counts, heights and cells; only the rows in sight exist as widgets, and a
// row that scrolls away goes back to a pool from which the data source takes
// cells again by their reuse identifier.
#pragma once

#include "ui/base/TableCell.h"

#include <QAbstractScrollArea>
#include <QColor>
#include <QElapsedTimer>
#include <QPoint>

#include <map>
#include <optional>
#include <vector>

namespace fb {

class TableView;

struct IndexPath {
    int section = 0;
    int row = 0;
    auto operator<=>(const IndexPath&) const = default;
};

class TableDataSource {
public:
    virtual ~TableDataSource() = default;

    virtual int numberOfSections(TableView*) { return 1; }
    virtual int numberOfRows(TableView* table, int section) = 0;
    virtual double heightForRow(TableView* table, IndexPath indexPath) = 0;
    // A cell from table->dequeueReusableCell or a new one; the list takes it.
    virtual TableCell* cellForRow(TableView* table, IndexPath indexPath) = 0;
    virtual double heightForHeader(TableView*, int) { return 0; }
    // A new view for the section's header, or nullptr; the list takes it.
    virtual QWidget* viewForHeader(TableView*, int) { return nullptr; }
    virtual void didSelectRow(TableView*, IndexPath) {}

    // Editing: deletion (in editing mode, or after a swipe to the left) and
    // moving rows within their section.
    virtual bool canEditRow(TableView*, IndexPath) { return false; }
    virtual bool canMoveRow(TableView*, IndexPath) { return false; }
    virtual void commitDelete(TableView*, IndexPath) {}
    virtual void moveRow(TableView*, IndexPath, IndexPath) {}
};

class TableView : public QAbstractScrollArea {
    Q_OBJECT

public:
    explicit TableView(QWidget* parent = nullptr);
    ~TableView() override;

    void setDataSource(TableDataSource* dataSource);
    TableDataSource* dataSource() const { return dataSource_; }

    // A hidden cell of that identifier that left the screen, or nullptr.
    TableCell* dequeueReusableCell(const QString& identifier);
    void reloadData();

    // The width the cells get, which the data source sizes them to.
    int rowWidth() const;
    int numberOfSections() const { return int(sections_.size()); }
    int numberOfRows(int section) const;
    // In the coordinates of the whole list, scrolled or not.
    QRect rectForRow(IndexPath indexPath) const;
    std::optional<IndexPath> indexPathForRowAt(QPoint viewportPoint) const;
    // The row's widget while it is in sight, else nullptr.
    TableCell* cellForRow(IndexPath indexPath) const;
    std::vector<IndexPath> indexPathsForVisibleRows() const;
    double contentHeight() const;

    void scrollToRow(IndexPath indexPath);
    void scrollToTop();

    std::optional<IndexPath> indexPathForSelectedRow() const { return selected_; }
    void selectRow(IndexPath indexPath);
    void deselectRow(IndexPath indexPath, bool animated);

    bool isEditing() const { return editing_; }
    void setEditing(bool editing, bool animated);
    // The row whose delete button a swipe brought out, if any.
    std::optional<IndexPath> swipedRow() const { return swiped_; }

    // The line at the foot of every row; invalid for none.
    void setSeparatorColor(const QColor& color);
    void setSeparatorInsets(int left, int right);
    void setBackgroundColor(const QColor& color);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    bool viewportEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    friend class TableCell;
    struct Section {
        double top = 0;
        double headerHeight = 0;
        std::vector<double> rowTops, rowHeights;
        double bottom = 0;
    };

    void layoutRows();
    void recycle(TableCell* cell);
    void placeCell(IndexPath indexPath, TableCell* cell);
    void configureEditing(IndexPath indexPath, TableCell* cell);
    void updateScrollRange();
    std::optional<IndexPath> indexPathForCell(const TableCell* cell) const;
    void deleteRowOfCell(const TableCell* cell);
    void chooseRow(IndexPath indexPath);
    void moveSelection(int step);

    void pointerPressed(QPoint point);
    void pointerMoved(QPoint point);
    void pointerReleased(QPoint point);
    void unhighlight();
    void finishMove(QPoint point);

    TableDataSource* dataSource_ = nullptr;
    std::vector<Section> sections_;
    std::map<IndexPath, TableCell*> visible_;
    std::map<int, QWidget*> headers_;
    std::multimap<QString, TableCell*> pool_;
    std::optional<IndexPath> selected_;
    std::optional<IndexPath> swiped_;
    bool editing_ = false;
    QColor separator_;
    int separatorLeft_ = 0, separatorRight_ = 0;

    // The pointer between press and release.
    struct Press {
        QPoint start;
        int startScroll = 0;
        QElapsedTimer timer;
        std::optional<IndexPath> row;
        bool scrolling = false;
        bool moving = false;
    };
    std::optional<Press> press_;
};

} // namespace fb
