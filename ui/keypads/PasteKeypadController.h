// The clipboard panel of a field row: "Copy", and for a field that takes
// pastes "Paste" with the clipboard entries it can take. It is the tools'
// panel driven through the field: copying, pasting an entry by its place in
// the clipboard, and closing go to the field controller.
#pragma once

#include "ui/keypads/KeypadController.h"
#include "ui/keypads/PasteController.h"
#include "ui/keypads/PasteDelegate.h"

#include <QPointF>
#include <QPointer>

namespace fb {

class PasteKeypadController : public KeypadController, private PasteDelegate {
public:
    explicit PasteKeypadController(FieldEditor* fieldController);
    ~PasteKeypadController() override;

    // Opens the panel at a point of the view, covering all of the view (the
    // calculator area's column, scrolled or not). The entries are read now.
    void showClipboardAt(QPointF point, QWidget* view);

    PasteController* panel() const { return panel_; }

    // Whether the field can take a clipboard entry of this value type: one
    // of its own unit family, or a date for a date field.
    static bool fieldTakes(const FieldEditor& field, const PlistDict& entry, const std::optional<std::string>& type);
    // The place in the clipboard of the newest entry the field takes.
    static std::optional<std::size_t> newestEntryFor(const FieldEditor& field);

private:
    QWidget* viewToPasteIn() override { return coveredView_; }
    bool takesClipboardEntry(const PlistDict& entry, const std::optional<std::string>& type) override;
    void copyToClipboard() override;
    void pasteClipboardEntry(std::size_t clipboardIndex, const CalcValue& value) override;
    void cancelPasteController() override;

    QPointer<QWidget> coveredView_;
    QPointer<PasteController> panel_;
};

} // namespace fb
