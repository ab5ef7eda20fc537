// The application delegate: the platform services the engine reads through,
// the window and the root controller in it.
#pragma once

#include "core/base/Clock.h"
#include "core/base/Environment.h"
#include "platform/icu/IcuCalendarService.h"
#include "platform/icu/IcuDateFormatter.h"
#include "platform/plist/LibplistIO.h"

#include <QSize>

#include <memory>
#include <optional>
#include <string>

class QWidget;

namespace fb {

class CalcLibraryController;

class BrindleAppDelegate {
public:
    BrindleAppDelegate(const std::string& resourceDir, const std::string& documentsDir);
    ~BrindleAppDelegate();

    // Makes the window with the root controller in it; start-up runs there.
    // Without a size the window takes the frame the user left it in, and
    // keeps the one it has when quitting; a given size is a one-off.
    void finishedLaunching(std::optional<QSize> size);
    // Quitting: the shown topic's values and the whole user state are
    // written, whatever is still waiting to be saved.
    void applicationWillTerminate();
    QWidget* window() const { return window_.get(); }
    CalcLibraryController* libraryController() const { return libraryController_; }

private:
    LibplistIO plist_;
    SystemClock clock_;
    IcuCalendarService calendar_;
    IcuDateFormatter dateFormatter_;
    Environment env_;
    std::unique_ptr<QWidget> window_;
    CalcLibraryController* libraryController_ = nullptr; // owned by the window
    bool remembersFrame_ = false;
};

} // namespace fb
