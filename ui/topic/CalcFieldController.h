// The row of a value computed from an equation: recalculated on every
// layout pass, shown in black.
#pragma once

#include "ui/topic/ComputedFieldController.h"

namespace fb {

class CalcField;

class CalcFieldController : public ComputedFieldController {
public:
    using ComputedFieldController::ComputedFieldController;

    float loadCalcField(CalcField* field, float y);
    float update(float y) override;
    int keypadType() const override;
    void reset() override;
    // A fixed value that is not a plain number has nothing to choose: a tap
    // near an edge turns the page as elsewhere in the area.
    bool handleTap(const QPoint& globalPos) override;

protected:
    bool usesShortKeypad() const override;

private:
    CalcField* field_ = nullptr;
};

} // namespace fb
