// The row of a choice among named entries: the label and the chosen
// entry's text, centred in blue.
#pragma once

#include "ui/topic/FieldController.h"

namespace fb {

class ListField;
class ValueRow;

class ListFieldController : public FieldController {
public:
    using FieldController::FieldController;

    float loadListField(ListField* field, float y);
    float update(float y) override;
    void clear() override;
    void reset() override;
    bool isHidden() const override;
    bool isActive() const override { return activeValue_; }
    void activate() override { activeValue_ = true; }
    void deactivate() override { activeValue_ = false; }
    int keypadType() const override;
    std::optional<std::string> fieldId() const override;

    std::vector<std::string> values() override;
    std::int64_t selectedValue() const override;
    // Picking an entry closes the list.
    void selectValue(std::int64_t index) override;
    std::optional<std::string> fieldValue() const override;
    ValuePtr currentValue() const override;

    QRectF activeRect() const override;
    QRectF activeUnitsRect() const override { return activeRect(); }
    QWidget* startKeyView() const override;
    QWidget* endKeyView() const override { return startKeyView(); }

    ValueRow* row() const { return row_; }

private:
    ListField* field_ = nullptr;
    ValueRow* row_ = nullptr;
    bool activeValue_ = false;
};

} // namespace fb
