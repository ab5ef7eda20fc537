// Record and metadata lookups of the content tree.
#include "core/library/Library.h"

#include "core/library/ContentIds.h"

namespace fb {
namespace {

// A null table gives a null record instead of a lookup, so every lookup below reads a table that
// was never loaded the same as a missing key: no record.
DictRef entry(const DictRef& dict, const std::string& key)
{
    return dict ? dict->getDict(key) : nullptr;
}

std::optional<std::string> field(const DictRef& record, const char* key)
{
    return record ? record->getString(key) : std::nullopt;
}

} // namespace

DictRef Library::bookDictFor(const std::string& bookId) const { return entry(books, bookId); }
DictRef Library::chapterDictFor(const std::string& chapterId) const { return entry(chapters, chapterId); }
DictRef Library::unitTypeDictFor(const std::string& unitTypeId) const { return entry(unitTypes, unitTypeId); }
DictRef Library::sourceDictForSourceId(const std::string& sourceId) const { return entry(sources, sourceId); }
DictRef Library::sourceDictForImageSource(const std::string& imageFile) const { return entry(imageSources, imageFile); }

DictRef Library::topicDictFor(const std::string& topicId) const
{
    // Topic records are many and may be read only when first used; their
    // ids are read as text as each is looked up.
    DictRef topic = entry(topics, topicId);
    // The conversion runs on every lookup of a topic, not only the first, so a topic fetched again
    // goes through idsAsText again.
    if (topic)
        idsAsText(*topic, {"topicId", "chapterId", "sourceId"});
    return topic;
}

std::optional<CopyrightSource> Library::sourceForSourceId(const std::string& sourceId)
{
    // The source is built only when its record exists, and it is given the id and this library
    // rather than the record itself.
    if (!sourceDictForSourceId(sourceId))
        return std::nullopt;
    return CopyrightSource(sourceId, this);
}

std::optional<ImageSource> Library::imageSource(const std::string& imageFile)
{
    if (!sourceDictForImageSource(imageFile))
        return std::nullopt;
    return ImageSource(imageFile, this);
}

std::optional<std::string> Library::firstBook() const
{
    // Null only when no books array was loaded; defaultStartPosition and the chapter walks across
    // a book all start from this first listed book.
    return booksArray ? booksArray->stringAt(0) : std::nullopt;
}

std::string Library::topicTitleForTopic(const std::string& topicId) const
{
    return field(topicDictFor(topicId), "title").value_or("???");
}

std::string Library::typeForTopic(const std::string& topicId) const
{
    // A topic with no record or no "type" field counts as "content" here, so stdIconForTopic gives
    // it document.png.
    return field(topicDictFor(topicId), "type").value_or("content");
}

std::optional<std::string> Library::chapterIdForTopic(const std::string& topicId) const
{
    return field(topicDictFor(topicId), "chapterId");
}

std::optional<std::string> Library::iconForTopic(const std::string& topicId) const
{
    return field(topicDictFor(topicId), "icon");
}

std::string Library::stdIconForTopic(const std::string& topicId) const
{
    const std::string type = typeForTopic(topicId);
    if (type == "content")
        return "document.png";
    if (type == "db")
        return "database.png";
    // Every other type, "section" and unknown ones included, gets this icon.
    return "calculator.png";
}

std::string Library::chapterTitleForChapter(const std::string& chapterId) const
{
    return field(chapterDictFor(chapterId), "title").value_or("???");
}

std::optional<std::string> Library::sectionTitleForChapter(const std::string& chapterId) const
{
    return field(chapterDictFor(chapterId), "section");
}

std::size_t Library::topicCountForChapterId(const std::string& chapterId) const
{
    DictRef chapter = chapterDictFor(chapterId);
    ArrayRef list = chapter ? chapter->getArray("topics") : nullptr;
    // A missing chapter and a chapter without a topic list both count 0.
    return list ? list->size() : 0;
}

std::string Library::bookTitleForBook(const std::string& bookId) const
{
    return field(bookDictFor(bookId), "title").value_or("???");
}

std::vector<std::string> Library::bookTitles() const
{
    std::vector<std::string> out;
    if (booksArray)
        for (const auto& id : booksArray->strings())
            out.push_back(bookTitleForBook(id));
    return out;
}

bool Library::isTopicShownInChapter(const std::string& topicId) const
{
    // Only the existence of the topic's record is checked here; no chapter list is consulted.
    return topicDictFor(topicId) != nullptr;
}

} // namespace fb
