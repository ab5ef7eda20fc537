// Builds small content files for tests: books, chapters and topics by id.
#pragma once

#include "core/base/PropertyTree.h"

#include <initializer_list>
#include <string>
#include <utility>

namespace fb::test {

class ContentBuilder {
public:
    ContentBuilder();

    ContentBuilder& setting(const std::string& key, const std::string& value);
    ContentBuilder& book(const std::string& id, const std::string& title, std::initializer_list<const char*> chapters);
    // An absent topic list (as opposed to an empty one) with noTopics.
    ContentBuilder& chapter(const std::string& id, std::initializer_list<const char*> topics, bool noTopics = false);
    // type "" leaves the key out.
    ContentBuilder& topic(const std::string& id, const std::string& chapterId, const std::string& type = "calc",
                          const std::string& title = "");

    // Appends a field description, given as key and value strings, to a
    // topic made with topic().
    ContentBuilder& field(const std::string& topicId,
                          std::initializer_list<std::pair<const char*, std::string>> description);

    DictRef root() const { return root_; }
    // Writes library.plist into folder.
    void writeTo(const std::string& folder) const;

private:
    DictRef section(const char* key);
    DictRef root_;
};

} // namespace fb::test
