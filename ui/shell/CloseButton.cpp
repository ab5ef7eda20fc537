/*
 * Builds the flat, borderless "Close" button at its parent's top left, 60 by 40, with light text
 * on a clear ground; the caller gives the font and connects its click.
 */
#include "ui/shell/CloseButton.h"

#include <QPushButton>

namespace fb {

QPushButton* makeCloseButton(QWidget* parent, const QFont& font)
{
    auto* button = new QPushButton("Close", parent);
    button->setObjectName("doneButton");
    button->setToolTip("Close (Esc)");
    button->setAccessibleName("Close");
    button->setFont(font);
    button->setFlat(true);
    button->setCursor(Qt::PointingHandCursor);
    button->setStyleSheet("QPushButton { color: rgb(230, 230, 230); border: none; background: transparent; }");
    button->setGeometry(0, 0, 60, 40);
    return button;
}

} // namespace fb
