// The title block at the top of every topic: the chapter line in small grey
// letters over the topic's title, on the library's title colour.
#pragma once

#include "ui/topic/FieldController.h"

#include <QFont>

namespace fb {

class FittingLabel;
class RichTextView;

class TitleFieldController : public FieldController {
public:
    using FieldController::FieldController;

    float loadTitleForController(float y);
    float update(float y) override;
    void clear() override;

    RichTextView* titleView() const { return titleView_; }

private:
    // The chapter line's font and the height of digits in it.
    static QFont smallFont();
    static double smallHeight();

    FittingLabel* chapterLabel_ = nullptr;
    RichTextView* titleView_ = nullptr;
};

} // namespace fb
