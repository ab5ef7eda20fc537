/*
 * Builds the bars' picture buttons and one-colour icons. makeIconButton sets up a flat QToolButton
 * with no focus, whose accessible name is the tooltip cut at its first " (". tintedIcon fills a
 * picture's opaque shape with one colour for the normal state and another for the disabled state.
 */
#include "ui/base/IconButton.h"

#include <QIcon>
#include <QPainter>
#include <QPixmap>
#include <QToolButton>

namespace fb {

QToolButton* makeIconButton(QWidget* parent, const char* objectName, const QString& imagePath,
                            const QString& toolTip, QSize iconSize)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(objectName);
    button->setToolTip(toolTip);
    // section returns the whole tooltip when it contains no " (".
    button->setAccessibleName(toolTip.section(" (", 0, 0));
    button->setAutoRaise(true);
    button->setFocusPolicy(Qt::NoFocus);
    button->setStyleSheet("QToolButton { background: transparent; border: none; }");
    button->setIconSize(iconSize);
    // The icon keeps its aspect inside the button.
    button->setIcon(QIcon(imagePath));
    return button;
}

namespace {

QPixmap tinted(const QPixmap& picture, const QColor& color)
{
    QPixmap shape(picture.size());
    shape.setDevicePixelRatio(picture.devicePixelRatio());
    shape.fill(Qt::transparent);
    QPainter painter(&shape);
    painter.drawPixmap(0, 0, picture);
    // SourceIn keeps the fill only where the drawn picture has alpha, so the shape stays and its
    // own colours are replaced.
    painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
    // The fill uses device-independent size because the painter already scales by the pixmap's
    // ratio; a 64-pixel picture at ratio 2 is filled over 32 by 32.
    painter.fillRect(QRect(QPoint(), picture.deviceIndependentSize().toSize()), color);
    return shape;
}

} // namespace

QIcon tintedIcon(const QPixmap& picture, const QColor& enabled, const QColor& disabled)
{
    // A null picture gives an empty icon rather than one holding two empty pixmaps.
    if (picture.isNull())
        return {};
    QIcon icon;
    icon.addPixmap(tinted(picture, enabled), QIcon::Normal);
    icon.addPixmap(tinted(picture, disabled), QIcon::Disabled);
    return icon;
}

} // namespace fb
