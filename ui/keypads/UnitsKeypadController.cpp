/*
 * Keeps the unit titles, a parallel list of ids and the selected id, and rebuilds the list view on
 * each refresh by finding the row of the selected id. A chosen row records its id as selected
 * before passing it to the field, so the choice shows even before the field answers.
 */
#include "ui/keypads/UnitsKeypadController.h"

#include "ui/keypads/FieldEditor.h"

#include <algorithm>

namespace fb {

UnitsKeypadController::UnitsKeypadController(FieldEditor* fieldController)
    : ChoiceListKeypad(fieldController, Look::Units)
{
    keypadView()->setObjectName("unitsKeypad");
    if (fieldController)
        refreshUnits(fieldController->unitTitles(), fieldController->unitIds(), fieldController->selectedUnitsId());
}

void UnitsKeypadController::refreshUnits(std::vector<std::string> titles, std::vector<std::string> ids, std::optional<std::string> selectedId)
{
    unitTitles_ = std::move(titles);
    unitIds_ = std::move(ids);
    selectedId_ = std::move(selectedId);
    refill();
}

void UnitsKeypadController::refill()
{
    std::optional<std::size_t> selected;
    // Only rows that have both a title and an id count, so a longer ids list can never select a
    // row past the titles.
    const std::size_t rows = std::min(unitTitles_.size(), unitIds_.size());
    if (selectedId_) {
        // When ids repeat, the first match wins; an id with no match leaves no row selected.
        const auto at = std::find(unitIds_.begin(), unitIds_.begin() + std::ptrdiff_t(rows), *selectedId_);
        if (at != unitIds_.begin() + std::ptrdiff_t(rows))
            selected = std::size_t(at - unitIds_.begin());
    }
    showTexts(unitTitles_, selected);
}

void UnitsKeypadController::rowChosen(std::size_t row)
{
    // Rows past the ids are ignored.
    if (row >= unitIds_.size())
        return;
    // The field answers with refreshUnits, or drops this keypad: keep the id.
    const std::string id = unitIds_[row];
    selectedId_ = id;
    if (FieldEditor* field = fieldController())
        field->selectUnitsId(id);
}

} // namespace fb
