/*
 * Installs a callback on the library that turns each state-file notice into a one-button alert on
 * the controller. A save failure and a kept-aside file each get their own message, both carrying
 * the notice's path. It then queues the library's keepUnreadableStateAside call on the controller.
 */
#include "ui/shell/StateFileAlerts.h"

#include "core/library/Library.h"
#include "ui/shell/CalcLibraryController.h"

namespace fb {

void showStateFileAlerts(CalcLibraryController* controller, Library* library)
{
    library->stateFileNotices = [controller](const Library::StateFileNotice& notice) {
        const QString path = QString::fromStdString(notice.path);
        // Any notice kind other than SaveFailed is shown as the kept-aside message.
        if (notice.kind == Library::StateFileNotice::SaveFailed)
            controller->showAlert("Error Saving States",
                                  QString("Fieldbook could not write %1. Your changes since the last save (tapes, "
                                          "favorites, values and settings) are not kept when Fieldbook closes; "
                                          "it tries again at your next change.")
                                      .arg(path),
                                  {{"OK", nullptr}}, 0);
        else
            controller->showAlert("Saved State Kept Aside",
                                  QString("Your saved state could not be read, so Fieldbook started with its "
                                          "defaults. The file was kept as %1.")
                                      .arg(path),
                                  {{"OK", nullptr}}, 0);
    };
    // Queued, the call runs on a later turn of the event loop, after the callback above is in
    // place, so a notice it raises reaches an alert. The library must still exist then.
    QMetaObject::invokeMethod(controller, [library] { library->keepUnreadableStateAside(); }, Qt::QueuedConnection);
}

} // namespace fb
