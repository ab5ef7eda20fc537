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
    // The field's state becomes the newest entry of the library's clipboard.
    void copyToClipboard() override;
    bool handleLongPress(const QPoint& globalPos) override;

    QRectF activeRect() const override;
    QRectF activeUnitsRect() const override;
    QWidget* startKeyView() const override;
    QWidget* endKeyView() const override { return startKeyView(); }

    ValueRow* row() const { return row_; }

    // Taps toggle the field's activation.
    bool handleTap(const QPoint& globalPos) override;
    // Keeps the area's gestures off the keypad of an active row.
    bool shouldReceiveTouch(const QPoint& globalPos) const override;
    void activateField();

protected:
    // Builds the row at y (none for a hidden field); answers the y below it.
    float loadRow(UnitField* field, const ValueRowStyle& style, float y);
    // Shows the field's value and units in the row.
    void formatAndDisplay();
    // The layout pass must recompute what depends on this field.
    void markChanged() const;
    // What the row's value label should show.
    virtual MoneyStyle moneyStyle() const = 0;
    // The active form: the keypad, and the units picker where the units may
    // change, made once per activation and laid out again on every pass.
    float layoutActive(float y);
    // A fixed calculated value needs only the short keypad.
    virtual bool usesShortKeypad() const { return false; }
    virtual bool showsClearButton() const { return false; }
    // Puts a keypad's view into the row at rect and lays its keys out.
    void placeKeypad(KeypadController* keypad, const QRectF& rect) const;

    UnitField* unitField_ = nullptr;
    ValueRow* row_ = nullptr;
    bool activeValue_ = false;
};

} // namespace fb
