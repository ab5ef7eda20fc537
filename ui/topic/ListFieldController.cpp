/*
 * Controls the row of a ListField. loadListField builds a ValueRow with the label and the selected
 * entry and lays it out inactive at y; update refreshes the field's values and lays the row out
 * again each pass, returning the y below it. activeValue_, set by activate and deactivate, chooses
 * between the inactive layout and the active one, where the keypad view is moved into the row
 * under the value. Taps and selections go through activateField, which asks the calculator area to
 * open or close the row instead of changing the state itself.
 */
#include "ui/topic/ListFieldController.h"

#include "core/calc/ListField.h"
#include "ui/base/FittingLabel.h"
#include "ui/keypads/KeypadController.h"
#include "ui/topic/CalcViewController.h"
#include "ui/topic/FieldRects.h"
#include "ui/topic/ValueRow.h"

#include <QLabel>
#include <QScrollArea>

namespace fb {

float ListFieldController::loadListField(ListField* field, float y)
{
    field_ = field;
    showSeparatorLine(true);
    // A hidden list returns y unchanged and builds no row, so row_ stays null and the later calls
    // skip the row.
    if (field->hidden)
        return y;
    ValueRowStyle style;
    style.shape = ValueRowStyle::CentredValue;
    style.outline = true;
    style.tappableValue = true;
    auto row = std::make_unique<ValueRow>(field->fieldId, style);
    row_ = row.get();
    row_->setLabel(field->fieldLabel());
    row_->setValue(field->selectedValue());
    const FieldRects rects = row_->inactiveRects(areaWidth());
    row_->layoutInactive(rects, y);
    setView(std::move(row));
    return float(y + rects.fieldControl.height());
}

float ListFieldController::update(float y)
{
    if (!field_)
        return y;
    field_->updateValues();
    if (!row_)
        return y;
    row_->setValue(field_->selectedValue());
    showSeparator(row_->separator());
    if (activeValue_) {
        CalcViewController* area = calcController();
        const double maxHeight = area ? area->calcArea()->height() : 0;
        const FieldRects rects = activeControlRectsWithWidth(areaWidth(), maxHeight);
        // The keypad is loaded on the first active pass and kept until an inactive pass drops it.
        if (!currentKeypad())
            loadKeypad();
        if (KeypadController* keypad = currentKeypad()) {
            QWidget* view = keypad->keypadView();
            // The view is moved into the row only when needed, but its buttons are rebuilt in its
            // own coordinates on each pass so they follow width changes.
            if (view->parentWidget() != row_)
                view->setParent(row_);
            view->setGeometry(pixelRect(rects.valueKeypad));
            view->show();
            keypad->createButtonsInRect(QRectF(QPointF(), rects.valueKeypad.size()));
        }
        // The row's height now includes the keypad, so the next row starts below it.
        row_->layoutActive(rects, y, rects.valueKeypad.height(), false);
        return float(y + row_->height());
    }
    dropKeypads();
    const FieldRects rects = row_->inactiveRects(areaWidth());
    row_->layoutInactive(rects, y);
    return float(y + rects.fieldControl.height());
}

void ListFieldController::clear()
{
    row_ = nullptr;
    field_ = nullptr;
    FieldController::clear();
}

void ListFieldController::reset()
{
    if (!field_)
        return;
    field_->reset();
    if (row_)
        row_->setValue(field_->selectedValue());
}

bool ListFieldController::isHidden() const
{
    return field_ && field_->hidden;
}

int ListFieldController::keypadType() const
{
    return field_ && !field_->hidden ? 4 : 0;
}

std::optional<std::string> ListFieldController::fieldId() const
{
    return field_ ? std::optional(field_->fieldId) : std::nullopt;
}

std::vector<std::string> ListFieldController::values()
{
    if (!field_)
        return {};
    field_->updateValues();
    return field_->values;
}

std::int64_t ListFieldController::selectedValue() const
{
    return field_ ? field_->selectedIndex : 0;
}

void ListFieldController::selectValue(std::int64_t index)
{
    if (!field_)
        return;
    // E.g. with three keys, index 3 or -1 returns before anything changes, and the list stays
    // open.
    if (index < 0 || index >= std::int64_t(field_->keys.size()))
        return;
    field_->selectIndex(index);
    if (row_)
        row_->setValue(field_->selectedValue());
    if (CalcViewController* area = calcController())
        area->setChanged(true);
    // Goes through activateField, so a list that was open to make the choice is closed.
    activateField();
}

void ListFieldController::activateField()
{
    CalcViewController* area = calcController();
    if (!area)
        return;
    if (activeValue_)
        area->requestDeactivate(this);
    else
        area->requestActivate(this);
}

bool ListFieldController::handleTap(const QPoint& globalPos)
{
    if (!row_ || !rowContains(globalPos))
        return false;
    // The open list takes its own taps.
    if (shouldReceiveTouch(globalPos))
        return true;
    activateField();
    return true;
}

bool ListFieldController::shouldReceiveTouch(const QPoint& globalPos) const
{
    const KeypadController* keypad = activeValue_ ? currentKeypad() : nullptr;
    const QWidget* view = keypad ? keypad->keypadView() : nullptr;
    // Only a visible keypad view of the open list counts; the point is tested in the view's own
    // coordinates.
    return view && view->isVisible() && view->rect().contains(view->mapFromGlobal(globalPos));
}

std::optional<std::string> ListFieldController::fieldValue() const
{
    return field_ ? std::optional(field_->rawString()) : std::nullopt;
}

ValuePtr ListFieldController::currentValue() const
{
    return field_ ? field_->currentValue() : nullptr;
}

QRectF ListFieldController::activeRect() const
{
    return row_ ? QRectF(row_->valueField()->geometry().translated(row_->pos())) : QRectF();
}

QWidget* ListFieldController::startKeyView() const
{
    return row_ ? row_->valueField() : nullptr;
}

} // namespace fb
