// Esc, Ctrl+C and Ctrl+V belong to a screen that edits with them while it
// has the focus, ahead of the window's shortcuts for the same keys.
#pragma once

class QEvent;

namespace fb {

// Accepts a shortcut-override event for one of those keys, so that the key
// comes to the screen as a key press; false for any other event.
bool claimEditingKey(QEvent* event);

} // namespace fb
