// The calculator tape as the root controller's overlay.
#pragma once

namespace fb {

class CalcLibraryController;

// Lets the root controller show the tape list (showTape) and enables the
// navigation panel's tape button.
void registerTapes(CalcLibraryController& libraryController);

} // namespace fb
