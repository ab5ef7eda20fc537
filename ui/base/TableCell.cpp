/*
 * A reusable list row. Subclasses fill a content view on the left, and from the right edge inward
 * layoutSubviews places an optional move handle, delete button and accessory view on each resize
 * or change. The cell paints its own background, grey when selected or pressed under the Grey
 * style, and an optional bottom separator. It handles no clicks itself: mouse events are mapped
 * into the owning table's viewport and passed to its pointer handlers, and the delete button asks
 * the table to delete the row. An accessibility factory adds the selected flag to what screen
 * readers see.
 */
#include "ui/base/TableCell.h"

#include "ui/base/TableView.h"
#include "ui/base/UiFonts.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>

#include <algorithm>

namespace fb {
namespace {

// Widths the delete button and the move handle take from the right edge.
constexpr int kDeleteWidth = 64;
constexpr int kHandleWidth = 36;

const QColor kGreySelection = QColor::fromRgbF(0.85f, 0.85f, 0.85f);

// A row tells a screen reader (and the scripted mode's dump) that it is the
// list's current row, as its grey shows it.
class TableCellAccessible : public QAccessibleWidget {
public:
    explicit TableCellAccessible(TableCell* cell)
        : QAccessibleWidget(cell)
    {
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        // Adds the cell's own selected flag, which the base state does not know.
        s.selected = static_cast<TableCell*>(widget())->isSelected();
        return s;
    }
};

QAccessibleInterface* tableCellFactory(const QString& className, QObject* object)
{
    // Any other class name returns null, so other factories or Qt's defaults handle it.
    if (className == QLatin1String("fb::TableCell"))
        if (auto* cell = qobject_cast<TableCell*>(object))
            return new TableCellAccessible(cell);
    return nullptr;
}

} // namespace

TableCell::TableCell(const QString& reuseIdentifier, QWidget* parent)
    : QWidget(parent)
    , reuseIdentifier_(reuseIdentifier)
    , contentView_(new QWidget(this))
{
    // A function-local static installs the factory once per process, when the first cell is made.
    static const bool accessible = [] {
        QAccessible::installFactory(tableCellFactory);
        return true;
    }();
    (void)accessible;
    contentView_->setObjectName("contentView");
    // The list's viewport paints with the Base role, which its children would
    // take over: rows and what they hold paint with Window as widgets do.
    setBackgroundRole(QPalette::Window);
}

void TableCell::setAccessoryView(QWidget* view)
{
    // Passing the current view again does nothing; otherwise the old view is deleted, so callers
    // must not keep using it.
    if (accessoryView_ == view)
        return;
    delete accessoryView_;
    accessoryView_ = view;
    if (view) {
        // The cell becomes the parent, so the view is deleted with the cell or by the next call.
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
    // The content view fills only for a valid colour that is not fully transparent; an invalid
    // QColor turns the fill off and leaves the palette as it was.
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
    // Goes through the virtual setters so subclasses restyle too; StretchableListCell
    // re-highlights its labels there.
    if (selected_)
        setSelected(false, false);
    if (highlighted_)
        setHighlighted(false, false);
}

void TableCell::layoutSubviews()
{
    // A cell is laid out while it is still hidden (taken from the pool, or
    // given a new width by a resize): its parts count as shown when they
    // are not hidden themselves.
    int right = width();
    if (moveHandle_ && !moveHandle_->isHidden()) {
        right -= kHandleWidth;
        // At width 320 with both controls: handle at 284, 36 wide; delete band from 220, its
        // button at x 224, 56 wide and 4 in from top and bottom; content view 220 wide.
        moveHandle_->setGeometry(right, 0, kHandleWidth, height());
    }
    if (deleteButton_ && !deleteButton_->isHidden()) {
        right -= kDeleteWidth;
        deleteButton_->setGeometry(right + 4, 4, kDeleteWidth - 8, std::max(0, height() - 8));
    }
    if (accessoryView_ && !accessoryView_->isHidden()) {
        const QSize size = accessoryView_->sizeHint();
        // The accessory takes its size hint plus a 10-pixel gap and is centred vertically.
        right -= size.width() + 10;
        accessoryView_->setGeometry(right, (height() - size.height()) / 2, size.width(), size.height());
    }
    // Clamped at 0, so a cell narrower than its controls gets an empty content view instead of a
    // negative width.
    contentView_->setGeometry(0, 0, std::max(0, right), height());
}

void TableCell::showEditingControls(bool deleteButton, bool moveHandle)
{
    if (deleteButton && !deleteButton_) {
        // Made once and afterwards only shown or hidden; a click asks the table, if one is set, to
        // delete this row.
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
    // Re-laid so the content view shrinks or grows around the controls now shown.
    layoutSubviews();
}

QRect TableCell::moveHandleRect() const
{
    // An empty rect when no handle is visible, so tests against it never hit.
    return moveHandle_ && !moveHandle_->isHidden() ? moveHandle_->geometry() : QRect();
}

void TableCell::resizeEvent(QResizeEvent*)
{
    layoutSubviews();
}

void TableCell::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const bool grey = selectionStyle_ == SelectionStyle::Grey && (selected_ || highlighted_);
    // Grey replaces the background only under the Grey style; other styles leave selection
    // colouring to subclasses.
    painter.fillRect(rect(), grey ? kGreySelection : background_);
    // The default invalid colour means no separator; otherwise the line runs along the bottom
    // pixel row between the insets.
    if (separator_.isValid())
        painter.fillRect(QRect(separatorLeft_, height() - 1, width() - separatorLeft_ - separatorRight_, 1), separator_);
}

void TableCell::forwardMouse(QMouseEvent* event)
{
    // Without a table the event is ignored, so it goes on to the parent widget.
    if (!table_) {
        event->ignore();
        return;
    }
    // Points are converted to viewport coordinates, so the table sees one coordinate system for
    // every row.
    const QPoint point = mapTo(table_->viewport(), event->position().toPoint());
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        table_->pointerPressed(point);
        break;
    case QEvent::MouseMove:
        table_->pointerMoved(point);
        break;
    // Any type other than press or move is handled as a release.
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

} // namespace fb
