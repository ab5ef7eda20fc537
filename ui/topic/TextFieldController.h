// A passage of the topic: the text field's markup after substitution, laid
// out again only when its text or size changed. On a wide screen a passage
// without a table keeps a readable measure, centred; a passage whose words
// do not fit their lines or cells (a wide table, large text) steps its text
// down towards a floor size rather than print words over each other.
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
    // The smallest base size a passage steps down to.
    static constexpr double kFloorSize = 9;

private:
    static double baseSize();
    // Lays the text out at the base size, or smaller until its words fit.
    void layOut(const std::string& text, double base);
    // The width of the text in a column of the given width.
    double textWidth(const std::string& text, double columnWidth) const;

    TextField* field_ = nullptr;
    RichTextView* textView_ = nullptr;
    QWidget* separator_ = nullptr;
    double laidOutBase_ = 0;
};

} // namespace fb
