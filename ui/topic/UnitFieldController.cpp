#include "ui/topic/UnitFieldController.h"

#include "core/calc/UnitField.h"
#include "core/library/Units.h"
#include "ui/topic/CalcViewController.h"
#include "ui/topic/FieldRects.h"
#include "ui/base/FittingLabel.h"

#include <QLabel>

namespace fb {

float UnitFieldController::loadRow(UnitField* field, const ValueRowStyle& style, float y)
{
    unitField_ = field;
    showSeparatorLine(true);
    if (field->hidden)
        return y;
    auto row = std::make_unique<ValueRow>(field->fieldId, style);
    row_ = row.get();
    const std::string label = field->fieldLabel();
    row_->setLabel(label);
    const FieldRects rects = controlRectsWithWidth(areaWidth(), label);
    row_->layoutInactive(rects, y);
    setView(std::move(row));
    formatAndDisplay();
    return float(y + rects.fieldControl.height());
}

float UnitFieldController::update(float y)
{
    if (!row_)
        return y;
    showSeparator(row_->separator());
    const FieldRects rects = controlRectsWithWidth(areaWidth(), row_->labelField()->text().toStdString());
    row_->layoutInactive(rects, y);
    return float(y + rects.fieldControl.height());
}

void UnitFieldController::clear()
{
    row_ = nullptr;
    unitField_ = nullptr;
    FieldController::clear();
}

bool UnitFieldController::isHidden() const
{
    return unitField_ && unitField_->hidden;
}

std::optional<std::string> UnitFieldController::fieldId() const
{
    return unitField_ ? std::optional(unitField_->fieldId) : std::nullopt;
}

void UnitFieldController::formatAndDisplay()
{
    if (!row_)
        return;
    if (auto text = fieldValueText(*unitField_, moneyStyle()))
        row_->setValue(*text);
    row_->setUnits(unitField_->unitsLabel());
    row_->setTappableUnits(!unitField_->isFixed());
}

void UnitFieldController::markChanged() const
{
    if (calcController())
        calcController()->setChanged(true);
}

std::optional<std::string> UnitFieldController::fieldValue() const
{
    return unitField_ ? std::optional(unitField_->rawString()) : std::nullopt;
}

ValuePtr UnitFieldController::currentValue() const
{
    return unitField_ ? unitField_->currentValue() : nullptr;
}

const Units* UnitFieldController::currentUnits() const
{
    return unitField_ ? unitField_->currentUnits : nullptr;
}

std::vector<std::string> UnitFieldController::unitTitles() const
{
    if (!unitField_ || unitField_->isFixed() || !unitField_->unitType)
        return {};
    return unitField_->unitType->unitsLabels();
}

std::vector<std::string> UnitFieldController::unitIds() const
{
    if (!unitField_ || unitField_->isFixed() || !unitField_->unitType)
        return {};
    return unitField_->unitType->unitsIdsByLabel();
}

std::optional<std::string> UnitFieldController::selectedUnitsId() const
{
    if (!unitField_ || !unitField_->currentUnits)
        return std::nullopt;
    return unitField_->currentUnits->unitsId;
}

void UnitFieldController::changeUnitsPref(const std::string& unitsPref)
{
    if (unitField_)
        unitField_->changeUnitsPref(unitsPref);
}

QRectF UnitFieldController::activeRect() const
{
    return row_ ? QRectF(row_->valueField()->geometry().translated(row_->pos())) : QRectF();
}

QRectF UnitFieldController::activeUnitsRect() const
{
    return row_ ? QRectF(row_->unitsField()->geometry().translated(row_->pos())) : QRectF();
}

QWidget* UnitFieldController::startKeyView() const
{
    return row_ ? row_->valueField() : nullptr;
}

} // namespace fb
