/*
 * Reports the loop field's id, or none before a field is loaded.
 */
#include "ui/topic/LoopFieldController.h"

#include "core/calc/LoopField.h"

namespace fb {

std::optional<std::string> LoopFieldController::fieldId() const
{
    return field_ ? std::optional(field_->fieldId) : std::nullopt;
}

} // namespace fb
