// The picture buttons of the bars: a resource image fitted to the button on
// a clear ground, a tooltip naming the action and its keys, no focus of
// their own (the window's shortcuts act for them).
#pragma once

#include <QIcon>
#include <QSize>
#include <QString>

class QColor;
class QPixmap;
class QToolButton;
class QWidget;

namespace fb {

// The accessible name is the tooltip without its keys: "Back (Alt+Left)"
// reads as "Back".
QToolButton* makeIconButton(QWidget* parent, const char* objectName, const QString& imagePath,
                            const QString& toolTip, QSize iconSize);

// A one-colour icon drawn in the colours its ground needs: the picture's
// shape filled with one colour while enabled and another while disabled.
QIcon tintedIcon(const QPixmap& picture, const QColor& enabled, const QColor& disabled);

} // namespace fb
