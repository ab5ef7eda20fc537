#include "ui/topic/ListFieldController.h"

#include "core/calc/ListField.h"
#include "ui/topic/CalcViewController.h"
#include "ui/topic/FieldRects.h"
#include "ui/base/FittingLabel.h"
#include "ui/topic/ValueRow.h"

#include <QLabel>

namespace fb {

float ListFieldController::loadListField(ListField* field, float y)
{
    field_ = field;
    showSeparatorLine(true);
    if (field->hidden)
        return y;
    ValueRowStyle style;
    style.shape = ValueRowStyle::CentredValue;
    style.outline = true;
    style.tappableValue = true;
    auto row = std::make_unique<ValueRow>(field->fieldId, style);
    row_ = row.get();
    const std::string label = field->fieldLabel();
    row_->setLabel(label);
    row_->setValue(field->selectedValue());
    const FieldRects rects = controlRectsWithWidth(areaWidth(), label);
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
    const FieldRects rects = controlRectsWithWidth(areaWidth(), row_->labelField()->text().toStdString());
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
    field_->selectIndex(index);
    if (row_)
        row_->setValue(field_->selectedValue());
    CalcViewController* area = calcController();
    area->setChanged(true);
    if (activeValue_)
        area->requestDeactivate(this);
    else
        area->requestActivate(this);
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
