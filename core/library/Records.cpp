#include "core/library/Records.h"

#include "core/library/Library.h"

namespace fb {
namespace {

// Gives an empty string both for a null record and for an absent key.
std::string str(const DictRef& record, const char* key)
{
    return record ? record->stringOr(key, "") : std::string();
}

// Only the exact text "YES" counts; an absent key, "yes" or "1" all read as false.
bool isYes(const DictRef& record, const char* key)
{
    return record && record->getString(key) == "YES";
}

} // namespace

Book::Book(const std::string& id, Library* library) : library_(library)
{
    std::string key = id;
    DictRef record = library->bookDictFor(key);
    // The fallback rewrites key, so the bookId default below is the first book's id rather than
    // the unknown one.
    if (!record)
        if (auto first = library->firstBook())
            record = library->bookDictFor(key = *first);
    if (!record) {
        bookId = "???";
        return;
    }
    // The record's own bookId wins over the key it was found under.
    bookId = record->stringOr("bookId", key);
    title = str(record, "title");
    desc = str(record, "desc");
    iconFile = str(record, "icon");
    chapters = record->getArray("chapters");
}

std::vector<std::string> Book::chapterIds() const
{
    std::vector<std::string> out;
    // A book whose record has no chapter list yields an empty list.
    if (chapters)
        for (const auto& id : chapters->strings())
            if (library_->chapterDictFor(id))
                out.push_back(id);
    return out;
}

Chapter::Chapter(const std::string& id, Library* library) : library_(library)
{
    DictRef record = library->chapterDictFor(id);
    if (!record) {
        chapterId = "???";
        return;
    }
    chapterId = record->stringOr("chapterId", id);
    title = str(record, "title");
    section = str(record, "section");
    desc = str(record, "desc");
    iconFile = str(record, "icon");
    // The list is deep-copied, so clearing it in cleanup leaves the content record's list as it
    // was.
    if (ArrayRef list = record->getArray("topics"))
        topics = PlistValue(list).deepCopy().array();
}

std::vector<std::string> Chapter::topicIds() const
{
    std::vector<std::string> out;
    // After cleanup, library_ is null and this returns nothing.
    if (topics && library_)
        for (const auto& id : topics->strings())
            if (library_->isTopicShownInChapter(id))
                out.push_back(id);
    return out;
}

std::size_t Chapter::topicCount() const
{
    // Counts only the ids that pass the filter, not the raw length of the list.
    return topics ? topicIds().size() : 0;
}

void Chapter::cleanup()
{
    if (topics)
        topics->clear();
    topics = nullptr;
    library_ = nullptr;
}

CopyrightSource::CopyrightSource(const std::string& id, Library* library)
{
    DictRef record = library->sourceDictForSourceId(id);
    if (!record) {
        sourceId = "???";
        return;
    }
    sourceId = record->stringOr("sourceId", id);
    title = str(record, "title");
    sourceFile = str(record, "sourceFile");
    sourceURL = str(record, "sourceURL");
    type = str(record, "sourceType");
    otherTitle = str(record, "sourceOther");
    otherURL = str(record, "sourceOtherURL");
    isDefault = isYes(record, "sourceIsDefault");
}

ImageSource::ImageSource(const std::string& file, Library* library) : imageFile(file)
{
    DictRef record = library->sourceDictForImageSource(file);
    sourceId = str(record, "sourceId");
    attribution = str(record, "attribution");
    sourceURL = str(record, "sourceURL");
    sourceChanged = isYes(record, "sourceChanged");
}

} // namespace fb
