// Fonts of the screens. A point of the layout is one device-independent
// pixel, while Qt sizes fonts in points of the screen's logical resolution;
// these turn layout sizes into Qt fonts of the same pixel size.
#pragma once

#include <QFont>
#include <QRect>

namespace fb {

// The system font (the application's font) at a size in layout points.
QFont systemFont(double size, bool bold = false);
// A font's size in layout points.
double layoutSize(const QFont& font);
// The widest a column of running text in the font should be: about seventy
// characters, the measure that keeps lines easy to read on a wide screen.
double readableMeasure(const QFont& font);
// The part of an area a list of body text takes: all of it on a narrow
// screen, a readable measure centred on a wide one.
QRect readableColumn(const QRect& area);

} // namespace fb
