// Sharing a file made for the user: a menu at the share button that saves
// a copy elsewhere, opens it in the system's viewer or attaches it to a new
// e-mail. The files stay in the temporary folder until the program quits,
// since the viewer and the mail program read them after the menu closes.
#pragma once

#include <QString>

class QMenu;
class QWidget;

namespace fb {

// The menu for the file, shown at the anchor; it belongs to parent and
// deletes itself once closed.
QMenu* showShareMenu(const QString& path, QWidget* anchor, QWidget* parent);
// The file is removed when the program quits.
void removeAtQuit(const QString& path);
// An alert over parent's window that the file could not be made or saved.
void showShareError(QWidget* parent, const QString& message);

} // namespace fb
