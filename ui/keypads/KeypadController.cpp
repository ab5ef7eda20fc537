/*
 * Holds the keypad's view and the field that keys send to. Two program-wide settings live in
 * file-level variables behind static accessors.
 */
#include "ui/keypads/KeypadController.h"

#include "ui/keypads/FieldEditor.h"

#include <QGuiApplication>
#include <QScreen>

namespace fb {
namespace {

// Stays at 0.5 until resetBorderWidth runs.
double borderWidth = 0.5;
double bodySize = 15;

} // namespace

KeypadController::KeypadController(FieldEditor* fieldController)
    : fieldController_(fieldController), view_(new QWidget)
{
}

KeypadController::~KeypadController()
{
    // The parent may have deleted the view already.
    delete view_.data();
}

void KeypadController::clear()
{
    if (fieldController_)
        fieldController_->clearValue();
}

void KeypadController::remove()
{
    if (view_) {
        view_->hide();
        view_->setParent(nullptr);
    }
}

void KeypadController::send(std::int64_t keyCode) const
{
    if (fieldController_)
        fieldController_->keyPressed(keyCode);
}

double KeypadController::defaultBorderWidth() { return borderWidth; }

void KeypadController::resetBorderWidth()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    // A scale of 1 gives 1.0 and a scale of 2 gives 0.5. With no primary screen the width is 1.0.
    borderWidth = !screen || screen->devicePixelRatio() <= 1.1 ? 1.0 : 0.5;
}

double KeypadController::bodyTextSize() { return bodySize; }
void KeypadController::setBodyTextSize(double size) { bodySize = size; }

} // namespace fb
