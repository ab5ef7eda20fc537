// What the clipboard panel asks of the screen that opened it. Every
// operation is optional: one a screen does not override does nothing.
#pragma once

#include <string>
#include <vector>

class QWidget;

namespace fb {

class CalcValue;

class PasteDelegate {
public:
    virtual ~PasteDelegate() = default;

    // The type names of the values the screen takes; empty for all.
    virtual std::vector<std::string> typesCanPaste() { return {}; }
    // The view the panel covers; without one the panel does not open.
    virtual QWidget* viewToPasteIn() { return nullptr; }
    virtual void copyToClipboard() {}
    virtual void pasteFromClipboard(const CalcValue&) {}
    // Close the panel.
    virtual void cancelPasteController() {}
};

} // namespace fb
