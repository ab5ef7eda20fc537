#include "ui/keypads/KeypadController.h"

#include <QGuiApplication>
#include <QScreen>

namespace fb {
namespace {

double borderWidth = 0.5;
double bodySize = 15;

} // namespace

double KeypadController::defaultBorderWidth() { return borderWidth; }

void KeypadController::resetBorderWidth()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    borderWidth = !screen || screen->devicePixelRatio() <= 1.1 ? 1.0 : 0.5;
}

double KeypadController::bodyTextSize() { return bodySize; }
void KeypadController::setBodyTextSize(double size) { bodySize = size; }

} // namespace fb
