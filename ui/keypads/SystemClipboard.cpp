/*
 * Links the library's clipboard to the system clipboard by comparing texts. The newest library
 * entry is rendered as trimmed text; sharing copies that text out, and system text counts as
 * foreign only when its first line differs from it.
 */
#include "ui/keypads/SystemClipboard.h"

#include "core/library/Library.h"
#include "ui/keypads/ClipboardEntryText.h"

#include <QClipboard>
#include <QGuiApplication>

namespace fb {
namespace {

std::optional<QString> newestEntryText(Library& library)
{
    if (!library.clipboard || library.clipboard->size() == 0)
        return std::nullopt;
    const DictRef entry = library.clipboard->dictAt(0);
    if (!entry)
        return std::nullopt;
    return QString::fromStdString(clipboardEntryText(*entry, library).text).trimmed();
}

} // namespace

void shareNewestClipboardEntry(Library& library)
{
    if (const auto text = newestEntryText(library))
        QGuiApplication::clipboard()->setText(*text);
}

std::optional<QString> foreignClipboardText(Library& library)
{
    const QString text = QGuiApplication::clipboard()->text().section('\n', 0, 0).trimmed();
    // Comparing with nullopt is unequal for any non-empty text, so when the library clipboard is
    // empty every system text counts as foreign.
    if (text.isEmpty() || text == newestEntryText(library))
        return std::nullopt;
    return text;
}

} // namespace fb
