// What the rows of entry, calculated and boxed lookup fields share: a
// labelled value with its units, laid out by the row rectangles, and the
// value and units the keypads read.
#pragma once

#include "ui/topic/FieldController.h"
#include "ui/topic/FieldValueText.h"
#include "ui/topic/ValueRow.h"

namespace fb {

class UnitField;

class UnitFieldController : public FieldController {
public:
    using FieldController::FieldController;

    void clear() override;
    float update(float y) override;
    bool isHidden() const override;
    bool isActive() const override { return activeValue_; }
    std::optional<std::string> fieldId() const override;

    std::optional<std::string> fieldValue() const override;
    ValuePtr currentValue() const override;
    const Units* currentUnits() const override;
    // None for a field whose units are fixed.
    std::vector<std::string> unitTitles() const override;
    std::vector<std::string> unitIds() const override;
    std::optional<std::string> selectedUnitsId() const override;
    void changeUnitsPref(const std::string& unitsPref) override;

    QRectF activeRect() const override;
    QRectF activeUnitsRect() const override;
    QWidget* startKeyView() const override;
    QWidget* endKeyView() const override { return startKeyView(); }

    ValueRow* row() const { return row_; }

protected:
    // Builds the row at y (none for a hidden field); answers the y below it.
    float loadRow(UnitField* field, const ValueRowStyle& style, float y);
    // Shows the field's value and units in the row.
    void formatAndDisplay();
    // The layout pass must recompute what depends on this field.
    void markChanged() const;
    // What the row's value label should show.
    virtual MoneyStyle moneyStyle() const = 0;

    UnitField* unitField_ = nullptr;
    ValueRow* row_ = nullptr;
    bool activeValue_ = false;
};

} // namespace fb
