/*
 * Shows a LookupField either as a value row through the UnitFieldController base or, when the
 * field has no field box, as a passage of rich text in a FieldRow. Which form was built is told by
 * row_ or textView_ being set, and update, activeRect and the key views branch on them. update
 * recalculates the field first, then reformats the row or lays the passage out to its new height.
 */
#include "ui/topic/LookupFieldController.h"

#include "core/calc/LookupField.h"
#include "ui/base/RichTextView.h"
#include "ui/base/UiFonts.h"
#include "ui/topic/CalcViewController.h"
#include "ui/topic/FieldFonts.h"
#include "ui/topic/FieldRow.h"

namespace fb {

float LookupFieldController::loadLookupField(LookupField* field, float y)
{
    field_ = field;
    setComputedField(field);
    if (field->showFieldBox()) {
        ValueRowStyle style;
        if (field->entryType() == "text")
            style.shape = ValueRowStyle::CentredValue;
        style.tappableUnits = !field->isFixed();
        // Centred text may shrink to half size, other values only to 0.7, before they wrap.
        style.valueMinimumScale = style.shape == ValueRowStyle::CentredValue ? 0.5 : 0.7;
        return loadRow(field, style, y);
    }
    unitField_ = field;
    if (field->hidden)
        return y;
    const double W = areaWidth();
    const double L = FieldFonts::leftBorder(), R = FieldFonts::rightBorder();
    auto row = std::make_unique<FieldRow>();
    row->setObjectName(QString::fromStdString("field:" + field->fieldId));
    row->setAccessibleName(QString::fromStdString(field->fieldLabel()));
    textView_ = new RichTextView(calcController()->richTextServices(), row.get());
    textView_->setObjectName("passage");
    // The text view starts 1 high; displayText reports the real height, and then the row and the
    // view are sized to it.
    textView_->setGeometry(pixelRect({L, y, W - L - R, 1}));
    const float h = textView_->displayText(markup(), layoutSize(FieldFonts::textFont()));
    row->setGeometry(pixelRect({0, y, W, h}));
    textView_->setGeometry(pixelRect({L, 0, W - L - R, h}));
    setView(std::move(row));
    return y + h;
}

std::string LookupFieldController::markup() const
{
    // A missing value shows as no markup.
    return field_->currentValue() ? field_->rawString() : "";
}

float LookupFieldController::update(float y)
{
    if (!field_)
        return y;
    field_->calculate();
    if (row_) {
        formatAndDisplay();
        return UnitFieldController::update(y);
    }
    if (!textView_)
        return y;
    const double W = areaWidth();
    const double L = FieldFonts::leftBorder(), R = FieldFonts::rightBorder();
    textView_->resize(int(W - L - R), textView_->height());
    const double h = textView_->displayText(markup(), textView_->preview().fontSize());
    // k, half the cap height, pads the passage above and below, so the row is h plus one cap
    // height tall.
    const double k = textView_->capHeight() / 2;
    view()->setGeometry(pixelRect({0, y, W, h + 2 * k}));
    textView_->setGeometry(pixelRect({L, k, W - L - R, h}));
    // setAccessibleValue skips text that has not changed.
    static_cast<FieldRow*>(view())->setAccessibleValue(textView_->plainText());
    return float(y + h + 2 * k);
}

void LookupFieldController::clear()
{
    textView_ = nullptr;
    field_ = nullptr;
    UnitFieldController::clear();
}

void LookupFieldController::reset()
{
    if (!field_)
        return;
    field_->reset();
    if (row_) {
        row_->setUnits(field_->unitsLabel());
        // The row is laid out again at its current top after the units change.
        update(float(row_->y()));
    }
}

int LookupFieldController::keypadType() const
{
    return canActivate() ? 6 : 0;
}

bool LookupFieldController::canActivate() const
{
    if (!field_ || field_->hidden || !field_->showFieldBox())
        return false;
    const std::string type = field_->entryType();
    // Text lookups never open; fixed lookups open only when numeric.
    return type != "text" && (!field_->isFixed() || type == "numeric");
}

bool LookupFieldController::handleTap(const QPoint& globalPos)
{
    if (!row_ || !rowContains(globalPos))
        return false;
    if (!isActive()) {
        const CalcViewController* area = calcController();
        // When inactive, a tap within 50 of either side of the area is not taken; a row that
        // cannot open still takes the tap without opening.
        const int x = area ? area->mapFromGlobal(globalPos).x() : 50;
        if (area && (x < 50 || x > area->width() - 50))
            return false;
        if (!canActivate())
            return true;
    }
    activateField();
    return true;
}

QRectF LookupFieldController::activeRect() const
{
    return textView_ ? QRectF(textView_->geometry()) : UnitFieldController::activeRect();
}

QRectF LookupFieldController::activeUnitsRect() const
{
    return textView_ ? QRectF(textView_->geometry()) : UnitFieldController::activeUnitsRect();
}

QWidget* LookupFieldController::startKeyView() const
{
    if (textView_)
        return textView_;
    return UnitFieldController::startKeyView();
}

} // namespace fb
