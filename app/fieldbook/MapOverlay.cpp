/*
 * Shows the map screen inside an overlay. registerMap gives the root controller a factory for the
 * Map kind, and every resize stretches the map controller over the overlay.
 */
#include "app/fieldbook/MapOverlay.h"

#include "ui/shell/CalcLibraryController.h"
#include "ui/tools/MapController.h"

namespace fb {

// The map's close callback calls removeOverlay, so closing the map takes this overlay away.
MapOverlay::MapOverlay(CalcLibraryController* libraryController)
    : Overlay(libraryController->library(), libraryController)
    , map_(new MapController(libraryController->library(), [this] { removeOverlay(); }, this))
{
    setWindowTitle("Map");
}

void MapOverlay::resizeEvent(QResizeEvent*)
{
    map_->setGeometry(rect());
}

void registerMap(CalcLibraryController& libraryController)
{
    libraryController.registerOverlay(OverlayKind::Map, [](CalcLibraryController* root, const std::string&) {
        return std::make_unique<MapOverlay>(root);
    });
}

} // namespace fb
