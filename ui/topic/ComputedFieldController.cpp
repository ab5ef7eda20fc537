/*
 * Writes format and unit changes from the calculated-value keypad into the computed field. Each
 * change is followed by refresh, redisplay and markChanged. With no field attached, the calls do
 * nothing.
 */
#include "ui/topic/ComputedFieldController.h"

#include "core/calc/ComputedField.h"
#include "ui/keypads/KeypadController.h"

namespace fb {

std::optional<std::string> ComputedFieldController::format() const
{
    return computed_ ? std::optional(computed_->format) : std::nullopt;
}

void ComputedFieldController::changeFormat(const std::string& format)
{
    if (!computed_)
        return;
    computed_->format = format;
    computed_->refresh();
    formatAndDisplay();
    markChanged();
}

void ComputedFieldController::selectUnitsId(const std::string& unitsId)
{
    if (!computed_)
        return;
    computed_->changeUnits(unitsId);
    computed_->refresh();
    formatAndDisplay();
    markChanged();
    // An open keypad is given the new units so that its display matches the field.
    if (currentKeypad())
        currentKeypad()->unitsChanged(computed_->currentUnits);
}

} // namespace fb
