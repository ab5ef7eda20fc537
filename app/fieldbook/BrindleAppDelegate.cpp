/*
 * Builds the application's environment from services the delegate owns, creates the window with
 * the library controller and its overlays, and saves state at quit. env_ holds pointers to plist_,
 * clock_, calendar_ and dateFormatter_, so it is valid only while the delegate lives.
 * applicationWillTerminate does nothing until finishedLaunching has made the controller.
 */
#include "app/fieldbook/BrindleAppDelegate.h"

#include "app/fieldbook/CalculatorOverlay.h"
#include "app/fieldbook/MapOverlay.h"
#include "app/fieldbook/TapesOverlay.h"
#include "app/fieldbook/WindowFrame.h"
#include "core/calc/Topic.h"
#include "core/library/Library.h"
#include "platform/qt/StandardPaths.h"
#include "ui/shell/CalcLibraryController.h"
#include "ui/shell/InfoController.h"
#include "ui/shell/TutorialViewController.h"
#include "ui/shell/ZoomController.h"
#include "ui/topic/CalcController.h"
#include "ui/topic/CalcViewController.h"

#include <QVBoxLayout>
#include <QWidget>

namespace fb {

BrindleAppDelegate::BrindleAppDelegate(const std::string& resourceDir, const std::string& documentsDir)
{
    env_.resourceDir = resourceDir;
    env_.documentsDir = documentsDir;
    env_.temporaryDir = temporaryFolder();
    env_.buildVersion = FIELDBOOK_BUILD_VERSION;
    env_.plist = &plist_;
    env_.clock = &clock_;
    env_.calendar = &calendar_;
    env_.dateFormatter = &dateFormatter_;
}

// Defined here, where QWidget is complete, so that unique_ptr can delete the window; deleting it
// also deletes the controller it parents.
BrindleAppDelegate::~BrindleAppDelegate() = default;

void BrindleAppDelegate::finishedLaunching(std::optional<QSize> size)
{
    window_ = std::make_unique<QWidget>();
    window_->setWindowTitle("Fieldbook");
    auto* layout = new QVBoxLayout(window_.get());
    layout->setContentsMargins(0, 0, 0, 0);
    // The window becomes the controller's parent, so the controller is deleted with the window.
    libraryController_ = new CalcLibraryController(env_, window_.get());
    registerCalculator(*libraryController_);
    registerMap(*libraryController_);
    registerInfo(*libraryController_, FIELDBOOK_SHORT_VERSION);
    registerTour(*libraryController_);
    registerZoom(*libraryController_);
    registerTapes(*libraryController_);
    layout->addWidget(libraryController_);
    // Only a window opened without a given size stores its frame when quitting.
    remembersFrame_ = !size;
    if (size)
        window_->resize(*size);
    else
        restoreWindowFrame(*window_, *libraryController_->library()->libraryState);
    window_->show();
}

void BrindleAppDelegate::applicationWillTerminate()
{
    if (!libraryController_)
        return;
    // The shown topic and the overlay are saved first and the frame is stored into libraryState,
    // so saveStates runs last, after all of them.
    const CalcViewController* area = libraryController_->calcController()->calc();
    if (Topic* topic = area ? area->topic() : nullptr)
        topic->saveState();
    if (Overlay* overlay = libraryController_->overlayController())
        overlay->saveState();
    if (remembersFrame_)
        storeWindowFrame(*window_, *libraryController_->library()->libraryState);
    libraryController_->library()->saveStates();
}

} // namespace fb
