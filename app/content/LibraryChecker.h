// The state of one check run, shared by the files that check the library's
// structure (ContentCheck.cpp), its topics and fields (FieldCheck.cpp), its
// markup (MarkupCheck.cpp) and its equations (EquationCheck.cpp).
#pragma once

#include "app/content/Diagnostic.h"
#include "core/base/PropertyTree.h"

#include <map>
#include <set>
#include <string>
#include <vector>

struct sqlite3;

namespace fb::content {

// Where a problem lies: a topic and one of its fields, or another place.
struct Place {
    std::string text;
    std::string topicId = {};
    std::string fieldId = {};
};

// What a field check needs to know about the topic the field is in.
struct TopicScope {
    std::string topicId;
    std::set<std::string> fieldIds;
    // A database field's id joined to each column of its query: the names
    // old-style equations see for the current row.
    std::set<std::string> columnNames;
    // The value type of each field that has one (a unit's entry, "text" for
    // lists and text passages, "numeric" for loops).
    std::map<std::string, std::string> valueTypes;
};

class LibraryChecker {
public:
    LibraryChecker(std::string resourceFolder, DictRef root);
    ~LibraryChecker();
    LibraryChecker(const LibraryChecker&) = delete;
    LibraryChecker& operator=(const LibraryChecker&) = delete;

    Diagnostics run();

private:
    // ContentCheck.cpp
    void checkReadingLists();
    void checkIcon(const PlistDict& record, const Place& place);
    void checkTourPages();
    void checkUnitTypes();
    void checkUnitLabels(const PlistDict& units, const Place& familyPlace);
    bool hasUnits(const std::string& unitTypeId, const std::string& unitsId) const;
    // The entry type of a field's standard units, or "".
    std::string entryOfField(const PlistDict& field) const;
    std::string valueTypeOf(const PlistDict& field) const;
    void report(const Place& place, const std::string& message);

    // FieldCheck.cpp
    void checkTopic(const std::string& topicId, const PlistDict& topic);
    void checkField(TopicScope& scope, const PlistDict& field, const Place& place);
    void checkUnits(const PlistDict& field, const std::string& fieldType, const Place& place);
    void checkTags(const TopicScope& scope, const std::string& text, const Place& place);
    void checkTagNesting(const std::string& text, const Place& place);
    // Answers the names of the query's result columns.
    std::vector<std::string> checkSql(const TopicScope& scope, const std::string& sql, const Place& place);
    void checkRangeBounds(const TopicScope& scope, const std::string& table, const Place& place);

    // MarkupCheck.cpp
    void checkMarkup(const std::string& markup, const Place& place);
    void checkLink(const std::string& target, const Place& place);
    void checkImage(const std::string& file, const Place& place);

    // EquationCheck.cpp
    void checkEquation(const TopicScope& scope, const std::string& equation, bool oldStyle, const Place& place);
    void checkOldStyleNames(const TopicScope& scope, const PlistDict& topic);

    DictRef section(const char* key) const;

    std::string resources_;
    DictRef root_;
    sqlite3* db_ = nullptr;
    bool dbReported_ = false;
    Diagnostics problems_;
};

// "topic 12, field width", or "topic 12, field #3" for a field without id.
Place fieldPlace(const std::string& topicId, const PlistDict& field, std::size_t position);

} // namespace fb::content
