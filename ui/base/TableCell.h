#pragma once

#include <QColor>
#include <QString>
#include <QWidget>

class QPushButton;
class QLabel;

namespace fb {

class TableView;

// One row: the content view holds what the row shows, the accessory view
// (when set) stands at its right edge. The row paints its own background and,
// with the grey selection style, a grey one while pressed or selected.
class TableCell : public QWidget {
    Q_OBJECT

public:
    enum class SelectionStyle { None, Grey };

    explicit TableCell(const QString& reuseIdentifier, QWidget* parent = nullptr);

    const QString& reuseIdentifier() const { return reuseIdentifier_; }
    QWidget* contentView() const { return contentView_; }
    QWidget* accessoryView() const { return accessoryView_; }
    // The cell takes the view; nullptr removes and drops the current one.
    void setAccessoryView(QWidget* view);

    QColor backgroundColor() const { return background_; }
    void setBackgroundColor(const QColor& color);
    // An invalid colour leaves the content view clear.
    void setContentBackgroundColor(const QColor& color);
    QColor contentBackgroundColor() const { return contentBackground_; }
    SelectionStyle selectionStyle() const { return selectionStyle_; }
    void setSelectionStyle(SelectionStyle style);
    // A row that does not respond to touches is never highlighted or chosen.
    bool respondsToTouches() const { return respondsToTouches_; }
    void setRespondsToTouches(bool responds) { respondsToTouches_ = responds; }
    // The line the list draws at the foot of the row; invalid for none.
    void setSeparator(const QColor& color, int leftInset, int rightInset);

    bool isSelected() const { return selected_; }
    bool isHighlighted() const { return highlighted_; }
    virtual void setSelected(bool selected, bool animated);
    virtual void setHighlighted(bool highlighted, bool animated);
    // Called before the list hands the cell out again.
    virtual void prepareForReuse();

protected:
    virtual void layoutSubviews();
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    friend class TableView;
    void forwardMouse(QMouseEvent* event);
    // The editing controls of the list: a delete button and a move handle.
    void showEditingControls(bool deleteButton, bool moveHandle);
    QRect moveHandleRect() const;

    QString reuseIdentifier_;
    QWidget* contentView_;
    QWidget* accessoryView_ = nullptr;
    QPushButton* deleteButton_ = nullptr;
    QLabel* moveHandle_ = nullptr;
    TableView* table_ = nullptr;
    QColor background_ = Qt::white;
    QColor contentBackground_;
    QColor separator_;
    int separatorLeft_ = 0, separatorRight_ = 0;
    SelectionStyle selectionStyle_ = SelectionStyle::Grey;
    bool respondsToTouches_ = true;
    bool selected_ = false;
    bool highlighted_ = false;
};

} // namespace fb
