// Colours of plain widgets: the greys of the screens given as a white level,
// and a widget filled with one colour.
#pragma once

#include <QColor>

class QWidget;

namespace fb {

// White level 0 (black) to 1 (white): 0.25 is the grey (0.25, 0.25, 0.25, 1).
QColor whiteLevel(double white);
// The widget fills its background with the colour.
void fillBackground(QWidget* view, const QColor& color);

} // namespace fb
