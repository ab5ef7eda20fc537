/*
 * Holds the database field given at load and forwards calls to it: every layout pass reruns its
 * query and reset passes on to it. The accessors report the field's id, raw text and value, or
 * nothing once clear has dropped it. y comes back unchanged, since the field takes no room.
 */
#include "ui/topic/DBFieldController.h"

#include "core/calc/DBField.h"

namespace fb {

float DBFieldController::loadDBField(DBField* field, float y)
{
    field_ = field;
    return y;
}

float DBFieldController::update(float y)
{
    if (field_)
        field_->processSQL();
    return y;
}

void DBFieldController::reset()
{
    if (field_)
        field_->reset();
}

void DBFieldController::clear()
{
    field_ = nullptr;
    FieldController::clear();
}

std::optional<std::string> DBFieldController::fieldId() const
{
    return field_ ? std::optional(field_->fieldId) : std::nullopt;
}

std::optional<std::string> DBFieldController::fieldValue() const
{
    return field_ ? std::optional(field_->rawString()) : std::nullopt;
}

ValuePtr DBFieldController::currentValue() const
{
    return field_ ? field_->currentValue() : nullptr;
}

} // namespace fb
