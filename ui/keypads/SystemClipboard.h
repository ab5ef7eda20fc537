// The desktop's clipboard beside the library's own. A copy keeps the
// library's entry, exact and with its unit, and also puts the text the
// clipboard panel shows for it on the system clipboard, so that other
// programs can paste it.
//
// A paste takes whichever was copied last: text on the system clipboard
// that is not the text of the library's newest entry was copied in another
// program since (or before this program started) and is read as typed;
// otherwise the library's entry is pasted.
#pragma once

#include <QString>

#include <optional>

namespace fb {

class Library;

// Puts the text of the library's newest clipboard entry on the system
// clipboard; call it after each push.
void shareNewestClipboardEntry(Library& library);

// The first line of the system clipboard's text, trimmed, when another
// program put it there; none when it is empty or the library's own.
std::optional<QString> foreignClipboardText(Library& library);

} // namespace fb
