// A field as the list panels see it: what they read is set by the test,
// what they write is recorded. It can drop its keypad when told to choose,
// as a real field that closes on a choice does.
#pragma once

#include "core/library/Units.h"
#include "ui/keypads/FieldEditor.h"

#include <functional>
#include <memory>

namespace fb::test {

struct FakeField : FieldEditor {
    Library* lib = nullptr;
    std::vector<std::string> entries;
    std::int64_t selected = -1;
    std::vector<std::string> titles, ids;
    std::optional<std::string> unitsId;
    std::optional<std::string> pasteFamily;
    std::optional<Units> units;

    std::vector<std::int64_t> chosenValues;
    std::vector<std::string> chosenUnits;
    std::vector<std::size_t> pasted;
    int copies = 0;
    int cancels = 0;
    // Runs after each recorded choice, and when the clipboard panel closes.
    std::function<void()> onChoice;
    std::function<void()> onCancel;

    Library* library() const override { return lib; }
    std::vector<std::string> values() override { return entries; }
    std::int64_t selectedValue() const override { return selected; }
    std::vector<std::string> unitTitles() const override { return titles; }
    std::vector<std::string> unitIds() const override { return ids; }
    std::optional<std::string> selectedUnitsId() const override { return unitsId; }
    const Units* currentUnits() const override { return units ? &*units : nullptr; }
    std::optional<std::string> pasteUnitTypeId() const override { return pasteFamily; }

    void selectValue(std::int64_t index) override
    {
        chosenValues.push_back(index);
        if (onChoice)
            onChoice();
    }
    void selectUnitsId(const std::string& id) override
    {
        chosenUnits.push_back(id);
        if (onChoice)
            onChoice();
    }
    void copyToClipboard() override { ++copies; }
    void cancelClipboardController() override
    {
        ++cancels;
        if (onCancel)
            onCancel();
    }
    void pasteFromClipboard(std::size_t index) override
    {
        pasted.push_back(index);
        if (onChoice)
            onChoice();
    }
};

} // namespace fb::test
