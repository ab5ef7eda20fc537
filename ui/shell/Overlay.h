// A full-size screen slid over the content area by the root controller:
// the chapter topic list, favourites, tapes, settings, the tour, a zoomed
// image, the calculator, the map. It closes itself through the root. Its
// window title names it in the title of the program's window while shown.
#pragma once

#include <QWidget>

#include <functional>
#include <memory>
#include <string>

namespace fb {

class CalcLibraryController;
class Library;

class Overlay : public QWidget {
    Q_OBJECT

public:
    Overlay(Library* library, CalcLibraryController* libraryController, QWidget* parent = nullptr);

    Library* library() const { return library_; }
    CalcLibraryController* libraryController() const { return libraryController_; }

    // What the screen dump calls this overlay ("topicList", "favorites", ...).
    virtual std::string overlayName() const = 0;

    // Slides this overlay out; it is dropped once the slide ends.
    void removeOverlay();

    // Called by the root as the overlay is taken away, whatever took it:
    // what the user had under way (a title being typed) is stored here.
    virtual void saveState() {}

private:
    Library* library_;
    CalcLibraryController* libraryController_;
};

// The overlays whose screens other parts of the program provide.
enum class OverlayKind { Tapes, Info, Tour, Zoom, Calculator, Map };

// Makes the overlay of one kind; the argument is the image of a zoom and
// empty for the others.
using OverlayFactory = std::function<std::unique_ptr<Overlay>(CalcLibraryController*, const std::string& argument)>;

} // namespace fb
