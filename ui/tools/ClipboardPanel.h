// The copy and paste panel of the tool screens (the calculator, the map),
// opened over the screen at the point of a long press.
#pragma once

#include "ui/keypads/PasteController.h"

#include <QPointF>
#include <QPointer>

namespace fb {

class Library;
class PasteDelegate;

// Opens the panel over view, in the fonts of the topic screen's rows (the
// panel metrics the topic screen's fonts hand down).
PasteController* openClipboardPanel(QWidget* view, PasteDelegate* delegate, Library* library, QPointF point);

// Closes the panel, if one is open, and gives the keyboard back to view.
void closeClipboardPanel(QPointer<PasteController>& panel, QWidget* view);

} // namespace fb
