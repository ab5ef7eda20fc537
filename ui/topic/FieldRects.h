// The named rectangles of a field row, in the row's own coordinates: the
// inactive form (label beside or above the value) and the active form (a
// larger value over the keypad). Rectangles ending in Outline carry the box
// drawn around a value; those ending in Button are invisible touch targets.
#pragma once

#include <QRectF>

#include <string>

namespace fb {

struct FieldRects {
    QRectF fieldControl, label, valueOutline, value, separator, numericOutline, numeric, units;
    QRectF clearButton, numericButton, unitsButton, valueButton;
    // The active form only.
    QRectF keypad, shortKeypad, unitsKeypad, valueKeypad;
};

// The value a row shows, in the value's own rectangle or centred over the
// width of value and units: it shrinks down to a least scale to stay on one
// line, and wraps at its full size where even that is too wide.
struct RowValue {
    std::string text;
    bool centred = false;
    double minimumScale = 1;
};

// The inactive row at width W for a label: stacked when not even twelve
// label characters fit beside the value, else side by side, two label lines
// high, or two and a half when the label wraps. A label or value that wraps
// makes the row taller by the lines it adds.
FieldRects controlRectsWithWidth(double width, const std::string& label, const RowValue& value = {});
// The active row at width W over an area maxHeight high; centred with wider
// margins when the width leaves room to spare.
FieldRects activeControlRectsWithWidth(double width, double maxHeight);

} // namespace fb
