/*
 * Builds the navigation panel: a header of six tool buttons in two rows of three, each calling a
 * show method on the root controller, over a table of the first book's chapters. The constructor
 * flattens the chapter ids into rows_, putting in a heading row with an empty chapter id wherever
 * a new non-empty section starts. The table's data-source methods all read rows_ by index for
 * heights, cells and selection. Buttons are found again by object name, so updateToolButtons
 * depends on the names given in the constructor.
 */
#include "ui/shell/NavListController.h"

#include "core/library/Library.h"
#include "ui/base/IconButton.h"
#include "ui/base/ScreenServices.h"
#include "ui/base/StretchableListCell.h"
#include "ui/base/UiFonts.h"
#include "ui/base/WidgetColors.h"
#include "ui/shell/CalcLibraryController.h"

#include <QGraphicsDropShadowEffect>
#include <QLabel>
#include <QToolButton>

namespace fb {
namespace {

// Two button rows of kButtonRow (100) with 5 to spare below them.
constexpr int kHeaderHeight = 105;
constexpr int kButtonRow = 50;
// One less than the panel's kWidth of 240.
constexpr int kInnerWidth = 239;
constexpr int kRowHeight = 35;
constexpr int kSectionHeight = 30;
constexpr int kSectionRowType = 4;
// The tools' icons on the header's dark grey: light while they can be
// chosen (about 10:1), a dim grey while they cannot.
const QColor kToolColor = whiteLevel(0.9);
const QColor kDisabledToolColor = whiteLevel(0.45);
// Heading rows and chapter rows share one identifier, so a reused cell may have shown either kind
// and is filled again on every call.
const char* const kCellId = "ChapterListCellIdentifier";

} // namespace

NavListController::NavListController(Library* library, CalcLibraryController* libraryController, QWidget* parent)
    : QWidget(parent)
    , library_(library)
    , libraryController_(libraryController)
    , headerView_(new QWidget(this))
    , navTable_(new TableView(this))
{
    setObjectName("navPanel");
    fillBackground(this, Qt::black);
    headerView_->setObjectName("navHeader");
    fillBackground(headerView_, whiteLevel(0.2));
    headerView_->setGeometry(0, 0, kInnerWidth, kHeaderHeight);

    addToolButton("favoritesToolButton", "Icon-Favorite-Text.png", "Favorites", 0, 0,
                  [this] { libraryController_->showFavorites(); });
    addToolButton("tourToolButton", "Icon-Tour.png", "Tour", 0, 1, [this] { libraryController_->showTour(); });
    addToolButton("settingsToolButton", "Icon-Settings-Text.png", "Settings", 0, 2, [this] { libraryController_->showInfo(); });
    addToolButton("tapeToolButton", "Icon-Tape-Text.png", "Tapes", 1, 0, [this] { libraryController_->showTape(); });
    addToolButton("calcToolButton", "Icon-Calc.png", "Calculator", 1, 1, [this] { libraryController_->showCalculator(); });
    addToolButton("mapToolButton", "Icon-Map.png", "Map", 1, 2, [this] { libraryController_->showMap(); });
    updateToolButtons();

    navTable_->setObjectName("navTable");
    navTable_->setBackgroundColor(Qt::black);
    navTable_->setSeparatorColor(whiteLevel(0.3));
    navTable_->setSeparatorInsets(5, 5);
    // With no first book, chapterIds_ and rows_ stay empty and the table shows no rows.
    if (auto bookId = library_->firstBook())
        chapterIds_ = Book(*bookId, library_).chapterIds();
    std::string section;
    // Chapters A and B in "X", C in no section, D in "Y" give rows: heading X, A, B, C, heading Y,
    // D. A section that comes back after an empty one gets a second heading.
    for (const std::string& chapterId : chapterIds_) {
        const std::string chapterSection = Chapter(chapterId, library_).section;
        if (!chapterSection.empty() && chapterSection != section)
            rows_.push_back({"", chapterSection});
        section = chapterSection;
        rows_.push_back({chapterId, chapterSection});
    }
    navTable_->setDataSource(this);
}

QToolButton* NavListController::addToolButton(const char* name, const char* image, const QString& toolTip, int row,
                                               int column, std::function<void()> action)
{
    auto* button = new QToolButton(headerView_);
    button->setObjectName(name);
    button->setToolTip(toolTip);
    button->setAccessibleName(toolTip);
    button->setAutoRaise(true);
    button->setStyleSheet("QToolButton { background: transparent; border: none; }");
    const QPixmap picture(libraryController_->services()->resourcePath(image));
    button->setIcon(tintedIcon(picture, kToolColor, kDisabledToolColor));
    // Integer division splits 239 into 0–79, 79–159 and 159–239, so the three widths (79, 80, 80)
    // fill the row with no gap.
    const int x0 = column * kInnerWidth / 3;
    const int x1 = (column + 1) * kInnerWidth / 3;
    button->setGeometry(x0, row * kButtonRow, x1 - x0, kButtonRow);
    // The picture fitted into the button, its proportions kept.
    button->setIconSize(picture.isNull() ? QSize(x1 - x0, kButtonRow)
                                         : picture.deviceIndependentSize().toSize().scaled(x1 - x0, kButtonRow,
                                                                                           Qt::KeepAspectRatio));
    connect(button, &QToolButton::clicked, this, std::move(action));
    return button;
}

QToolButton* NavListController::toolButton(const char* objectName) const
{
    // findChild returns null for an unknown name, and updateToolButtons calls through the result,
    // so each name there must match one given to addToolButton.
    return headerView_->findChild<QToolButton*>(objectName);
}

void NavListController::updateToolButtons()
{
    toolButton("tourToolButton")->setEnabled(libraryController_->canShowOverlay(OverlayKind::Tour));
    toolButton("settingsToolButton")->setEnabled(libraryController_->canShowOverlay(OverlayKind::Info));
    toolButton("tapeToolButton")->setEnabled(libraryController_->canShowOverlay(OverlayKind::Tapes));
    toolButton("calcToolButton")->setEnabled(libraryController_->canShowOverlay(OverlayKind::Calculator));
    toolButton("mapToolButton")->setEnabled(libraryController_->canShowOverlay(OverlayKind::Map));
}

void NavListController::resizeEvent(QResizeEvent*)
{
    // Keeps the table's height at zero rather than negative when the panel is shorter than the
    // header.
    navTable_->setGeometry(0, kHeaderHeight, kInnerWidth, std::max(0, height() - kHeaderHeight));
}

int NavListController::numberOfRows(TableView*, int)
{
    return int(rows_.size());
}

double NavListController::heightForRow(TableView*, IndexPath indexPath)
{
    // A heading row (empty chapter id) is 30 high and a chapter row is 35; cellForRow must choose
    // the same way or cells and rows would disagree.
    return rows_[std::size_t(indexPath.row)].chapterId.empty() ? kSectionHeight : kRowHeight;
}

TableCell* NavListController::cellForRow(TableView* table, IndexPath indexPath)
{
    const Row& row = rows_[std::size_t(indexPath.row)];
    const int height = row.chapterId.empty() ? kSectionHeight : kRowHeight;
    auto* cell = static_cast<StretchableListCell*>(table->dequeueReusableCell(kCellId));
    if (!cell)
        cell = new StretchableListCell(kCellId, libraryController_->services());
    // The geometry is set again each time because a reused cell may come from a row of the other
    // height.
    cell->setGeometry(0, 0, table->rowWidth(), height);
    if (row.chapterId.empty()) {
        cell->displayTitle(row.section, "", "", kSectionRowType, StretchableListCell::kNoDisclosure);
        cell->setObjectName(QString::fromStdString("section:" + row.section));
        return cell;
    }
    Chapter chapter(row.chapterId, library_);
    cell->displayChapter(chapter);
    cell->setObjectName(QString::fromStdString("chapter:" + chapter.chapterId));
    return cell;
}

double NavListController::heightForHeader(TableView*, int)
{
    return kSectionHeight;
}

QWidget* NavListController::viewForHeader(TableView* table, int)
{
    // A new widget is built on every call.
    auto* header = new QWidget;
    header->setObjectName("libraryHeader");
    auto* outer = new QWidget(header);
    fillBackground(outer, whiteLevel(0.3));
    outer->setGeometry(0, 1, table->rowWidth(), 29); // from y 0.5, 29.5 high
    auto* inner = new QWidget(outer);
    fillBackground(inner, whiteLevel(0.15));
    // The inner panel is one pixel shorter than the outer, so the outer's lighter grey shows as a
    // line along the bottom.
    inner->setGeometry(0, 0, table->rowWidth(), 28);
    auto* label = new QLabel("LIBRARY", inner);
    label->setFont(systemFont(14));
    label->setStyleSheet("color: white;");
    label->setGeometry(5, 0, table->rowWidth() - 10, 28);
    label->setTextFormat(Qt::PlainText);
    auto* shadow = new QGraphicsDropShadowEffect(label);
    // With no blur, the shadow is a sharp black copy of the text one pixel lower.
    shadow->setOffset(0, 1);
    shadow->setBlurRadius(0);
    shadow->setColor(Qt::black);
    label->setGraphicsEffect(shadow);
    return header;
}

void NavListController::didSelectRow(TableView* table, IndexPath indexPath)
{
    const std::string& chapterId = rows_[std::size_t(indexPath.row)].chapterId;
    // The row is deselected whatever it is, so a heading or a chapter with no topics shows a brief
    // highlight and nothing opens.
    table->deselectRow(indexPath, true);
    if (!chapterId.empty() && library_->topicCountForChapterId(chapterId) != 0)
        libraryController_->showChapter(chapterId);
}

} // namespace fb
