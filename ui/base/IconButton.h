// The picture buttons of the bars: a resource image fitted to the button on
// a clear ground, a tooltip naming the action and its keys, no focus of
// their own (the window's shortcuts act for them).
#pragma once

#include <QSize>
#include <QString>

class QToolButton;
class QWidget;

namespace fb {

// The accessible name is the tooltip without its keys: "Back (Alt+Left)"
// reads as "Back".
QToolButton* makeIconButton(QWidget* parent, const char* objectName, const QString& imagePath,
                            const QString& toolTip, QSize iconSize);

} // namespace fb
