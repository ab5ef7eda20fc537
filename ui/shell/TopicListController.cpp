/*
 * Shows one chapter's topics in the table OverlayList provides, filling rows from topicIds_, which
 * loadTopicsForChapter copies from a Chapter this controller owns. A topic whose library type is
 * "section" gets a shorter row, another display type and no selection; every other row is passed
 * on to OverlayList's selection. The Chapter is cleaned up before it is replaced and when the
 * controller goes.
 */
#include "ui/shell/TopicListController.h"

#include "core/library/Library.h"
#include "ui/base/StretchableListCell.h"
#include "ui/shell/CalcLibraryController.h"

#include <QLabel>

namespace fb {
namespace {

constexpr int kSectionHeight = 30;
constexpr int kSectionType = 4;
constexpr int kTopicType = 14;
const char* const kCellId = "TopicsListCellIdentifier";

} // namespace

TopicListController::TopicListController(Library* library, CalcLibraryController* libraryController)
    : OverlayList(library, libraryController, 60, 16)
{
    setObjectName("topicList");
    topicsTable()->setDataSource(this);
}

TopicListController::~TopicListController()
{
    if (chapter_)
        chapter_->cleanup();
}

void TopicListController::loadTopicsForChapter(const std::string& chapterId)
{
    // Asking again for the chapter already shown keeps its scroll position and does no reload.
    if (chapter_ && chapter_->chapterId == chapterId)
        return;
    // The old chapter is cleaned up before the unique_ptr replaces it.
    if (chapter_)
        chapter_->cleanup();
    chapter_ = std::make_unique<Chapter>(chapterId, library());
    titleLabel()->setText(QString::fromStdString(chapter_->title));
    titleLabel()->setAccessibleName(titleLabel()->text());
    setWindowTitle(titleLabel()->text());
    topicIds_ = chapter_->topicIds();
    reload();
    // A newly loaded chapter starts at its first row.
    topicsTable()->scrollToTop();
}

void TopicListController::reload()
{
    topicsTable()->reloadData();
}

void TopicListController::done()
{
    // Back to the open navigation panel, not to the topic.
    CalcLibraryController* root = libraryController();
    root->removeOverlayWithAnimation(false);
    root->showNavWithAnimation(false);
}

bool TopicListController::isSection(IndexPath indexPath) const
{
    // Rows index topicIds_ directly, so the row must be less than its size.
    return library()->typeForTopic(topicIds_[std::size_t(indexPath.row)]) == "section";
}

double TopicListController::heightForRow(TableView*, IndexPath indexPath)
{
    return isSection(indexPath) ? kSectionHeight : kRowHeight;
}

TableCell* TopicListController::cellForRow(TableView* table, IndexPath indexPath)
{
    const std::string& topicId = topicIds_[std::size_t(indexPath.row)];
    const bool section = isSection(indexPath);
    // Section and topic rows share one cell identifier; only the height and display type passed
    // here tell them apart.
    StretchableListCell* cell = topicCell(table, kCellId, section ? kSectionHeight : kRowHeight);
    cell->displayTitle(library()->topicTitleForTopic(topicId), "", "", section ? kSectionType : kTopicType,
                       StretchableListCell::kNoDisclosure);
    cell->setObjectName(QString::fromStdString("topic:" + topicId));
    return cell;
}

void TopicListController::didSelectRow(TableView* table, IndexPath indexPath)
{
    // A tap on a section heading does nothing.
    if (!isSection(indexPath))
        OverlayList::didSelectRow(table, indexPath);
}

} // namespace fb
