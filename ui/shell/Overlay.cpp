/*
 * Keeps the library and root controller each overlay uses, and passes closing on to the root
 * controller.
 */
#include "ui/shell/Overlay.h"

#include "ui/shell/CalcLibraryController.h"

namespace fb {

Overlay::Overlay(Library* library, CalcLibraryController* libraryController, QWidget* parent)
    : QWidget(parent)
    , library_(library)
    , libraryController_(libraryController)
{
    setAutoFillBackground(true);
}

void Overlay::removeOverlay()
{
    libraryController_->removeOverlay();
}

} // namespace fb
