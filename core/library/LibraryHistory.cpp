// The reading history and the position the program opens at.
#include "core/library/Library.h"

#include "core/value/NumberText.h"

#include <algorithm>

namespace fb {
namespace {

constexpr std::size_t kHistoryLimit = 50;

// A position naming anything unknown is never shown again.
bool isRestorable(const std::optional<std::string>& position)
{
    return position && position->find("???") == std::string::npos;
}

// The chapter of the book's list whose topics name the topic, for a topic
// record that does not say which chapter owns it.
std::optional<std::string> chapterListing(const Library& library, const std::string& topicId,
                                          const ArrayRef& chapterList)
{
    if (!chapterList)
        return std::nullopt;
    for (const auto& chapterId : chapterList->strings()) {
        DictRef chapter = library.chapterDictFor(chapterId);
        ArrayRef topicList = chapter ? chapter->getArray("topics") : nullptr;
        const auto topicIds = topicList ? topicList->strings() : std::vector<std::string>{};
        if (std::find(topicIds.begin(), topicIds.end(), topicId) != topicIds.end())
            return chapterId;
    }
    return std::nullopt;
}

} // namespace

void Library::pushHistory(const std::string& position)
{
    if (!history->empty() && historyIndex < history->size() - 1)
        while (history->size() > historyIndex + 1)
            history->removeAt(history->size() - 1);
    if (!history->empty() && history->stringAt(history->size() - 1) == position)
        return;
    history->append(position);
    ++historyIndex;
    if (history->size() > kHistoryLimit) {
        history->removeAt(0);
        // An index that wrapped to 0 above (see startPosition) stays there.
        if (historyIndex > 0)
            --historyIndex;
    }
    saveStates();
}

std::optional<std::string> Library::popHistory()
{
    if (history->size() < 2)
        return std::nullopt;
    history->removeAt(history->size() - 1);
    return startPosition();
}

std::optional<std::string> Library::backHistory()
{
    if (historyIndex == 0 || history->empty())
        return std::nullopt;
    historyIndex = std::min(historyIndex - 1, history->size() - 1);
    return history->stringAt(historyIndex);
}

bool Library::hasBack() const
{
    return historyIndex != 0;
}

bool Library::isNewVersion()
{
    if (version == env_.buildVersion)
        return false;
    version = env_.buildVersion;
    useCounter = 0;
    return true;
}

std::string Library::startPosition()
{
    if (!isNewVersion() && !history->empty()) {
        if (historyIndex >= history->size())
            historyIndex = history->size() - 1;
        auto position = history->stringAt(historyIndex);
        if (isRestorable(position))
            return *position;
    }
    std::string position = defaultStartPosition();
    // All ones, so that recording the default brings the index to 0 and
    // nothing is offered to go back to.
    constexpr std::size_t allOnes = std::size_t(-1);
    historyIndex = allOnes;
    pushHistory(position);
    // When the default is already the newest entry nothing is recorded;
    // the index must not stay all ones, which reads as "back" on offer.
    if (historyIndex == allOnes)
        historyIndex = 0;
    return position;
}

std::string Library::defaultStartPosition() const
{
    const std::optional<std::string> bookId = firstBook();
    DictRef book = bookId ? bookDictFor(*bookId) : nullptr;
    ArrayRef chapterList = book ? book->getArray("chapters") : nullptr;
    std::string chapterId = chapterList && !chapterList->empty() ? chapterList->stringAt(0).value_or("1") : "1";

    DictRef chapter = chapterDictFor(chapterId);
    ArrayRef topicList = chapter ? chapter->getArray("topics") : nullptr;
    const std::size_t topicCount = topicList ? topicList->size() : 0;
    std::string topicId = topicCount > 0 ? topicList->stringAt(0).value_or("1") : "1";
    if (typeForTopic(topicId) == "section") {
        if (topicCount > 1) {
            topicId = topicList->stringAt(1).value_or("1");
        } else if (auto next = nextTopicForTopic(topicId, chapterId)) {
            // A chapter holding only its heading: open at the next page of
            // the reading order instead.
            topicId = *next;
            chapterId = chapterIdForTopic(topicId).value_or(chapterListing(*this, topicId, chapterList).value_or(chapterId));
        }
    }
    // A first book without a record is an unknown book: its position must
    // never be restored.
    return formatC("%d:%s:%s:%s", 0, book ? bookId->c_str() : "???", chapterId.c_str(), topicId.c_str());
}

} // namespace fb
