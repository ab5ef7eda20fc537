/*
 * Drives one unit-valued field's row: loadRow builds a ValueRow for the UnitField and fills it
 * through formatAndDisplay, and each layout pass calls update, which lays the row out inactive or,
 * while activeValue_ is set, through layoutActive, which makes the keypads when missing and puts
 * their views into the row. A tap does not flip the state here; it asks the calc area to activate
 * or deactivate the field. clear nulls the row and field pointers, after which the accessors
 * answer nullptr, nullopt or empty lists.
 */
#include "ui/topic/UnitFieldController.h"

#include "core/calc/UnitField.h"
#include "core/library/Library.h"
#include "core/library/Units.h"
#include "ui/topic/CalcViewController.h"
#include "ui/topic/FieldRects.h"
#include "ui/base/FittingLabel.h"
#include "ui/keypads/KeypadController.h"
#include "ui/keypads/SystemClipboard.h"

#include <QLabel>
#include <QScrollArea>

namespace fb {

// unitField_ is kept even for a hidden field, so fieldId, fieldValue and isHidden still answer
// while row_ stays null and update returns y unchanged.
float UnitFieldController::loadRow(UnitField* field, const ValueRowStyle& style, float y)
{
    unitField_ = field;
    showSeparatorLine(true);
    if (field->hidden)
        return y;
    auto row = std::make_unique<ValueRow>(field->fieldId, style);
    row_ = row.get();
    row_->setLabel(field->fieldLabel());
    // The text must be in the row before measuring, because inactiveRects sizes the rectangles
    // from the label and value the row already shows.
    formatAndDisplay();
    const FieldRects rects = row_->inactiveRects(areaWidth());
    row_->layoutInactive(rects, y);
    // The unique_ptr moves into setView; row_ stays a plain pointer to the same row until clear
    // nulls it.
    setView(std::move(row));
    return float(y + rects.fieldControl.height());
}

float UnitFieldController::update(float y)
{
    if (!row_)
        return y;
    showSeparator(row_->separator());
    if (activeValue_)
        return layoutActive(y);
    // An inactive pass drops the keypads, so the next activation makes them again in layoutActive.
    dropKeypads();
    const FieldRects rects = row_->inactiveRects(areaWidth());
    row_->layoutInactive(rects, y);
    return float(y + rects.fieldControl.height());
}

float UnitFieldController::layoutActive(float y)
{
    // With no calc controller the height limit passed on is 0.
    const double maxHeight = calcController() ? calcController()->calcArea()->height() : 0;
    const FieldRects r = activeControlRectsWithWidth(areaWidth(), maxHeight);
    const QRectF keypadRect = usesShortKeypad() ? r.shortKeypad : r.keypad;
    // The units picker appears only when the units may change and the full keypad is used; the
    // short form has no picker and its keypad takes r.shortKeypad instead.
    if (!unitField_->isFixed() && !usesShortKeypad()) {
        if (!unitsKeypad())
            loadUnitsKeypad();
        placeKeypad(unitsKeypad(), r.unitsKeypad);
    }
    if (!currentKeypad())
        loadKeypad();
    placeKeypad(currentKeypad(), keypadRect);
    // The row grows by the keypad height, so the y returned already lies below the keypad.
    row_->layoutActive(r, y, keypadRect.height(), showsClearButton());
    return float(y + row_->height());
}

void UnitFieldController::placeKeypad(KeypadController* keypad, const QRectF& rect) const
{
    if (!keypad)
        return;
    QWidget* view = keypad->keypadView();
    // The rects are in row coordinates, so the view must be the row's child; it is reparented only
    // when it is not already.
    if (view->parentWidget() != row_)
        view->setParent(row_);
    view->setGeometry(pixelRect(rect));
    view->show();
    view->raise();
    // The keys are laid out over the view's own pixel-rounded size, read after setGeometry.
    keypad->createButtonsInRect(QRectF(0, 0, view->width(), view->height()));
}

bool UnitFieldController::handleTap(const QPoint& globalPos)
{
    if (!row_ || !rowContains(globalPos))
        return false;
    // An inactive row's button stops 50 points short of the area's sides,
    // which stay the page-turn zones; only the label, which starts inside
    // the left zone, still opens the field from there.
    CalcViewController* area = calcController();
    // With no area x is 0, which falls in the left zone, so the area's width is never read on that
    // path. With an area 400 wide, inactive taps at x 30 or 380 are refused unless on the label,
    // while x 200 activates.
    const int x = area ? area->mapFromGlobal(globalPos).x() : 0;
    const QWidget* label = row_->labelField();
    const bool onLabel = label && label->isVisible() && label->rect().contains(label->mapFromGlobal(globalPos));
    if (!activeValue_ && !onLabel && (x < 50 || x > area->width() - 50))
        return false;
    activateField();
    return true;
}

void UnitFieldController::activateField()
{
    CalcViewController* area = calcController();
    if (!area)
        return;
    if (activeValue_)
        area->requestDeactivate(this);
    else
        area->requestActivate(this);
}

bool UnitFieldController::shouldReceiveTouch(const QPoint& globalPos) const
{
    // An inactive row claims no touches, so the area's gestures work over it.
    if (!activeValue_)
        return false;
    // Either keypad may be null: there is no units keypad for fixed units or the short keypad.
    for (const KeypadController* keypad : {currentKeypad(), unitsKeypad()}) {
        const QWidget* view = keypad ? keypad->keypadView() : nullptr;
        if (view && view->isVisible() && view->rect().contains(view->mapFromGlobal(globalPos)))
            return true;
    }
    return false;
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
    // When fieldValueText answers nothing, the row keeps the value it showed.
    if (auto text = fieldValueText(*unitField_, moneyStyle()))
        row_->setValue(*text);
    // Years, months and days name their own units ("1y 2m 17d"): a label
    // after them would only repeat the layout.
    row_->setUnits(unitField_->entryType() == TypeName::durationYMD ? std::string() : unitField_->unitsLabel());
    // Units are tappable exactly when unitTitles and unitIds can answer a non-empty list.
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

bool UnitFieldController::handleLongPress(const QPoint& globalPos)
{
    // Works on active and inactive rows alike; only hidden fields refuse.
    if (isHidden() || !rowContains(globalPos))
        return false;
    showClipboardControllerAt(globalPos);
    return true;
}

void UnitFieldController::copyToClipboard()
{
    Library* lib = library();
    if (!unitField_ || !lib)
        return;
    // The field's state is saved into a fresh dictionary, which is pushed as the library's newest
    // clipboard entry before that entry is shared.
    DictRef entry = PlistDict::make();
    unitField_->saveState(*entry);
    lib->pushClipboard(entry);
    shareNewestClipboardEntry(*lib);
}

QRectF UnitFieldController::activeRect() const
{
    // The value label's geometry is relative to the row; shifting it by the row's position gives
    // the rect in the row's parent. An empty rect when there is no row.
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
