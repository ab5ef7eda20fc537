/*
 * Builds the title row's child widgets the first time displayTape runs, then refills them from a
 * Tape each time the row is reused. beginEditing and endEditing put the line edit and the label in
 * the same spot and copy the text across each way, so the label shows whatever was last typed. The
 * Tapes button calls back to the controller handed to displayTape, and layoutSubviews keeps that
 * button and the separator on the content's right and bottom edges as the width changes.
 */
#include "ui/shell/TapeTitleCell.h"

#include "core/library/Tape.h"
#include "ui/base/UiFonts.h"
#include "ui/base/WidgetColors.h"
#include "ui/shell/TapeDate.h"
#include "ui/shell/TapeListController.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>

namespace fb {

TapeTitleCell::TapeTitleCell()
    : TableCell(kIdentifier)
{
    // The row is touched to rename the tape; it never shows as chosen.
    setSelectionStyle(SelectionStyle::None);
}

// Called once, from displayTape while titleLabel_ is still null; every widget is a child of the
// content view, so Qt deletes it with the cell.
void TapeTitleCell::createViews()
{
    QWidget* content = contentView();
    titleLabel_ = new QLabel(content);
    // The header's title is "titleLabel"; this lower one takes the suffix.
    titleLabel_->setObjectName("titleLabel#2");
    // The tape's name is shown as typed: Qt would read "a<b>c" as HTML.
    titleLabel_->setTextFormat(Qt::PlainText);
    titleLabel_->setFont(systemFont(17));
    titleLabel_->setStyleSheet("color: white; background: transparent;");
    dateLabel_ = new QLabel(content);
    dateLabel_->setObjectName("dateLabel");
    dateLabel_->setFont(systemFont(12));
    dateLabel_->setStyleSheet("color: white; background: transparent;");
    titleField_ = new QLineEdit(content);
    titleField_->setObjectName("titleField");
    titleField_->setAccessibleName("Tape Title");
    titleField_->setFont(systemFont(17));
    titleField_->setFrame(false);
    titleField_->setStyleSheet("QLineEdit { background: white; color: rgb(85, 85, 85); }");
    titleField_->hide();
    // The field gives up the keyboard on Return; the title is kept when
    // editing ends.
    connect(titleField_, &QLineEdit::returnPressed, titleField_, [this] { titleField_->clearFocus(); });
    tapesButton_ = new QPushButton("Tapes", content);
    tapesButton_->setObjectName("tapesButton");
    tapesButton_->setToolTip("All tapes");
    tapesButton_->setFont(systemFont(12, true));
    tapesButton_->setFlat(true);
    tapesButton_->setStyleSheet("QPushButton { color: rgb(230, 230, 230); border: none; background: transparent; }");
    // tapeController_ is set only by displayTape, so before any tape is shown the button does
    // nothing.
    connect(tapesButton_, &QPushButton::clicked, this, [this] {
        if (tapeController_)
            tapeController_->showTapes();
    });
    separator_ = new QWidget(content);
    separator_->setObjectName("separator");
    fillBackground(separator_, whiteLevel(1.0 / 3.0));
}

void TapeTitleCell::displayTape(const Tape& tape, TapeListController* tapeController)
{
    tapeController_ = tapeController;
    setBackgroundColor(Qt::black);
    setContentBackgroundColor(Qt::black);
    // The label and field geometry is fixed here, once; only the button and separator follow the
    // width, in layoutSubviews.
    if (!titleLabel_) {
        createViews();
        titleLabel_->setGeometry(13, 5, 241, 21);
        dateLabel_->setGeometry(13, 24, 241, 21);
        titleField_->setGeometry(13, 5, 245, 21);
    }
    // A tape without a title shows an empty label and field.
    const QString title = QString::fromStdString(tape.title.value_or(""));
    titleLabel_->setText(title);
    titleLabel_->setAccessibleName(title);
    titleField_->setText(title);
    dateLabel_->setText(tapeDateText(tape.lastChanged));
    dateLabel_->setAccessibleName(dateLabel_->text());
    // A reused row may have been left editing a different tape; this puts the label back in sight,
    // and since the field was just given the same title, nothing new is copied.
    endEditing();
    layoutSubviews();
}

void TapeTitleCell::beginEditing()
{
    // Before the first displayTape there are no widgets, so both calls do nothing.
    if (!titleField_)
        return;
    titleField_->setText(titleLabel_->text());
    titleField_->show();
    titleLabel_->hide();
}

void TapeTitleCell::endEditing()
{
    if (!titleField_)
        return;
    // The typed text becomes the label's text whether or not it is kept; this cell does not write
    // it into the tape.
    titleLabel_->setText(titleField_->text());
    titleLabel_->setAccessibleName(titleLabel_->text());
    titleLabel_->show();
    titleField_->hide();
}

void TapeTitleCell::layoutSubviews()
{
    TableCell::layoutSubviews();
    // Layout can run before createViews has made the widgets.
    if (!tapesButton_)
        return;
    const int w = contentView()->width();
    const int h = contentView()->height();
    // With a 320-wide content view the button spans x 255 to 315, leaving 5 at the right, and the
    // separator runs from 10 to 310 on the last pixel row.
    tapesButton_->setGeometry(w - 65, 3, 60, 40);
    separator_->setGeometry(10, h - 1, std::max(0, w - 20), 1);
}

} // namespace fb
