/*
 * Drives the row of one calc field. Loading keeps the field and styles the row, each layout pass
 * refreshes the field and reformats it before the base class places the row, and a tap either
 * activates the field or, on a fixed value that is not numeric, turns the page when it lands near
 * an edge.
 */
#include "ui/topic/CalcFieldController.h"

#include "core/calc/CalcField.h"
#include "ui/topic/CalcViewController.h"

namespace fb {

float CalcFieldController::loadCalcField(CalcField* field, float y)
{
    field_ = field;
    setComputedField(field);
    ValueRowStyle style;
    // Only a value that is not fixed lets its units be tapped to change them.
    style.tappableUnits = !field->isFixed();
    style.valueMinimumScale = 0.7;
    return loadRow(field, style, y);
}

float CalcFieldController::update(float y)
{
    if (field_) {
        // The value is recomputed and redisplayed before the base class lays the row out and
        // returns the y where the next row starts.
        field_->refresh();
        formatAndDisplay();
    }
    return UnitFieldController::update(y);
}

int CalcFieldController::keypadType() const
{
    // A zero here means there is no keypad, and CalcViewController::activateNextField skips zero
    // rows, so a hidden calc field is never stepped into.
    return field_ && !field_->hidden ? 6 : 0;
}

void CalcFieldController::reset()
{
    if (!field_)
        return;
    field_->reset();
    formatAndDisplay();
    // The row is laid out again at its current y so that it shows the value after the reset; this
    // is skipped while no row exists.
    if (row_)
        update(float(row_->y()));
}

bool CalcFieldController::usesShortKeypad() const
{
    return field_ && field_->isFixed();
}

bool CalcFieldController::handleTap(const QPoint& globalPos)
{
    if (!field_ || !rowContains(globalPos))
        return false;
    if (field_->isFixed() && field_->entryType() != "numeric") {
        CalcViewController* area = calcController();
        const int x = area->mapFromGlobal(globalPos).x();
        // This uses the same 50 point edge as the area's own taps; for example, in an area 400
        // wide, x = 370 is past 350 and turns to the next topic.
        if (x < 50)
            area->prevTopic();
        else if (x > area->width() - 50)
            area->nextTopic();
        return true;
    }
    activateField();
    return true;
}

} // namespace fb
