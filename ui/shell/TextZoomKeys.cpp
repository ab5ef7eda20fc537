/*
 * Each shortcut works out a new zoom from the library's stored value, clamps it to the library's
 * limits, and only when it differs writes it back, passes it to the services and saves the states.
 * addTextZoomKeys first passes the stored value on, so the window opens at it.
 */
#include "ui/shell/TextZoomKeys.h"

#include "core/library/Library.h"
#include "ui/base/ScreenServices.h"

#include <QKeySequence>
#include <QShortcut>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace fb {
namespace {

void addKey(QWidget* window, const QKeySequence& keys, Library* library, ScreenServices* services, int steps)
{
    auto* shortcut = new QShortcut(keys, window);
    shortcut->setContext(Qt::WindowShortcut);
    QObject::connect(shortcut, &QShortcut::activated, window, [library, services, steps] {
        // Whole tenths, so that repeated steps never drift off the grid.
        const double tenths = steps == 0 ? 10 : std::round(library->textZoom * 10) + steps;
        const double zoom = std::clamp(tenths / 10, Library::minTextZoom, Library::maxTextZoom);
        // At a limit the clamp gives back the stored value, so nothing is saved.
        if (zoom == library->textZoom)
            return;
        library->textZoom = zoom;
        services->setTextZoom(zoom);
        library->saveStates();
    });
}

} // namespace

void addTextZoomKeys(QWidget* window, Library* library, ScreenServices* services)
{
    services->setTextZoom(library->textZoom);
    // Equal and Plus both step up, so either key zooms in.
    addKey(window, QKeySequence(Qt::CTRL | Qt::Key_Equal), library, services, 1);
    addKey(window, QKeySequence(Qt::CTRL | Qt::Key_Plus), library, services, 1);
    addKey(window, QKeySequence(Qt::CTRL | Qt::Key_Minus), library, services, -1);
    addKey(window, QKeySequence(Qt::CTRL | Qt::Key_0), library, services, 0);
}

} // namespace fb
