/*
 * Builds and re-lays a section heading row. loadSpacerField creates the row with a rich text view
 * showing the field label. update is called on each layout pass with the running y, fits the row
 * to the area width and returns the y below it. clear drops the pointers, so a later update
 * returns y unchanged.
 */
#include "ui/topic/SpacerFieldController.h"

#include "core/calc/SpacerField.h"
#include "core/library/Library.h"
#include "ui/base/RichTextView.h"
#include "ui/base/UiFonts.h"
#include "ui/topic/CalcViewController.h"
#include "ui/topic/FieldFonts.h"
#include "ui/topic/FieldRow.h"
#include "ui/topic/LibraryColors.h"

namespace fb {
namespace {

std::string headingMarkup(SpacerField& field)
{
    // A field without a label gives an empty heading; the label is upper-cased through QString,
    // which handles letters beyond ASCII.
    const QString label = QString::fromStdString(field.fieldLabel().value_or("")).toUpper();
    return "<p.3><b>" + label.toStdString() + "</b><p1.1>";
}

} // namespace

double SpacerFieldController::baseSize()
{
    return 0.8 * layoutSize(FieldFonts::textFont());
}

float SpacerFieldController::loadSpacerField(SpacerField* field, float y)
{
    field_ = field;
    const double W = areaWidth();
    const double L = FieldFonts::leftBorder(), R = FieldFonts::rightBorder();
    auto row = std::make_unique<FieldRow>();
    row->setObjectName(QString::fromStdString("field:" + field->fieldId));
    row->setBackground(toQColor(library()->bodyColor));
    textView_ = new RichTextView(calcController()->richTextServices(), row.get());
    textView_->setGeometry(pixelRect({L, y, W - L - R, 1}));
    // The view first gets a height of 1 at its final width, so that displayText can lay out the
    // heading and return its height h. The row is then sized to h, and the view is moved into row
    // coordinates 0.3 cap heights down.
    const float h = textView_->displayText(headingMarkup(*field), baseSize());
    row->setAccessibleName(textView_->plainText());
    row->setGeometry(pixelRect({0, y, W, h}));
    textView_->setGeometry(pixelRect({L, 0.3 * textView_->capHeight(), W - L - R, h}));
    setView(std::move(row));
    return y + h;
}

float SpacerFieldController::update(float y)
{
    if (!textView_)
        return y;
    const double W = areaWidth();
    const double L = FieldFonts::leftBorder(), R = FieldFonts::rightBorder();
    // A heading at the very top moves up instead of down, so that it sits
    // as close under the title as a passage would.
    const double k = (y == 0 ? -0.3 : 0.3) * textView_->capHeight();
    textView_->resize(int(W - L - R), textView_->height());
    // The markup is laid out again only when the base size or the view's width changed, as after
    // the area is resized.
    if (textView_->preview().fontSize() != baseSize() || textView_->laidOutWidth() != textView_->width())
        textView_->displayText(headingMarkup(*field_), baseSize());
    const double h = textView_->preview().textHeight();
    view()->setGeometry(pixelRect({0, y, W, h + k}));
    textView_->setGeometry(pixelRect({L, k, W - L - R, h}));
    // The returned y includes k. With h 40 and a cap height of 10, a heading at y 0 ends at 37,
    // and one placed at y 100 ends at 143.
    return float(y + k + h);
}

void SpacerFieldController::clear()
{
    // The views are children of the row, so only the pointers are cleared here.
    textView_ = nullptr;
    field_ = nullptr;
    FieldController::clear();
}

std::optional<std::string> SpacerFieldController::fieldId() const
{
    return field_ ? std::optional(field_->fieldId) : std::nullopt;
}

QRectF SpacerFieldController::activeRect() const
{
    return textView_ ? QRectF(textView_->geometry()) : QRectF();
}

QWidget* SpacerFieldController::startKeyView() const
{
    return textView_;
}

} // namespace fb
