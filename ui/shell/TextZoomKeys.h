// Ctrl+= (or Ctrl++), Ctrl+- and Ctrl+0: the user's text size, in tenths of
// the desktop's, kept in the state file. Every screen follows through the
// services' text-size notice.
#pragma once

class QWidget;

namespace fb {

class Library;
class ScreenServices;

// Applies the stored zoom and adds the keys to the window.
void addTextZoomKeys(QWidget* window, Library* library, ScreenServices* services);

} // namespace fb
