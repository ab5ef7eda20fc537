#include "ui/topic/ComputedFieldController.h"

#include "core/calc/ComputedField.h"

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

} // namespace fb
