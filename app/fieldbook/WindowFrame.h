// The window opens where the user left it: its frame is kept in the state
// file under "lastWindow" ("x", "y", "width", "height" written with "%d",
// "maximized" "YES" or "NO").
#pragma once

#include "core/base/PropertyTree.h"

#include <QList>
#include <QRect>

#include <optional>

class QWidget;

namespace fb {

struct WindowFrame {
    QRect rect; // the window's content in its normal (not maximized) state
    bool maximized = false;
};

// The stored frame; nothing when it is absent or any number in it is not a
// whole number, or a side is outside 1 to 8192 points.
std::optional<WindowFrame> readWindowFrame(const PlistDict& state);
void writeWindowFrame(PlistDict& state, const WindowFrame& frame);

// The frame moved and shrunk so that it lies wholly in the available area of
// one of the screens there are now (the one it overlaps most, else the
// first): a frame saved on a screen since unplugged or on a larger one must
// still open within reach. Without screens it is left as it is.
QRect fitFrameToScreens(const QRect& frame, const QList<QRect>& availableScreens);

// Gives the window the stored frame, fitted to the desktop's screens, or the
// first-start size when nothing usable is stored. Call before it is shown.
void restoreWindowFrame(QWidget& window, const PlistDict& state);
void storeWindowFrame(const QWidget& window, PlistDict& state);

} // namespace fb
