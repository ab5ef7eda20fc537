// The reading order: neighbours within a chapter or a book, and movement
// across the chapters of the first book.
//
// Every walk advances by position from the first occurrence of the given id
// and never goes back to an earlier position, so lists that repeat ids (a
// section row listed twice, a chapter named twice in a book) cannot make
// movement cycle.
#include "core/library/Library.h"

namespace fb {
namespace {

std::optional<std::size_t> firstPosition(const ArrayRef& list, const std::string& id)
{
    if (!list)
        return std::nullopt;
    for (std::size_t i = 0; i < list->size(); ++i)
        if (list->stringAt(i) == id)
            return i;
    return std::nullopt;
}

// The position of the first element after (step +1) or before (step -1)
// position `from` that `accept` takes.
template <typename Accept>
std::optional<std::size_t> walkTo(const ArrayRef& list, std::size_t from, int step, Accept accept)
{
    for (std::ptrdiff_t i = std::ptrdiff_t(from) + step; i >= 0 && i < std::ptrdiff_t(list->size()); i += step) {
        auto id = list->stringAt(std::size_t(i));
        if (id && accept(*id))
            return std::size_t(i);
    }
    return std::nullopt;
}

template <typename Accept>
std::optional<std::string> walk(const ArrayRef& list, std::size_t from, int step, Accept accept)
{
    auto at = walkTo(list, from, step, accept);
    return at ? list->stringAt(*at) : std::nullopt;
}

ArrayRef listOf(const DictRef& record, const char* key)
{
    return record ? record->getArray(key) : nullptr;
}

} // namespace

bool Library::isPageTopic(const std::string& topicId) const
{
    return isTopicShownInChapter(topicId) && typeForTopic(topicId) != "section";
}

std::optional<std::string> Library::neighbourTopic(const std::string& topicId, const std::string& chapterId, int step) const
{
    ArrayRef list = listOf(chapterDictFor(chapterId), "topics");
    auto at = firstPosition(list, topicId);
    if (!at)
        return std::nullopt;
    return walk(list, *at, step, [this](const std::string& id) { return isPageTopic(id); });
}

std::optional<std::string> Library::neighbourChapter(const std::string& chapterId, const std::string& bookId, int step) const
{
    ArrayRef list = listOf(bookDictFor(bookId), "chapters");
    auto at = firstPosition(list, chapterId);
    if (!at)
        return std::nullopt;
    return walk(list, *at, step, [this](const std::string& id) { return chapterDictFor(id) != nullptr; });
}

std::optional<std::string> Library::nextChapterforChapterId(const std::string& chapterId, const std::string& inBookId) const
{
    return neighbourChapter(chapterId, inBookId, +1);
}

std::optional<std::string> Library::prevChapterforChapterId(const std::string& chapterId, const std::string& inBookId) const
{
    return neighbourChapter(chapterId, inBookId, -1);
}

std::optional<std::string> Library::nextTopicforTopicId(const std::string& topicId, const std::string& inChapterId) const
{
    return neighbourTopic(topicId, inChapterId, +1);
}

std::optional<std::string> Library::prevTopicforTopicId(const std::string& topicId, const std::string& inChapterId) const
{
    return neighbourTopic(topicId, inChapterId, -1);
}

// The first (step +1) or last (step -1) page topic of a chapter. Only a
// chapter with an empty or missing topic list hands over to its neighbours
// in the first book; a list holding only section rows ends the search.
std::optional<std::string> Library::endTopicInChapterId(const std::string& chapterId, int step) const
{
    std::string current = chapterId;
    auto book = firstBook();
    ArrayRef bookChapters = book ? listOf(bookDictFor(*book), "chapters") : nullptr;
    std::optional<std::size_t> position;

    for (;;) {
        ArrayRef list = listOf(chapterDictFor(current), "topics");
        if (list && !list->empty()) {
            std::size_t end = step > 0 ? 0 : list->size() - 1;
            auto id = list->stringAt(end);
            if (id && isPageTopic(*id))
                return id;
            // Like every neighbour walk, this one starts where the id first stands.
            if (id)
                end = *firstPosition(list, *id);
            return walk(list, end, step, [this](const std::string& t) { return isPageTopic(t); });
        }
        if (!position) {
            position = firstPosition(bookChapters, current);
            if (!position)
                return std::nullopt;
        }
        position = walkTo(bookChapters, *position, step, [this](const std::string& c) { return chapterDictFor(c) != nullptr; });
        if (!position)
            return std::nullopt;
        current = *bookChapters->stringAt(*position);
    }
}

std::optional<std::string> Library::firstTopicInChapterId(const std::string& chapterId) const
{
    return endTopicInChapterId(chapterId, +1);
}

std::optional<std::string> Library::lastTopicInChapterId(const std::string& chapterId) const
{
    return endTopicInChapterId(chapterId, -1);
}

std::optional<std::string> Library::topicAcrossChapters(const std::string& topicId, const std::string& chapterId, int step) const
{
    if (auto within = neighbourTopic(topicId, chapterId, step))
        return within;
    auto book = firstBook();
    ArrayRef bookChapters = book ? listOf(bookDictFor(*book), "chapters") : nullptr;
    auto at = firstPosition(bookChapters, chapterId);
    if (!at)
        return std::nullopt;
    for (std::ptrdiff_t i = std::ptrdiff_t(*at) + step; i >= 0 && i < std::ptrdiff_t(bookChapters->size()); i += step) {
        auto id = bookChapters->stringAt(std::size_t(i));
        if (!id || !chapterDictFor(*id))
            continue;
        // Only this chapter's own list counts here: a chapter without topics
        // is stepped over by this loop, not by the hand-over in endTopicInChapterId.
        ArrayRef list = listOf(chapterDictFor(*id), "topics");
        if (!list || list->empty())
            continue;
        if (auto topic = endTopicInChapterId(*id, step))
            return topic;
    }
    return std::nullopt;
}

std::optional<std::string> Library::nextTopicForTopic(const std::string& topicId, const std::string& chapterId) const
{
    return topicAcrossChapters(topicId, chapterId, +1);
}

std::optional<std::string> Library::prevTopicForTopic(const std::string& topicId, const std::string& chapterId) const
{
    return topicAcrossChapters(topicId, chapterId, -1);
}

} // namespace fb
