// A database field has no row: its controller only runs the field's query
// again on every layout pass, in field order.
#pragma once

#include "ui/topic/FieldController.h"

namespace fb {

class DBField;

class DBFieldController : public FieldController {
public:
    using FieldController::FieldController;

    float loadDBField(DBField* field, float y);
    float update(float y) override;
    void reset() override;
    void clear() override;
    std::optional<std::string> fieldId() const override;
    std::optional<std::string> fieldValue() const override;
    ValuePtr currentValue() const override;

private:
    DBField* field_ = nullptr;
};

} // namespace fb
