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
    // The list keypad, in the row under the value.
    int keypadType() const override;
    std::optional<std::string> fieldId() const override;

    std::vector<std::string> values() override;
    std::int64_t selectedValue() const override;
    // Picking an entry closes the list. An index that is not an entry's
    // (a list that changed under a stale keypad) keeps the choice as it is.
    void selectValue(std::int64_t index) override;
    std::optional<std::string> fieldValue() const override;
    ValuePtr currentValue() const override;

    QRectF activeRect() const override;
    QRectF activeUnitsRect() const override { return activeRect(); }
    QWidget* startKeyView() const override;
    QWidget* endKeyView() const override { return startKeyView(); }

    // Taps on the row open and close the list.
    bool handleTap(const QPoint& globalPos) override;
    // Keeps the area's gestures off the open list.
    bool shouldReceiveTouch(const QPoint& globalPos) const override;

    ValueRow* row() const { return row_; }

private:
    void activateField();

    ListField* field_ = nullptr;
    ValueRow* row_ = nullptr;
    bool activeValue_ = false;
};

} // namespace fb
