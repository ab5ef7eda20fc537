/*
 * Claims Esc, Ctrl+C and Ctrl+V at the shortcut-override stage, so the focused screen receives
 * them as key presses instead of the window's shortcuts.
 */
#include "ui/base/EditingKeys.h"

#include <QKeyEvent>

namespace fb {

bool claimEditingKey(QEvent* event)
{
    if (event->type() != QEvent::ShortcutOverride)
        return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    const bool control = key->modifiers() & Qt::ControlModifier;
    if (key->key() != Qt::Key_Escape && !(control && (key->key() == Qt::Key_C || key->key() == Qt::Key_V)))
        return false;
    event->accept();
    return true;
}

} // namespace fb
