/*
 * Keeps its own copy of the field's entries and the chosen index, shows them through the choice
 * list, and reports a chosen row back to the field by its index.
 */
#include "ui/keypads/ListKeypadController.h"

#include "ui/keypads/FieldEditor.h"

namespace fb {

ListKeypadController::ListKeypadController(FieldEditor* fieldController)
    : ChoiceListKeypad(fieldController, Look::List)
{
    keypadView()->setObjectName("keypad");
}

void ListKeypadController::refreshValues(std::vector<std::string> values, std::int64_t selectedIndex)
{
    values_ = std::move(values);
    // Any index outside the entries becomes −1: with three entries, 5 or −3 both give −1, so
    // showTexts gets no selected row.
    selectedIndex_ = selectedIndex >= 0 && std::uint64_t(selectedIndex) < values_.size() ? selectedIndex : -1;
    showTexts(values_, selectedIndex_ < 0 ? std::nullopt : std::optional(std::size_t(selectedIndex_)));
}

void ListKeypadController::refill()
{
    if (FieldEditor* field = fieldController())
        refreshValues(field->values(), field->selectedValue());
}

void ListKeypadController::rowChosen(std::size_t row)
{
    if (row >= values_.size())
        return;
    selectedIndex_ = std::int64_t(row);
    if (FieldEditor* field = fieldController())
        field->selectValue(selectedIndex_);
}

} // namespace fb
