// The panel of the time and duration keypads: a segmented control choosing
// the part of the value being typed, over the digit keys, one function key
// (am/pm or ±) and delete. The keys are made once and only moved by a
// layout, so the chosen segment outlives a relayout of the row.
#pragma once

#include "ui/keypads/KeypadPanel.h"

#include <QRectF>
#include <QStringList>

#include <functional>
#include <vector>

namespace fb {

class KeypadButton;
class SegmentedControl;

class SegmentedDigitPanel : public KeypadPanel {
public:
    // The function key sends functionCode; the others their digit and
    // delete (106). The first segment starts selected.
    SegmentedDigitPanel(const QStringList& segments, const QString& functionTitle, int functionCode,
                        QWidget* parent);

    // Called with the code of every key tapped.
    std::function<void(int code)> keyTapped;

    SegmentedControl* segmentControl() const { return segmentControl_; }
    KeypadButton* functionKey() const { return keys_[10]; }

    // Lays the control and the keys out in the keypad rectangle (x, y, W, H),
    // in the panel's coordinates: the control in the first of five rows, the
    // keys W/3 wide in the other four.
    void layoutIn(const QRectF& rect);

private:
    KeypadButton* addKey(const QString& title, int code);

    SegmentedControl* segmentControl_;
    std::vector<KeypadButton*> keys_; // 7 8 9 4 5 6 1 2 3 0, function, delete
};

} // namespace fb
