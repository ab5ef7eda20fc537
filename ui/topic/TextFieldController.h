// A passage of the topic: the text field's markup after substitution, laid
// out again only when its text or size changed.
#pragma once

#include "ui/topic/FieldController.h"

namespace fb {

class RichTextView;
class TextField;

class TextFieldController : public FieldController {
public:
    using FieldController::FieldController;

    float loadTextField(TextField* field, float y, const std::optional<std::string>& searchTerm);
    float update(float y) override;
    void clear() override;
    bool isHidden() const override;
    std::optional<std::string> fieldId() const override;

    // Double taps on an image open it zoomed.
    void handleDoubleTap(const QPoint& globalPos) override;
    // Movies keep their touches.
    bool shouldReceiveTouch(const QPoint& globalPos) const override;
    bool imageAtGesture(const QPoint& globalPos) const override;

    RichTextView* textView() const { return textView_; }

private:
    static double baseSize();

    TextField* field_ = nullptr;
    RichTextView* textView_ = nullptr;
    QWidget* separator_ = nullptr;
};

} // namespace fb
