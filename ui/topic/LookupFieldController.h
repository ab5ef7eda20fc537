// The row of a value looked up in a range table: boxed like a calculated
// value when the field asks for a box, else a passage of the looked-up
// markup.
#pragma once

#include "ui/topic/ComputedFieldController.h"

namespace fb {

class LookupField;
class RichTextView;

class LookupFieldController : public ComputedFieldController {
public:
    using ComputedFieldController::ComputedFieldController;

    float loadLookupField(LookupField* field, float y);
    float update(float y) override;
    void clear() override;
    void reset() override;
    int keypadType() const override;

    QRectF activeRect() const override;
    QRectF activeUnitsRect() const override;
    QWidget* startKeyView() const override;

    RichTextView* textView() const { return textView_; }

private:
    std::string markup() const;

    LookupField* field_ = nullptr;
    RichTextView* textView_ = nullptr;
};

} // namespace fb
