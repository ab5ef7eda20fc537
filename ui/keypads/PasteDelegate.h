// What the clipboard panel asks of the screen that opened it. Every
// operation is optional: one a screen does not override does nothing.
#pragma once

#include "core/base/PropertyTree.h"

#include <cstddef>
#include <optional>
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
    // Of the entries of those types, the ones the screen takes; type is the
    // entry's unit's entry type, none for an unknown unit.
    virtual bool takesClipboardEntry(const PlistDict& entry, const std::optional<std::string>& type) { return true; }
    // The view the panel covers; without one the panel does not open.
    virtual QWidget* viewToPasteIn() { return nullptr; }
    virtual void copyToClipboard() {}
    virtual void pasteFromClipboard(const CalcValue&) {}
    // The chosen entry, by its place in the clipboard and as a value; a
    // screen that pastes values takes the value.
    virtual void pasteClipboardEntry(std::size_t clipboardIndex, const CalcValue& value) { pasteFromClipboard(value); }
    // Close the panel.
    virtual void cancelPasteController() {}
};

} // namespace fb
