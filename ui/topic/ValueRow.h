// The row of a field with a value: a label, the value, the units, an
// outline for the boxed active form and a hairline on top. Entry,
// calculated and boxed lookup rows show a number with its units; list rows
// and text lookups show one centred value over the width of both.
#pragma once

#include "ui/topic/FieldRow.h"

#include <QPointer>

#include <string>

class QAbstractButton;
class QLabel;
class QPropertyAnimation;

namespace fb {

class FittingLabel;
struct FieldRects;

struct ValueRowStyle {
    enum Shape { NumericWithUnits, CentredValue } shape = NumericWithUnits;
    bool outline = false;         // the box of fields that open a keypad
    bool tappableValue = false;   // a blue value with the hand cursor
    bool tappableUnits = false;   // units that can be changed
    double valueMinimumScale = 0.5;
};

class ValueRow : public FieldRow {
    Q_OBJECT

public:
    ValueRow(const std::string& fieldId, const ValueRowStyle& style, QWidget* parent = nullptr);

    QLabel* labelField() const { return label_; }
    FittingLabel* valueField() const { return value_; }
    FittingLabel* unitsField() const { return units_; }
    QWidget* outline() const;
    QWidget* separator() const { return separator_; }
    // Entry rows only: clears the value while the row is active.
    QAbstractButton* clearButton() const { return clearButton_; }

    void setLabel(const std::string& label);
    void setValue(const std::string& value);
    void setUnits(const std::string& units);
    void setTappableUnits(bool tappable);

    // The rectangles of the inactive form at the width for the label and
    // value the row shows.
    FieldRects inactiveRects(double width) const;
    // The inactive form at y: the label right-aligned beside (or above) the
    // value, each wrapping where its rectangle has room for more lines.
    void layoutInactive(const FieldRects& rects, double y);
    // The active form at y: pale yellow, the label in bold over a larger
    // value, boxed where the row has an outline, with room for a keypad
    // keypadHeight high below.
    void layoutActive(const FieldRects& rects, double y, double keypadHeight, bool showClear);
    // A key the value cannot take: the value shakes sideways for a moment.
    void shakeValue();
    static constexpr int kShake = 300;

private:
    void refreshAccessibleValue();

    ValueRowStyle style_;
    QLabel* label_;
    class Outline;
    Outline* outline_ = nullptr;
    QAbstractButton* clearButton_ = nullptr;
    FittingLabel* value_;
    FittingLabel* units_ = nullptr;
    QWidget* separator_;
    QPointer<QPropertyAnimation> shake_;
};

} // namespace fb
