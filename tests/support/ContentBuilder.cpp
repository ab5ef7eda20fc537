/*
 * Builds an in-memory plist tree of a library's content: a "library" section holding the title and
 * the ordered list of book ids, plus "books", "chapters" and "topics" dicts keyed by id. section()
 * creates each of these on first use. Every builder method returns *this, so calls chain. Nothing
 * reaches the disk until writeTo saves the whole tree as one file.
 */
#include "tests/support/ContentBuilder.h"

#include "platform/plist/LibplistIO.h"

namespace fb::test {
namespace {

ArrayRef stringList(std::initializer_list<const char*> items)
{
    auto list = PlistArray::make();
    for (auto item : items)
        list->append(item);
    return list;
}

} // namespace

ContentBuilder::ContentBuilder() : root_(PlistDict::make())
{
    // The empty "books" array must exist here, because book() appends to it without checking.
    auto settings = section("library");
    settings->set("title", "Test Library");
    settings->set("books", PlistArray::make());
}

DictRef ContentBuilder::section(const char* key)
{
    if (!root_->getDict(key))
        root_->set(key, PlistDict::make());
    return root_->getDict(key);
}

ContentBuilder& ContentBuilder::setting(const std::string& key, const std::string& value)
{
    section("library")->set(key, value);
    return *this;
}

ContentBuilder& ContentBuilder::book(const std::string& id, const std::string& title, std::initializer_list<const char*> chapters)
{
    auto record = PlistDict::make();
    record->set("bookId", id);
    record->set("title", title);
    record->set("chapters", stringList(chapters));
    // The id is appended on every call, so giving the same id twice lists it twice under
    // library/books.
    section("books")->set(id, record);
    section("library")->getArray("books")->append(id);
    return *this;
}

ContentBuilder& ContentBuilder::chapter(const std::string& id, std::initializer_list<const char*> topics, bool noTopics)
{
    auto record = PlistDict::make();
    record->set("chapterId", id);
    record->set("title", "Chapter " + id);
    // With noTopics the key is absent; otherwise an empty list is still written as an empty array.
    if (!noTopics)
        record->set("topics", stringList(topics));
    section("chapters")->set(id, record);
    return *this;
}

ContentBuilder& ContentBuilder::topic(const std::string& id, const std::string& chapterId, const std::string& type,
                                      const std::string& title)
{
    auto record = PlistDict::make();
    record->set("topicId", id);
    record->set("chapterId", chapterId);
    // An empty title becomes "Topic <id>", e.g. "Topic 3".
    record->set("title", title.empty() ? "Topic " + id : title);
    if (!type.empty())
        record->set("type", type);
    section("topics")->set(id, record);
    return *this;
}

ContentBuilder& ContentBuilder::field(const std::string& topicId,
                                      std::initializer_list<std::pair<const char*, std::string>> description)
{
    // topicId must name a topic already added with topic().
    DictRef topic = section("topics")->getDict(topicId);
    // The fields array is made on the first field; each later call appends one more dict.
    if (!topic->getArray("fields"))
        topic->set("fields", PlistArray::make());
    auto record = PlistDict::make();
    for (const auto& [key, value] : description)
        record->set(key, value);
    topic->getArray("fields")->append(record);
    return *this;
}

void ContentBuilder::writeTo(const std::string& folder) const
{
    // The file name is fixed, and each call writes the whole tree again.
    LibplistIO().write(folder + "/library.plist", root_);
}

} // namespace fb::test
