// The one-label row of the small pop-up lists: the units picker, the list
// keypad, the clipboard panels and the settings list. It paints its own
// selection.
#pragma once

#include "ui/base/TableView.h"

#include <string>

namespace fb {

class FittingLabel;

class ListFieldCell : public TableCell {
    Q_OBJECT

public:
    // spacing: the field rows' spacing metric, which insets the label.
    ListFieldCell(const QString& reuseIdentifier, double spacing, QWidget* parent = nullptr);

    FittingLabel* titleLabel() const { return titleLabel_; }

    // Exactly one of these, once, on a new cell: a reused cell keeps its label.
    void addUnitsLabel(const QFont& unitsFont);
    void addListLabel(const QFont& unitsFont);
    void addSettingsLabel();
    void setTitle(const std::string& title);

    void setSelected(bool selected, bool animated) override;

protected:
    void layoutSubviews() override;

private:
    void addLabel(const QFont& font, const QColor& background);

    double spacing_;
    FittingLabel* titleLabel_ = nullptr;
};

} // namespace fb
