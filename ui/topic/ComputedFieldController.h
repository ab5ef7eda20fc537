// What the rows of calculated and lookup fields share beyond a unit field's
// row: the display format the calculated-value keypad changes.
#pragma once

#include "ui/topic/UnitFieldController.h"

namespace fb {

class ComputedField;

class ComputedFieldController : public UnitFieldController {
public:
    using UnitFieldController::UnitFieldController;

    void clear() override
    {
        computed_ = nullptr;
        UnitFieldController::clear();
    }
    void activate() override { activeValue_ = true; }
    void deactivate() override { activeValue_ = false; }
    std::optional<std::string> format() const override;
    // The field is recalculated in the new format and shown again.
    void changeFormat(const std::string& format) override;
    void selectUnitsId(const std::string& unitsId) override;

protected:
    MoneyStyle moneyStyle() const override { return MoneyStyle::Plain; }
    void setComputedField(ComputedField* field) { computed_ = field; }

private:
    ComputedField* computed_ = nullptr;
};

} // namespace fb
