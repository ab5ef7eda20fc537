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
    // None for a row that never activates, so that Tab passes it by too.
    int keypadType() const override;

    // An inactive row leaves taps near the area's edges to the area, which
    // turns the page; a text value takes taps and does nothing with them.
    bool handleTap(const QPoint& globalPos) override;

    QRectF activeRect() const override;
    QRectF activeUnitsRect() const override;
    QWidget* startKeyView() const override;

    RichTextView* textView() const { return textView_; }

private:
    std::string markup() const;
    // A boxed row activates unless its value is text, or fixed and not a
    // plain number.
    bool canActivate() const;

    LookupField* field_ = nullptr;
    RichTextView* textView_ = nullptr;
};

} // namespace fb
