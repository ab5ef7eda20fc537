// The topics the root shows and the way back through them: what opens a
// topic, the trail of this run beside the stored history, and Back.
#include "ui/shell/CalcLibraryController.h"

#include "core/library/Library.h"
#include "ui/topic/CalcController.h"

namespace fb {
namespace {

// The topic screen's use count at which the rating prompt comes up.
constexpr int kRatingUse = 25;

// The components of a start position "0:book:chapter:topic".
std::vector<std::string> positionParts(const std::string& position)
{
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (;;) {
        const std::size_t colon = position.find(':', start);
        parts.push_back(position.substr(start, colon - start));
        if (colon == std::string::npos)
            return parts;
        start = colon + 1;
    }
}

// A topic link's id without the field preset ("27@w=5.5" gives "27").
std::string bareTopicId(const std::string& link)
{
    return link.substr(0, link.find('@'));
}

} // namespace

void CalcLibraryController::openTopic(const std::string& link, Step step, Turn turn, int source,
                                      const PlistDict* tapeDict)
{
    // A link to a topic the content does not hold leads nowhere.
    if (!hasTopic(link))
        return;
    removeOverlay();
    // History and the next start see the bare topic: a field preset of a
    // link applies when the link is followed, never again.
    currentTopicId = bareTopicId(link);
    noteShown(step);
    if (tapeDict) {
        calcController_->showTopicIdWithTapeDict(currentTopicId, *tapeDict);
    } else {
        switch (turn) {
        case Turn::Show:
            calcController_->showTopicId(link, source);
            break;
        case Turn::PageLeft:
            calcController_->pageLeftToTopicId(link);
            break;
        case Turn::PageRight:
            calcController_->pageRightToTopicId(link);
            break;
        }
    }
    updateWindowTitle();
    countTopicShown();
}

std::string CalcLibraryController::currentPosition() const
{
    return "0:" + currentBookId + ":" + currentChapterId + ":" + currentTopicId;
}

void CalcLibraryController::noteShown(Step step)
{
    if (step == Step::Return)
        return;
    const std::string position = currentPosition();
    bool recorded = false;
    if (step == Step::Record) {
        // The history records nothing when the position is already its newest.
        const ArrayRef& history = library_->history;
        recorded = !history || history->empty() || history->stringAt(history->size() - 1) != position;
        saveStartPosition();
    }
    if (!trail_.empty() && trail_.back().position == position) {
        trail_.back().recorded = trail_.back().recorded || recorded;
        return;
    }
    trail_.push_back({position, recorded});
}

bool CalcLibraryController::hasTopic(const std::string& link) const
{
    const DictRef topic = library_->topicDictFor(bareTopicId(link));
    return topic && !topic->empty();
}

bool CalcLibraryController::topicExists(const std::string& position) const
{
    const auto parts = positionParts(position);
    return parts.size() >= 4 && hasTopic(parts[3]);
}

void CalcLibraryController::showTopic(const std::string& topicId, bool savePosition)
{
    openTopic(bareTopicId(topicId), savePosition ? Step::Record : Step::Return, Turn::Show);
}

void CalcLibraryController::showTopicWithTapeDict(const std::string& topicId, const PlistDict& tapeDict)
{
    openTopic(bareTopicId(topicId), Step::Record, Turn::Show, 0, &tapeDict);
}

void CalcLibraryController::showFoundTopic(const std::string& topicId)
{
    // Its passages highlight the search term.
    constexpr int kFromSearch = 3;
    openTopic(bareTopicId(topicId), Step::Unrecorded, Turn::Show, kFromSearch);
}

void CalcLibraryController::nextTopic(const std::string& topicId)
{
    openTopic(bareTopicId(topicId), Step::Record, Turn::PageLeft);
}

void CalcLibraryController::prevTopic(const std::string& topicId)
{
    openTopic(bareTopicId(topicId), Step::Record, Turn::PageRight);
}

void CalcLibraryController::countTopicShown()
{
    if (library_->useCounter == kRatingUse)
        showRateAppAlert();
    ++library_->useCounter;
}

void CalcLibraryController::showStartPosition(const std::string& position)
{
    auto parts = positionParts(position);
    // An entry that is no position reads as the default start position.
    if (parts.size() < 4)
        parts = positionParts(library_->defaultStartPosition());
    currentBookId = parts[1];
    currentChapterId = parts[2];
    openTopic(parts[3], Step::Return, Turn::Show);
}

void CalcLibraryController::saveStartPosition()
{
    library_->pushHistory(currentPosition());
}

void CalcLibraryController::back()
{
    while (trail_.size() > 1) {
        const Shown left = trail_.back();
        trail_.pop_back();
        if (left.recorded)
            library_->popHistory();
        if (topicExists(trail_.back().position)) {
            showStartPosition(trail_.back().position);
            return;
        }
    }
    // Further back than this run: the stored history, past entries whose
    // topics are gone.
    while (library_->hasBack()) {
        const auto position = library_->popHistory();
        if (!position)
            return;
        if (topicExists(*position)) {
            trail_ = {{*position, true}};
            showStartPosition(*position);
            return;
        }
    }
}

bool CalcLibraryController::hasBack() const
{
    return trail_.size() > 1 || library_->hasBack();
}

void CalcLibraryController::backLink()
{
    const auto position = library_->backHistory();
    if (!position)
        return;
    auto parts = positionParts(*position);
    if (parts.size() < 4)
        parts = positionParts(library_->defaultStartPosition());
    currentBookId = parts[1];
    currentChapterId = parts[2];
    openTopic(parts[3], Step::Unrecorded, Turn::Show);
}

} // namespace fb
