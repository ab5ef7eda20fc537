// What became of the state file, told in an alert over the window: once when
// its writes start failing (the changes since the last good write are then
// only in memory), and once where an unreadable one found at start-up was
// kept.
#pragma once

namespace fb {

class CalcLibraryController;
class Library;

// Sets an unreadable state file aside at once, so that the user hears where
// it went while the window is up rather than at some later save.
void showStateFileAlerts(CalcLibraryController* controller, Library* library);

} // namespace fb
