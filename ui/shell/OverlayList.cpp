#include "ui/shell/OverlayList.h"

#include "ui/base/StretchableListCell.h"
#include "ui/base/UiFonts.h"
#include "ui/base/WidgetColors.h"
#include "ui/shell/CalcLibraryController.h"

#include <QLabel>
#include <QPushButton>

#include <algorithm>

namespace fb {
namespace {

const QColor kDarkGrey = whiteLevel(1.0 / 3.0);

} // namespace

OverlayList::OverlayList(Library* library, CalcLibraryController* libraryController, int titleInset,
                         double titleSize)
    : Overlay(library, libraryController)
    , titleInset_(titleInset)
    , headerView_(new QWidget(this))
    , titleLabel_(new QLabel(headerView_))
    , topicsTable_(new TableView(this))
{
    // Black like the list, which leaves room beside it on wide screens.
    fillBackground(this, Qt::black);
    headerView_->setObjectName("headerView");
    fillBackground(headerView_, kDarkGrey);
    titleLabel_->setObjectName("titleLabel");
    // Chapter titles come from the content and are shown as they stand.
    titleLabel_->setTextFormat(Qt::PlainText);
    titleLabel_->setFont(systemFont(titleSize));
    titleLabel_->setStyleSheet("color: white;");
    titleLabel_->setAlignment(Qt::AlignCenter);
    titleLabel_->setWordWrap(true); // two lines
    doneButton_ = addHeaderButton("Close", "doneButton");
    connect(doneButton_, &QPushButton::clicked, this, [this] { done(); });
    topicsTable_->setBackgroundColor(Qt::black);
    // Opened, the list takes the keys: arrows move through it, Return chooses.
    setFocusProxy(topicsTable_);
}

QPushButton* OverlayList::addHeaderButton(const QString& title, const char* objectName)
{
    auto* button = new QPushButton(title, headerView_);
    button->setObjectName(objectName);
    button->setToolTip(title);
    button->setFont(systemFont(13));
    button->setFlat(true);
    button->setStyleSheet("QPushButton { color: rgb(230, 230, 230); border: none; background: transparent; }");
    return button;
}

void OverlayList::resizeEvent(QResizeEvent*)
{
    layoutHeader();
    // On a wide screen the list keeps a readable measure, centred.
    topicsTable_->setGeometry(readableColumn(QRect(0, kHeaderHeight, width(), std::max(0, height() - kHeaderHeight))));
}

void OverlayList::layoutHeader()
{
    headerView_->setGeometry(0, 0, width(), kHeaderHeight);
    titleLabel_->setGeometry(titleInset_, 0, std::max(0, width() - 2 * titleInset_), kHeaderHeight);
    doneButton_->setGeometry(0, 0, 60, kHeaderHeight);
}

StretchableListCell* OverlayList::topicCell(TableView* table, const char* identifier, double height)
{
    auto* cell = static_cast<StretchableListCell*>(table->dequeueReusableCell(identifier));
    if (!cell)
        cell = new StretchableListCell(identifier, libraryController()->services());
    cell->setGeometry(0, 0, table->rowWidth(), int(height));
    return cell;
}

int OverlayList::numberOfRows(TableView*, int)
{
    return int(topicIds_.size());
}

void OverlayList::didSelectRow(TableView*, IndexPath indexPath)
{
    // Showing the topic closes this overlay: take the id first.
    const std::string topicId = topicIds_[std::size_t(indexPath.row)];
    libraryController()->showTopic(topicId, true);
}

} // namespace fb
