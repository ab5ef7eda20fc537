#include "ui/tools/ClipboardPanel.h"

namespace fb {

PasteController* openClipboardPanel(QWidget* view, PasteDelegate* delegate, Library* library, QPointF point)
{
    auto* panel = new PasteController(PanelMetrics::current(), view);
    panel->delegate = delegate;
    panel->library = library;
    panel->show();
    panel->raise();
    panel->showClipboardAt(point);
    return panel;
}

void closeClipboardPanel(QPointer<PasteController>& panel, QWidget* view)
{
    if (!panel)
        return;
    // The panel may be the sender of the event being handled.
    panel->hide();
    panel->deleteLater();
    panel = nullptr;
    view->setFocus();
}

} // namespace fb
