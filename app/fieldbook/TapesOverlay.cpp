/*
 * Registers the Tapes overlay's factory, which builds a tape list controller and loads its tape
 * before handing it to the root controller.
 */
#include "app/fieldbook/TapesOverlay.h"

#include "ui/shell/CalcLibraryController.h"
#include "ui/shell/TapeListController.h"

namespace fb {

void registerTapes(CalcLibraryController& libraryController)
{
    libraryController.registerOverlay(OverlayKind::Tapes, [](CalcLibraryController* root, const std::string&) {
        auto tapes = std::make_unique<TapeListController>(root);
        tapes->loadTape();
        return tapes;
    });
}

} // namespace fb
