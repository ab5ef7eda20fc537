// The first row of the tape list: the tape's name and when it last changed,
// a "Tapes" button that turns to the list of all tapes, and a one-line field
// that takes the label's place while the name is being edited.
#pragma once

#include "ui/base/TableView.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace fb {

class Tape;
class TapeListController;

class TapeTitleCell : public TableCell {
    Q_OBJECT

public:
    static constexpr const char* kIdentifier = "TapeTitleCellIdentifier";
    static constexpr int kHeight = 46;

    TapeTitleCell();

    TapeListController* tapeController() const { return tapeController_; }
    QLabel* titleLabel() const { return titleLabel_; }
    QLabel* dateLabel() const { return dateLabel_; }
    QPushButton* tapesButton() const { return tapesButton_; }
    QLineEdit* titleField() const { return titleField_; }
    QWidget* separator() const { return separator_; }

    void displayTape(const Tape& tape, TapeListController* tapeController);
    // The field takes the label's text and its place, and back.
    void beginEditing();
    void endEditing();

protected:
    void layoutSubviews() override;

private:
    void createViews();

    TapeListController* tapeController_ = nullptr;
    QLabel* titleLabel_ = nullptr;
    QLabel* dateLabel_ = nullptr;
    QPushButton* tapesButton_ = nullptr;
    QLineEdit* titleField_ = nullptr;
    QWidget* separator_ = nullptr;
};

} // namespace fb
