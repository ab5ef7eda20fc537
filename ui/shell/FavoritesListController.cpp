#include "ui/shell/FavoritesListController.h"

#include "core/library/Library.h"
#include "ui/base/StretchableListCell.h"
#include "ui/shell/CalcLibraryController.h"

#include <QLabel>
#include <QPushButton>

namespace fb {
namespace {

constexpr int kTopicType = 14;
const char* const kCellId = "FavoriteListCellIdentifier";

// The positions in the stored list of the rows shown: the stored list may
// hold ids of topics that are gone, which the list leaves out.
std::vector<std::size_t> shownPositions(const Library& library, const Favorites& favorites)
{
    std::vector<std::size_t> positions;
    const auto stored = favorites.topics ? favorites.topics->strings() : std::vector<std::string>{};
    for (std::size_t i = 0; i < stored.size(); ++i)
        if (library.topicDictFor(stored[i]))
            positions.push_back(i);
    return positions;
}

} // namespace

FavoritesListController::FavoritesListController(Library* library, CalcLibraryController* libraryController)
    : OverlayList(library, libraryController, 50, 18)
{
    setObjectName("favoritesList");
    setWindowTitle("Favorites");
    titleLabel()->setText("Favorites");
    titleLabel()->setAccessibleName("Favorites");
    editButton_ = addHeaderButton("Edit", "editButton");
    connect(editButton_, &QPushButton::clicked, this, [this] { toggleEdit(); });
    topicIds_ = library->favorites->favoriteTopicIds();
    topicsTable()->setDataSource(this);
}

void FavoritesListController::layoutHeader()
{
    OverlayList::layoutHeader();
    editButton_->setGeometry(width() - 50, 0, 50, kHeaderHeight);
}

void FavoritesListController::refresh()
{
    topicIds_ = library()->favorites->favoriteTopicIds();
    topicsTable()->reloadData();
}

void FavoritesListController::toggleEdit()
{
    const bool editing = !topicsTable()->isEditing();
    topicsTable()->setEditing(editing, true);
    editButton_->setText(editing ? "Done" : "Edit");
    editButton_->setToolTip(editButton_->text());
}

void FavoritesListController::done()
{
    removeOverlay();
}

double FavoritesListController::heightForRow(TableView*, IndexPath)
{
    return kRowHeight;
}

TableCell* FavoritesListController::cellForRow(TableView* table, IndexPath indexPath)
{
    const std::string& topicId = topicIds_[std::size_t(indexPath.row)];
    StretchableListCell* cell = topicCell(table, kCellId, kRowHeight);
    // A topic outside every chapter has no chapter line, not a placeholder.
    const std::string chapterId = library()->chapterIdForTopic(topicId).value_or("");
    const bool known = bool(library()->chapterDictFor(chapterId));
    cell->displayTitle(library()->topicTitleForTopic(topicId), known ? library()->chapterTitleForChapter(chapterId) : "",
                       known ? library()->sectionTitleForChapter(chapterId).value_or("") : "", kTopicType,
                       StretchableListCell::kNoDisclosure);
    cell->setObjectName(QString::fromStdString("topic:" + topicId));
    return cell;
}

void FavoritesListController::commitDelete(TableView*, IndexPath indexPath)
{
    if (indexPath.row >= int(topicIds_.size()))
        return;
    library()->favorites->removeTopic(topicIds_[std::size_t(indexPath.row)]);
    refresh();
}

void FavoritesListController::moveRow(TableView*, IndexPath from, IndexPath to)
{
    const auto positions = shownPositions(*library(), *library()->favorites);
    if (from.row >= int(positions.size()) || to.row >= int(positions.size()))
        return;
    // Moving in the stored list to where the target row stands puts the row
    // before or after it as the move asks, whatever ids lie between.
    library()->favorites->moveTopicFromIndex(positions[std::size_t(from.row)], positions[std::size_t(to.row)]);
    // The list view reloads once the move is done.
    topicIds_ = library()->favorites->favoriteTopicIds();
}

} // namespace fb
