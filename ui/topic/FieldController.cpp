/*
 * Holds one row's widget, its keypad, its units picker and its clipboard panel, and ties them to
 * the area's column through CalcViewController. Keypads are made by makeKeypad with this
 * controller as their editor. A keypad that is replaced or dropped is detached first. Both clear
 * and the destructor close the clipboard panel before the keypads go, so a paste never reaches a
 * row that is gone. The view is parented into the area's column when it is set and released on
 * clear.
 */
#include "ui/topic/FieldController.h"

#include "ui/keypads/KeypadController.h"
#include "ui/keypads/KeypadRegistry.h"
#include "ui/keypads/PasteKeypadController.h"
#include "ui/topic/CalcViewController.h"

#include <QWidget>

namespace fb {

FieldController::FieldController(CalcViewController* calcController)
    : calcController_(calcController)
{
}

FieldController::~FieldController()
{
    cancelClipboardController();
    dropKeypads();
}

Library* FieldController::library() const
{
    return calcController_ ? calcController_->library() : nullptr;
}

void FieldController::clear()
{
    // A paste must never reach a row that is gone.
    cancelClipboardController();
    dropKeypads();
    view_.reset();
    calcController_ = nullptr;
}

bool FieldController::rowContains(const QPoint& globalPos) const
{
    return view_ && view_->isVisible() && view_->rect().contains(view_->mapFromGlobal(globalPos));
}

void FieldController::loadKeypad()
{
    // The flag is raised around makeKeypad, so what the new keypad reports meanwhile starts no
    // layout. A type without a keypad leaves the old keypad in place.
    buildingKeypad_ = true;
    auto keypad = makeKeypad(keypadType(), this);
    buildingKeypad_ = false;
    if (keypad) {
        if (currentKeypad_)
            currentKeypad_->detach();
        currentKeypad_ = std::move(keypad);
    }
}

void FieldController::loadUnitsKeypad()
{
    // The picker starts with the field's units and its current unit.
    if (auto keypad = makeKeypad(5, this)) {
        if (unitsKeypad_)
            unitsKeypad_->detach();
        unitsKeypad_ = std::move(keypad);
    }
}

void FieldController::showClipboardControllerAt(const QPoint& globalPos)
{
    QWidget* column = calcController_ ? calcController_->column() : nullptr;
    // Only one panel is open at a time, and only while an area with a column exists. The screen
    // point is converted into the column's coordinates.
    if (clipboardController_ || !column)
        return;
    clipboardController_ = std::make_unique<PasteKeypadController>(this);
    clipboardController_->showClipboardAt(column->mapFromGlobal(globalPos), column);
}

void FieldController::cancelClipboardController()
{
    if (!clipboardController_)
        return;
    clipboardController_->detach();
    clipboardController_.reset();
}

std::unique_ptr<KeypadController> FieldController::takeKeypad()
{
    return std::move(currentKeypad_);
}

void FieldController::dropKeypads()
{
    // Both pickers go the same way: detached, removed from the row, then released. Absent ones are
    // skipped.
    for (auto* keypad : {&currentKeypad_, &unitsKeypad_}) {
        if (!*keypad)
            continue;
        (*keypad)->detach();
        (*keypad)->remove();
        keypad->reset();
    }
}

void FieldController::setView(std::unique_ptr<QWidget> view)
{
    view_ = std::move(view);
    // calcController_ is dereferenced without a check, so a view can be set only while the
    // controller still has its area.
    view_->setParent(calcController_->column());
    view_->show();
}

double FieldController::areaWidth() const
{
    return calcController_ ? calcController_->columnWidth() : 0;
}

void FieldController::showSeparator(QWidget* separator) const
{
    separator->setVisible(showSeparator_);
}

// Each value is rounded to the nearest pixel, with width and height at least 1, so a 0.5-point
// separator still gets one pixel.
QRect pixelRect(const QRectF& rect)
{
    // Hairlines thinner than a pixel still show as one.
    return {int(std::lround(rect.x())), int(std::lround(rect.y())), std::max(1, int(std::lround(rect.width()))),
            std::max(1, int(std::lround(rect.height())))};
}

} // namespace fb
