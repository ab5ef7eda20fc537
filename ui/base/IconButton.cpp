#include "ui/base/IconButton.h"

#include <QIcon>
#include <QToolButton>

namespace fb {

QToolButton* makeIconButton(QWidget* parent, const char* objectName, const QString& imagePath,
                            const QString& toolTip, QSize iconSize)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(objectName);
    button->setToolTip(toolTip);
    button->setAccessibleName(toolTip.section(" (", 0, 0));
    button->setAutoRaise(true);
    button->setFocusPolicy(Qt::NoFocus);
    button->setStyleSheet("QToolButton { background: transparent; border: none; }");
    button->setIconSize(iconSize);
    // The icon keeps its aspect inside the button.
    button->setIcon(QIcon(imagePath));
    return button;
}

} // namespace fb
