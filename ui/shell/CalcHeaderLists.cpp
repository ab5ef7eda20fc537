// The header's two lists, the search results and the completions: their
// rows, and what choosing one does.
#include "ui/shell/CalcHeaderController.h"

#include "core/library/Library.h"
#include "ui/base/StretchableListCell.h"
#include "ui/base/WidgetColors.h"
#include "ui/shell/SearchField.h"
#include "ui/topic/CalcController.h"
#include "ui/topic/ScreenFlow.h"

namespace fb {
namespace {

// Pixel heights handed to the tables through heightForRow and heightForHeader; the divider is the
// header height of the keywords section only.
constexpr int kResultRowHeight = 44;
constexpr int kCompletionRowHeight = 30;
constexpr int kDividerHeight = 2;
// The results list's topic rows and their disclosure, as the navigation
// lists pass them.
constexpr int kTopicRowType = 14;

// Separate reuse identifiers, so each list dequeues cells it set up itself and a results cell is
// not handed to the completions list.
const char* const kResultCell = "SearchListCellIdentifier";
const char* const kCompletionCell = "AutocompleteFieldCellIdentifier";

// Section indices of the completions table: matching topics first, keywords second. The results
// table has just one section, so its rows are always read as section 0.
enum CompletionSection { kHitsSection = 0, kKeywordsSection = 1 };

const QColor kDarkGrey = whiteLevel(1.0 / 3.0);

} // namespace

// ---- Choosing ------------------------------------------------------------------

void CalcHeaderController::showFoundTopic(const std::string& topicId)
{
    calcController_->libraryController()->showFoundTopic(topicId);
}

// The results table and both completion sections each pick a different path. Only the results and
// keyword rows are checked against their vectors, so a click on a row that is out of date does
// nothing.
void CalcHeaderController::didSelectRow(TableView* table, IndexPath indexPath)
{
    if (table == searchTable_) {
        if (std::size_t(indexPath.row) >= search_->topicIds.size())
            return;
        dismissKeyboard();
        // chooseResult may return no topic; then nothing opens and the results panel stays as it
        // is.
        if (auto topicId = search_->chooseResult(search_->topicIds[std::size_t(indexPath.row)])) {
            showFoundTopic(*topicId);
            showHideSearchResults();
        }
        return;
    }
    if (indexPath.section == kKeywordsSection) {
        if (std::size_t(indexPath.row) >= search_->keywords.size())
            return;
        // A copy, not a reference: the keyword must still be valid after setText and chooseKeyword
        // below, which may change the keywords list.
        const std::string keyword = search_->keywords[std::size_t(indexPath.row)];
        // showingResults is set before showHideSearchResults, which reads it through
        // showingResults() to decide whether the panel shows.
        search_->showingResults = true;
        search_->showAutocomplete = false;
        autocompleteView_->hide();
        focusResults();
        showHideSearchResults();
        searchBar_->setText(QString::fromStdString(keyword));
        search_->chooseKeyword(keyword);
        reloadResults();
        autocompleteTable_->reloadData();
        return;
    }
    // Hits section: the row index goes to chooseSearchHit unchecked, and a topic opens only when
    // it returns one.
    dismissKeyboard();
    if (auto topicId = search_->chooseSearchHit(std::size_t(indexPath.row)))
        showFoundTopic(*topicId);
}

// ---- Lists -------------------------------------------------------------------

int CalcHeaderController::numberOfSections(TableView* table)
{
    return table == searchTable_ ? 1 : 2;
}

int CalcHeaderController::numberOfRows(TableView* table, int section)
{
    if (table == searchTable_)
        return int(search_->topicIds.size());
    return int(section == kHitsSection ? search_->searchHits.size() : search_->keywords.size());
}

double CalcHeaderController::heightForRow(TableView* table, IndexPath)
{
    return table == searchTable_ ? kResultRowHeight : kCompletionRowHeight;
}

double CalcHeaderController::heightForHeader(TableView* table, int section)
{
    // Only the keywords section of the completions table gets a header, a 2-pixel line between it
    // and the hits above.
    return table == autocompleteTable_ && section == kKeywordsSection ? kDividerHeight : 0;
}

QWidget* CalcHeaderController::viewForHeader(TableView* table, int section)
{
    if (table != autocompleteTable_ || section != kKeywordsSection)
        return nullptr;
    // A new widget each call, handed to the table; the colour is a third of the way up the grey
    // scale, via whiteLevel.
    auto* divider = new QWidget;
    fillBackground(divider, kDarkGrey);
    return divider;
}

TableCell* CalcHeaderController::cellForRow(TableView* table, IndexPath indexPath)
{
    const bool results = table == searchTable_;
    const QString identifier = results ? kResultCell : kCompletionCell;
    // A cell is reused when the table has one under this identifier, otherwise built, then sized
    // to the table's row width and this row's height.
    auto* cell = static_cast<StretchableListCell*>(table->dequeueReusableCell(identifier));
    if (!cell)
        cell = new StretchableListCell(identifier, calcController_->services());
    cell->resize(table->rowWidth(), int(heightForRow(table, indexPath)));
    const Library* library = search_->library;
    const auto row = std::size_t(indexPath.row);
    if (results) {
        const std::string& topicId = search_->topicIds[row];
        // A topic with no chapter gets empty chapter and section titles, through the empty id and
        // value_or.
        const std::string chapterId = library->chapterIdForTopic(topicId).value_or("");
        cell->displayTitle(library->topicTitleForTopic(topicId), library->chapterTitleForChapter(chapterId),
                           library->sectionTitleForChapter(chapterId).value_or(""), kTopicRowType,
                           StretchableListCell::kNoDisclosure);
    } else if (indexPath.section == kHitsSection) {
        cell->displaySearchTitle(library->topicTitleForTopic(search_->searchHits[row].topicId));
    } else {
        cell->displaySearchKeyword(search_->keywords[row]);
    }
    return cell;
}

} // namespace fb
