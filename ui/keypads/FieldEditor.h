// What a keypad may ask of the field it edits. Keypads sit below the topic
// screen, so they see the field controllers only through this protocol:
// they read the value, units, format and choices, and write through key
// codes and the value operations. Every operation is optional; the base
// answers "nothing" and does nothing.
#pragma once

#include "core/calc/Field.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace fb {

class Library;
class Units;

class FieldEditor {
public:
    virtual ~FieldEditor() = default;

    virtual Library* library() const = 0;
    virtual bool isActive() const { return false; }
    virtual void activate() {}
    virtual void deactivate() {}
    virtual void keyPressed(std::int64_t keyCode) {}
    // 0: no keypad.
    virtual int keypadType() const { return 0; }

    // What keypads read.
    virtual std::vector<std::string> values() { return {}; }
    virtual std::optional<std::string> fieldValue() const { return std::nullopt; }
    virtual ValuePtr currentValue() const { return nullptr; }
    virtual const Units* currentUnits() const { return nullptr; }
    virtual std::int64_t selectedValue() const { return 0; }
    virtual std::vector<std::string> unitTitles() const { return {}; }
    virtual std::vector<std::string> unitIds() const { return {}; }
    virtual std::optional<std::string> selectedUnitsId() const { return std::nullopt; }
    virtual std::optional<std::string> format() const { return std::nullopt; }

    // What keypads write.
    virtual void selectValue(std::int64_t index) {}
    virtual void changeDoubleValue(double number) {}
    virtual void changeValue(const std::string& text) {}
    virtual void changeCalcValue(const CalcValue& value) {}
    // What a keypad's clear writes when it has no blank of its own: 0, or
    // what the field takes for empty (a text code empties).
    virtual void clearValue() { changeDoubleValue(0); }
    virtual void selectUnitsId(const std::string& unitsId) {}
    virtual void changeUnitsPref(const std::string& unitsPref) {}
    virtual void changeFormat(const std::string& format) {}
    virtual void copyToClipboard() {}
    virtual void pasteFromClipboard(std::size_t index) {}
    // The unit family of the clipboard entries the field takes; none for a
    // field that takes no pastes.
    virtual std::optional<std::string> pasteUnitTypeId() const { return std::nullopt; }
    // Closes the field's clipboard panel.
    virtual void cancelClipboardController() {}

    // A keypad that can fill the screen (the map) asks through these.
    virtual bool expandToFullScreen() { return false; }
};

} // namespace fb
