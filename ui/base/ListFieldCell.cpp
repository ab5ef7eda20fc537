/*
 * A pop-up list row whose single fitting label sits directly on the cell. One of the add…Label
 * calls gives the label its font and the row its background, and setTitle sets the text and the
 * accessible name. Selection repaints the background itself instead of using the base grey.
 */
#include "ui/base/ListFieldCell.h"

#include "ui/base/FittingLabel.h"
#include "ui/base/UiFonts.h"
#include "ui/base/WidgetColors.h"

#include <cmath>

namespace fb {
ListFieldCell::ListFieldCell(const QString& reuseIdentifier, double spacing, QWidget* parent)
    : TableCell(reuseIdentifier, parent)
    , spacing_(spacing)
{
    // The base grey fill stays off; setSelected below changes the background level instead.
    setSelectionStyle(SelectionStyle::None);
}

void ListFieldCell::addUnitsLabel(const QFont& unitsFont)
{
    addLabel(unitsFont, QColor::fromRgbF(0, 0.5f, 1, 0.1f));
}

void ListFieldCell::addListLabel(const QFont& unitsFont)
{
    addLabel(unitsFont, whiteLevel(0.93));
}

void ListFieldCell::addSettingsLabel()
{
    addLabel(systemFont(14), whiteLevel(0.93));
}

void ListFieldCell::addLabel(const QFont& font, const QColor& background)
{
    // A second add…Label call keeps the existing label and only restyles it.
    if (!titleLabel_) {
        // On the cell itself, not on the content view.
        titleLabel_ = new FittingLabel(this);
        titleLabel_->setObjectName("titleLabel");
        titleLabel_->show();
    }
    titleLabel_->setGeometry(rect());
    titleLabel_->setFont(font);
    titleLabel_->setTextColor(Qt::black);
    titleLabel_->setMinimumScale(0.5);
    titleLabel_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    setBackgroundColor(background);
    layoutSubviews();
}

void ListFieldCell::setTitle(const std::string& title)
{
    const QString text = QString::fromStdString(title);
    // Without a label the title reaches only the accessible name.
    if (titleLabel_)
        titleLabel_->setText(text);
    setAccessibleName(text);
}

void ListFieldCell::setSelected(bool selected, bool animated)
{
    TableCell::setSelected(selected, animated);
    // This overwrites any background an add…Label call chose, including the units tint.
    setBackgroundColor(whiteLevel(selected ? 0.73 : 0.93));
    if (titleLabel_)
        titleLabel_->setTextColor(Qt::black);
}

void ListFieldCell::layoutSubviews()
{
    TableCell::layoutSubviews();
    // With spacing 10 the label starts at x 8 and is 16 narrower than the cell.
    if (titleLabel_)
        titleLabel_->setGeometry(int(std::lround(0.8 * spacing_)), 0, int(std::lround(width() - 1.6 * spacing_)), height());
}

} // namespace fb
