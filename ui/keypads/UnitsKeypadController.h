// The units picker: the units an active field may switch to, as a list in
// the field's row beside its keypad. Choosing a unit tells the field, which
// converts its value; the field's current unit is the selected row.
#pragma once

#include "ui/keypads/ChoiceListKeypad.h"

namespace fb {

class UnitsKeypadController : public ChoiceListKeypad {
public:
    // Starts with the field's units and its current unit.
    explicit UnitsKeypadController(FieldEditor* fieldController);

    // ids run parallel to titles. A selected id that is not among them
    // selects no row.
    void refreshUnits(std::vector<std::string> titles, std::vector<std::string> ids, std::optional<std::string> selectedId);

    const std::vector<std::string>& unitTitles() const { return unitTitles_; }
    const std::vector<std::string>& unitIds() const { return unitIds_; }
    const std::optional<std::string>& selectedId() const { return selectedId_; }

protected:
    void refill() override;
    void rowChosen(std::size_t row) override;
    // Each arrow press is a new unit, as a tap would be.
    bool choosesWhileMoving() const override { return true; }

private:
    std::vector<std::string> unitTitles_;
    std::vector<std::string> unitIds_;
    std::optional<std::string> selectedId_;
};

} // namespace fb
