// A loop field has no row: the calculation engine runs the loop from the
// text that names it. The controller only keeps the field's place.
#pragma once

#include "ui/topic/FieldController.h"

namespace fb {

class LoopField;

class LoopFieldController : public FieldController {
public:
    using FieldController::FieldController;

    float loadLoopField(LoopField* field, float y)
    {
        field_ = field;
        return y;
    }
    void clear() override
    {
        field_ = nullptr;
        FieldController::clear();
    }
    std::optional<std::string> fieldId() const override;

private:
    LoopField* field_ = nullptr;
};

} // namespace fb
