// The keypads that are a scrolling list of texts rather than keys: the
// units picker and the list keypad. A tap chooses a row, which stays
// selected; filling the list selects a row without choosing it, so a refill
// never writes back to the field.
#pragma once

#include "ui/base/TableView.h"
#include "ui/keypads/KeypadController.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace fb {

class PanelList;

class ChoiceListKeypad : public KeypadController, public TableDataSource {
public:
    ~ChoiceListKeypad() override;

    PanelList* listTable() const { return listTable_; }

    // Builds the list in the rectangle the first time and moves it there
    // after, so the keypad never shows two; then fills it afresh.
    void createButtonsInRect(const QRectF& rect) override;

    // Up and Down move the selection; Return chooses in the list keypad
    // and is left to the field in the units picker, where it closes the field.
    bool keyboardKey(const QKeyEvent& event) override;

    // Keyboard: moves the selection one row up (−1) or down (+1); the units
    // picker chooses the row it lands on at once, the list keypad waits for
    // Return. Answers whether the key was used.
    bool moveSelection(int step);
    // Return: chooses the selected row. Answers whether there was one.
    bool chooseSelection();

    int numberOfRows(TableView* table, int section) override;
    double heightForRow(TableView* table, IndexPath indexPath) override;
    TableCell* cellForRow(TableView* table, IndexPath indexPath) override;
    void didSelectRow(TableView* table, IndexPath indexPath) override;

protected:
    enum class Look { Units, List };
    ChoiceListKeypad(FieldEditor* fieldController, Look look);

    // Shows the texts with the given row selected and in the middle of the
    // list, or none selected.
    void showTexts(std::vector<std::string> texts, std::optional<std::size_t> selected);
    std::optional<std::size_t> selectedRow() const;

    // Fills the list from what the keypad or its field holds now.
    virtual void refill() = 0;
    // The user chose the row.
    virtual void rowChosen(std::size_t row) = 0;
    virtual bool choosesWhileMoving() const = 0;

private:
    Look look_;
    PanelList* listTable_ = nullptr;
    std::vector<std::string> texts_;
};

} // namespace fb
