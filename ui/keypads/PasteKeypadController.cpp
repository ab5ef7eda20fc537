/*
 * Fits the clipboard panel to a field: showClipboardAt moves the keypad view over the given view
 * and builds a panel with this object as delegate, and each request from the panel goes to the
 * field controller, which then closes the panel. The static helpers decide which clipboard entries
 * a field takes, by unit type id or as dates.
 */
#include "ui/keypads/PasteKeypadController.h"

#include "core/library/Library.h"
#include "core/library/Units.h"
#include "ui/keypads/ClipboardEntryText.h"
#include "ui/keypads/FieldEditor.h"
#include "ui/keypads/PanelMetrics.h"
#include "ui/keypads/PasteController.h"

namespace fb {
namespace {

bool isDateEntry(const std::string& entry)
{
    return entry == "date" || entry == "dateTime" || entry == "time";
}

} // namespace

PasteKeypadController::PasteKeypadController(FieldEditor* fieldController)
    : KeypadController(fieldController)
{
}

PasteKeypadController::~PasteKeypadController()
{
    // The field closes the panel from inside the panel's own key or list
    // event: the panel goes when that event is done, and reaches nothing
    // in between.
    if (panel_) {
        panel_->delegate = nullptr;
        panel_->hide();
        // Unparented, so the panel lives on apart from the cover widget it sat in until the
        // deferred deletion runs.
        panel_->setParent(nullptr);
        panel_->deleteLater();
    }
}

void PasteKeypadController::showClipboardAt(QPointF point, QWidget* view)
{
    // A missing view or a panel still alive ends the call, so a second call builds no second
    // panel.
    if (!view || panel_)
        return;
    coveredView_ = view;
    QWidget* cover = keypadView();
    cover->setParent(view);
    cover->setGeometry(view->rect());
    panel_ = new PasteController(PanelMetrics::current(), cover);
    panel_->delegate = this;
    panel_->library = fieldController() ? fieldController()->library() : nullptr;
    // Loaded before the keys are laid out, so the panel's own showClipboardAt skips its reload and
    // knows whether to offer Paste.
    panel_->loadClipboard();
    panel_->showClipboardAt(point);
    panel_->show();
    cover->show();
    cover->raise();
}

bool PasteKeypadController::fieldTakes(const FieldEditor& field, const PlistDict& entry,
                                      const std::optional<std::string>& type)
{
    const std::optional<std::string> family = field.pasteUnitTypeId();
    // A field without a paste unit type takes nothing, dates included.
    if (!family)
        return false;
    if (entry.stringOr("unitTypeId", "") == *family)
        return true;
    // A date reads as seconds; only a date field can make sense of them.
    const Units* units = field.currentUnits();
    // The field's units entry and the entry's type must each be date, dateTime or time, though not
    // necessarily the same one.
    return units && isDateEntry(units->entry) && type && isDateEntry(*type);
}

std::optional<std::size_t> PasteKeypadController::newestEntryFor(const FieldEditor& field)
{
    Library* library = field.library();
    if (!library || !library->clipboard)
        return std::nullopt;
    // Scans from index 0 and returns the first entry the field takes.
    for (std::size_t index = 0; index < library->clipboard->size(); ++index) {
        const DictRef entry = library->clipboard->dictAt(index);
        if (entry && fieldTakes(field, *entry, clipboardEntryText(*entry, *library).type))
            return index;
    }
    return std::nullopt;
}

bool PasteKeypadController::takesClipboardEntry(const PlistDict& entry, const std::optional<std::string>& type)
{
    const FieldEditor* field = fieldController();
    return field && fieldTakes(*field, entry, type);
}

void PasteKeypadController::copyToClipboard()
{
    FieldEditor* field = fieldController();
    if (!field)
        return;
    field->copyToClipboard();
    field->cancelClipboardController();
}

void PasteKeypadController::pasteClipboardEntry(std::size_t clipboardIndex, const CalcValue&)
{
    FieldEditor* field = fieldController();
    if (!field)
        return;
    // Pasting goes by clipboard index; the value the panel built is not used.
    field->pasteFromClipboard(clipboardIndex);
    field->cancelClipboardController();
}

void PasteKeypadController::cancelPasteController()
{
    if (FieldEditor* field = fieldController())
        field->cancelClipboardController();
}

} // namespace fb
