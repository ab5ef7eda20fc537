// The map screen as the root controller's overlay: the screen fills it, and
// "Close" slides it away.
#pragma once

#include "ui/shell/Overlay.h"

namespace fb {

class MapController;

class MapOverlay : public Overlay {
    Q_OBJECT

public:
    explicit MapOverlay(CalcLibraryController* libraryController);

    std::string overlayName() const override { return "map"; }
    MapController* mapController() const { return map_; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    MapController* map_;
};

// Lets the root controller show the map (showMap).
void registerMap(CalcLibraryController& libraryController);

} // namespace fb
