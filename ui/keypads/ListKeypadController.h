// The list keypad: the entries of an active list field, as a list in the
// field's row. Choosing an entry tells the field, which takes it and closes
// the list.
#pragma once

#include "ui/keypads/ChoiceListKeypad.h"

#include <cstdint>

namespace fb {

class ListKeypadController : public ChoiceListKeypad {
public:
    explicit ListKeypadController(FieldEditor* fieldController);

    // An index outside the texts (−1 among them) selects no row.
    void refreshValues(std::vector<std::string> values, std::int64_t selectedIndex);

    const std::vector<std::string>& values() const { return values_; }
    std::int64_t selectedIndex() const { return selectedIndex_; }

protected:
    // Re-reads the field's entries, which may depend on other fields.
    void refill() override;
    void rowChosen(std::size_t row) override;
    // Choosing closes the list: the arrows only move, Return chooses.
    bool choosesWhileMoving() const override { return false; }

private:
    std::vector<std::string> values_;
    std::int64_t selectedIndex_ = -1;
};

} // namespace fb
