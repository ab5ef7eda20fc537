/*
 * Lays out a passage row. loadTextField builds a row holding an empty rich text view and a
 * separator. On each layout pass, update fetches the processed text and picks its width. It lays
 * the text out when the text, base size or width changed, then places the row at the running y. A
 * hidden field gets no row, so update returns y unchanged; clear nulls the pointers to the same
 * effect. Double taps and touches are routed to the image or movie under the point.
 */
#include "ui/topic/TextFieldController.h"

#include "core/calc/TextField.h"
#include "ui/base/RichTextView.h"
#include "ui/base/UiFonts.h"
#include "ui/topic/CalcController.h"
#include "ui/topic/CalcViewController.h"
#include "ui/topic/FieldFonts.h"
#include "ui/topic/FieldRects.h"
#include "ui/topic/FieldRow.h"
#include "ui/topic/ScreenFlow.h"

#include <algorithm>

namespace fb {

double TextFieldController::baseSize()
{
    return 0.8 * layoutSize(FieldFonts::textFont());
}

float TextFieldController::loadTextField(TextField* field, float y, const std::optional<std::string>& searchTerm)
{
    field_ = field;
    showSeparatorLine(true);
    // A hidden field still records field_ and the separator flag, but it creates no views.
    if (field->hidden)
        return y;
    const double W = areaWidth();
    const double L = FieldFonts::leftBorder(), R = FieldFonts::rightBorder();
    auto row = std::make_unique<FieldRow>();
    row->setObjectName(QString::fromStdString("field:" + field->fieldId));
    textView_ = new RichTextView(calcController()->richTextServices(), row.get());
    textView_->setObjectName("passage");
    textView_->setGeometry(pixelRect({2 * L, y, W - 2 * L - 2 * R, 1}));
    // Empty text only sizes the row: update then finds the view's text differs from the field's
    // and lays out the real passage.
    const float h = textView_->displayText("", layoutSize(FieldFonts::textFont()));
    row->setGeometry(pixelRect({0, y, W, h}));
    textView_->setGeometry(pixelRect({2 * L, 0, W - 2 * L - 2 * R, h}));
    if (searchTerm)
        textView_->preview().processSearchTerm(*searchTerm);
    separator_ = makeSeparatorLine(row.get(), controlRectsWithWidth(W, "").separator);
    setView(std::move(row));
    return y + h;
}

double TextFieldController::textWidth(const std::string& text, double columnWidth) const
{
    // Tables may take the whole column.
    if (QString::fromStdString(text).contains("<table", Qt::CaseInsensitive))
        return columnWidth;
    return std::min(columnWidth, readableMeasure(systemFont(baseSize())));
}

void TextFieldController::layOut(const std::string& text, double base)
{
    // The requested base is kept, not the size it stepped down to, so update does not lay out
    // again merely because the text was shrunk.
    laidOutBase_ = base;
    double size = base;
    textView_->displayText(text, size);
    // An empty passage has no block to overflow.
    auto overflows = [this] {
        const TextBlock* top = textView_->preview().topBlock();
        return top && top->wordOverflow() > 0.5;
    };
    // Each step takes 90 percent, clamped at the floor. Base 14 goes 12.6, 11.34, 10.21, 9.19,
    // then 9, and stops there even if words still overflow.
    while (size > kFloorSize && overflows()) {
        size = std::max(kFloorSize, size * 0.9);
        textView_->displayText(text, size);
    }
}

float TextFieldController::update(float y)
{
    if (!textView_)
        return y;
    showSeparator(separator_);
    const std::string& text = field_->processText();
    const double W = areaWidth();
    const double L = FieldFonts::leftBorder(), R = FieldFonts::rightBorder();
    const double column = W - 2 * L - 2 * R;
    const double width = textWidth(text, column);
    // The text is centred in the column. A column of 1000 with a width of 600 starts 200 past the
    // doubled left border.
    const double x = 2 * L + (column - width) / 2;
    textView_->resize(int(width), textView_->height());
    if (laidOutBase_ != baseSize() || textView_->preview().richText() != text
        || textView_->laidOutWidth() != textView_->width())
        layOut(text, baseSize());
    const double h = textView_->preview().textHeight();
    const double ht = textView_->capHeight();
    // Half a cap height of margin lies above the text and half below it.
    view()->setGeometry(pixelRect({0, y, W, h + ht}));
    textView_->setGeometry(pixelRect({x, ht / 2, width, h}));
    separator_->setGeometry(pixelRect(controlRectsWithWidth(W, "").separator));
    static_cast<FieldRow*>(view())->setAccessibleValue(textView_->plainText());
    return float(y + h + ht);
}

void TextFieldController::clear()
{
    textView_ = nullptr;
    separator_ = nullptr;
    field_ = nullptr;
    FieldController::clear();
}

bool TextFieldController::isHidden() const
{
    return field_ && field_->hidden;
}

std::optional<std::string> TextFieldController::fieldId() const
{
    return field_ ? std::optional(field_->fieldId) : std::nullopt;
}

void TextFieldController::handleDoubleTap(const QPoint& globalPos)
{
    if (!textView_)
        return;
    // Only a double tap on an image does anything; elsewhere it is ignored.
    if (const RichImage* image = textView_->imageAt(textView_->mapFromGlobal(globalPos)))
        calcController()->calcController()->libraryController()->showZoomImage(image->path);
}

bool TextFieldController::shouldReceiveTouch(const QPoint& globalPos) const
{
    return textView_ && textView_->movieAt(textView_->mapFromGlobal(globalPos));
}

bool TextFieldController::imageAtGesture(const QPoint& globalPos) const
{
    return textView_ && textView_->imageAt(textView_->mapFromGlobal(globalPos));
}

} // namespace fb
