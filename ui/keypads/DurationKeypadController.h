// The keypad of durations: a segmented control choosing the component that
// digits go to (days, hours, minutes; hours, minutes; or years, months,
// days) over the digit keys, "±" and delete. Every key arrives at the field
// as its code plus the chosen component's code, which the field's editing
// rule takes apart: 7 with "Hours" chosen is 57.
#pragma once

#include "ui/keypads/KeypadController.h"

#include <vector>

namespace fb {

class SegmentedControl;
class SegmentedDigitPanel;

class DurationKeypadController : public KeypadController {
public:
    // Chooses the first component and tells the field.
    explicit DurationKeypadController(FieldEditor* fieldController);

    void createButtonsInRect(const QRectF& rect) override;
    void startOver() override;
    void showSegmentFor(std::int64_t code) override;

    // 1 days-hours-minutes, 2 hours-minutes, 3 years-months-days.
    int keypadMode() const { return keypadMode_; }
    // The chosen component: 10 years, 20 months, 40 days, 50 hours, 60 minutes.
    int durationMode() const { return durationMode_; }
    SegmentedControl* segmentControl() const;

private:
    void segmentChosen(int index);
    void keyTapped(int code);

    int keypadMode_ = 1;
    int durationMode_ = 0;
    std::vector<int> components_; // the component code of each segment
    SegmentedDigitPanel* panel_ = nullptr;
};

} // namespace fb
