#include "ui/shell/SearchField.h"

#include <QKeyEvent>
#include <QPainter>
#include <qdrawutil.h>

namespace fb {
namespace {

// The white field sits inside the bar as a search bar's field does.
constexpr int kFieldInset = 6;
constexpr int kCaps = 10;

// Focus that leaves with the window or for a popup (the share menu) comes
// back to the field as it was: editing neither ends nor begins again.
bool keepsEditing(Qt::FocusReason reason)
{
    return reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason;
}

} // namespace

SearchField::SearchField(const QColor& barColor, const QPixmap& background, QWidget* parent)
    : QLineEdit(parent)
    , barColor_(barColor)
    , background_(background)
{
    setObjectName("searchBar");
    setAccessibleName("Search");
    setPlaceholderText("Enter keyword");
    setToolTip("Search the library (Ctrl+F)");
    setFrame(false);
    // Only a click or Ctrl+F starts editing: the window's first focus
    // would otherwise land here without the header knowing.
    setFocusPolicy(Qt::ClickFocus);
    setInputMethodHints(Qt::ImhNoAutoUppercase | Qt::ImhNoPredictiveText);
    setTextMargins(kFieldInset + 8, 0, kFieldInset + 4, 0);
    QPalette p = palette();
    p.setColor(QPalette::Base, Qt::transparent);
    p.setColor(QPalette::Text, Qt::black);
    p.setColor(QPalette::Highlight, Qt::black);
    setPalette(p);
}

void SearchField::paintEvent(QPaintEvent* event)
{
    {
        QPainter painter(this);
        painter.fillRect(rect(), barColor_);
        painter.setPen(barColor_);
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
        const QMargins caps(kCaps, kCaps, kCaps, kCaps);
        qDrawBorderPixmap(&painter, rect().adjusted(kFieldInset, kFieldInset, -kFieldInset, -kFieldInset), caps,
                          background_, background_.rect(), caps);
    }
    QLineEdit::paintEvent(event);
}

void SearchField::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        emit searchPressed();
        break;
    case Qt::Key_Escape:
        emit escapePressed();
        break;
    case Qt::Key_Up:
    case Qt::Key_Down:
        emit listKeyPressed(event);
        break;
    default:
        QLineEdit::keyPressEvent(event);
        return;
    }
    event->accept();
}

void SearchField::focusInEvent(QFocusEvent* event)
{
    QLineEdit::focusInEvent(event);
    if (!keepsEditing(event->reason()))
        emit editingBegan();
}

void SearchField::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    if (!keepsEditing(event->reason()))
        emit editingEnded();
}

} // namespace fb
