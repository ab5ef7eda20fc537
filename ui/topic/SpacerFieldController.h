// A section heading: the spacer field's label in bold capitals on the
// library's body colour.
#pragma once

#include "ui/topic/FieldController.h"

namespace fb {

class RichTextView;
class SpacerField;

class SpacerFieldController : public FieldController {
public:
    using FieldController::FieldController;

    float loadSpacerField(SpacerField* field, float y);
    float update(float y) override;
    void clear() override;
    std::optional<std::string> fieldId() const override;

    QRectF activeRect() const override;
    QRectF activeUnitsRect() const override { return activeRect(); }
    QWidget* startKeyView() const override;
    QWidget* endKeyView() const override { return startKeyView(); }

private:
    static double baseSize();

    SpacerField* field_ = nullptr;
    RichTextView* textView_ = nullptr;
};

} // namespace fb
