/*
 * Checks a built library in one pass per LibraryChecker: checkLibrary reads library.plist, then a
 * checker bound to the resource folder walks the reading lists, tour pages, the library
 * disclaimer, the unit types and every topic, collecting what it finds in problems_. The
 * constructor opens library_v2.db read-only and leaves db_ null when that fails, so the SQL checks
 * can report the missing database instead of preparing queries. run() moves problems_ out, so a
 * checker yields its diagnostics once. fieldPlace builds the Place text that names a field by its
 * id or by its position.
 */
#include "app/content/ContentCheck.h"

#include "app/content/LibraryChecker.h"

#include <sqlite3.h>

#include <cstdlib>
#include <filesystem>

namespace fb::content {
namespace {

// The entry types a units record may declare; a record whose entry is absent reads as "" and so is
// reported too.
const std::set<std::string> kTypeNames = {"numeric", "money", "feet", "inches", "angle", "mapLength", "mapArea",
                                          "date", "dateTime", "time", "d h:m", "h:m", "y m d", "weekdays", "text"};

// The whole string must be consumed by strtod: "1.5" and " 2" pass (strtod skips leading blanks),
// "1.5in", "2 " and "" fail.
bool isNumber(const std::string& text)
{
    char* end = nullptr;
    std::strtod(text.c_str(), &end);
    return !text.empty() && *end == '\0';
}

// A missing list reads as empty, so the loops over it simply run zero times.
std::vector<std::string> stringsOf(const ArrayRef& list)
{
    return list ? list->strings() : std::vector<std::string>{};
}

} // namespace

// A missing or non-dictionary library.plist yields this single diagnostic and no other check runs.
Diagnostics checkLibrary(const std::string& resourceFolder, PropertyListIO& plist)
{
    auto content = plist.read(resourceFolder + "/library.plist");
    if (!content || !content->dict())
        return {{"library.plist", "missing or not a property list"}};
    return LibraryChecker(resourceFolder, content->dict()).run();
}

// Fields without an id are named by their 1-based position: the third field of topic 7 becomes
// "topic 7, field #3", with an empty fieldId in the Place.
Place fieldPlace(const std::string& topicId, const PlistDict& field, std::size_t position)
{
    const std::string fieldId = field.stringOr("fieldId", "");
    const std::string name = fieldId.empty() ? "#" + std::to_string(position + 1) : fieldId;
    return {"topic " + topicId + ", field " + name, topicId, fieldId};
}

// sqlite3_open_v2 can hand back a handle even when it fails, so it is closed here and db_ reset to
// null, which checkSql reads as "no database".
LibraryChecker::LibraryChecker(std::string resourceFolder, DictRef root)
    : resources_(std::move(resourceFolder)), root_(std::move(root))
{
    const std::string path = resources_ + "/library_v2.db";
    if (sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        sqlite3_close(db_);
        db_ = nullptr;
    }
}

LibraryChecker::~LibraryChecker()
{
    // sqlite3_close accepts a null handle, so this holds whether or not the open succeeded.
    sqlite3_close(db_);
}

// The order of these calls is the order of the diagnostics; topics follow the iteration order of
// the topics dictionary.
Diagnostics LibraryChecker::run()
{
    checkReadingLists();
    checkTourPages();
    // Without a library section the disclaimer is checked as empty text.
    checkMarkup(section("library") ? section("library")->stringOr("disclaimer", "") : "", {"library disclaimer"});
    checkUnitTypes();
    if (auto topics = section("topics"))
        for (const auto& [topicId, record] : *topics)
            if (auto topic = record.dict())
                checkTopic(topicId, *topic);
    return std::move(problems_);
}

// Callers test the result, since any section may be absent from the plist.
DictRef LibraryChecker::section(const char* key) const
{
    return root_->getDict(key);
}

// The Place's topic and field ids are carried into the diagnostic so a problem can be tied to a
// topic or field.
void LibraryChecker::report(const Place& place, const std::string& message)
{
    problems_.push_back({place.text, message, place.topicId, place.fieldId});
}

// Follows the references level by level: the library's books list against the books section, each
// book's chapters against chapters, each chapter's topics against topics. A missing target section
// makes every reference to it count as missing.
void LibraryChecker::checkReadingLists()
{
    auto books = section("books"), chapters = section("chapters"), topics = section("topics");
    auto settings = section("library");
    for (const auto& bookId : stringsOf(settings ? settings->getArray("books") : nullptr))
        if (!books || !books->getDict(bookId))
            report({"library"}, "book " + bookId + " is listed but has no record");
    if (books)
        for (const auto& [bookId, value] : *books) {
            auto book = value.dict();
            if (!book)
                continue;
            checkIcon(*book, {"book " + bookId});
            for (const auto& chapterId : stringsOf(book->getArray("chapters")))
                if (!chapters || !chapters->getDict(chapterId))
                    report({"book " + bookId}, "chapter " + chapterId + " is listed but has no record");
        }
    if (chapters)
        for (const auto& [chapterId, value] : *chapters) {
            auto chapter = value.dict();
            if (!chapter)
                continue;
            checkIcon(*chapter, {"chapter " + chapterId});
            for (const auto& topicId : stringsOf(chapter->getArray("topics")))
                if (!topics || !topics->getDict(topicId))
                    report({"chapter " + chapterId}, "topic " + topicId + " is listed but has no record");
        }
}

// Only a non-empty icon name is checked against the images.
void LibraryChecker::checkIcon(const PlistDict& record, const Place& place)
{
    if (auto icon = record.stringOr("icon", ""); !icon.empty())
        checkImage(icon, place);
}

// Each tour page must be an array of at least two items: an image file name and a text. An empty
// image name is checked as TourPage-blank.png, and pages are numbered from 1 in the places.
void LibraryChecker::checkTourPages()
{
    auto pages = root_->getArray("tourPages");
    if (!pages)
        return;
    for (std::size_t i = 0; i < pages->size(); ++i) {
        const Place place{"tour page " + std::to_string(i + 1)};
        auto page = pages->at(i).array();
        if (!page || page->size() < 2) {
            report(place, "a tour page needs an image file name and a text");
            continue;
        }
        const std::string image = page->stringAt(0).value_or("");
        checkImage(image.empty() ? "TourPage-blank.png" : image, place);
        checkMarkup(page->stringAt(1).value_or(""), place);
    }
}

// Looks units up by the unitsId inside each record, not by the record's key in the units
// dictionary; false when the unit type or its units dictionary is missing.
bool LibraryChecker::hasUnits(const std::string& unitTypeId, const std::string& unitsId) const
{
    auto unitTypes = section("unitTypes");
    auto family = unitTypes ? unitTypes->getDict(unitTypeId) : nullptr;
    auto units = family ? family->getDict("units") : nullptr;
    if (!units)
        return false;
    for (const auto& [key, value] : *units)
        if (auto record = value.dict(); record && record->stringOr("unitsId", "") == unitsId)
            return true;
    return false;
}

// For each unit type: its default units must exist, labels must be distinct, and each units record
// needs a unitsId, a known entry type, numeric factor and offset when given, and
// us/metric/imperial references to units of the same family.
void LibraryChecker::checkUnitTypes()
{
    auto unitTypes = section("unitTypes");
    if (!unitTypes)
        return;
    for (const auto& [unitTypeId, value] : *unitTypes) {
        auto family = value.dict();
        if (!family)
            continue;
        const Place familyPlace{"unit type " + unitTypeId};
        const std::string defaultUnits = family->stringOr("defaultUnitsId", "");
        if (!defaultUnits.empty() && !hasUnits(unitTypeId, defaultUnits))
            report(familyPlace, "its default units " + defaultUnits + " do not exist");
        auto units = family->getDict("units");
        if (!units)
            continue;
        checkUnitLabels(*units, familyPlace);
        for (const auto& [key, unitValue] : *units) {
            auto unit = unitValue.dict();
            if (!unit)
                continue;
            const std::string unitsId = unit->stringOr("unitsId", "");
            if (unitsId.empty()) {
                // Records without a unitsId are reported once here and skipped by every later
                // check of the family.
                report(familyPlace, "the units record " + key + " has no unitsId and is ignored");
                continue;
            }
            const Place place{familyPlace.text + ", units " + unitsId};
            if (!kTypeNames.count(unit->stringOr("entry", "")))
                report(place, "unknown entry type \"" + unit->stringOr("entry", "") + "\"");
            for (const char* key : {"factor", "offset"})
                if (auto number = unit->stringOr(key, ""); !number.empty() && !isNumber(number))
                    report(place, std::string(key) + " \"" + number + "\" is not a number");
            for (const char* key : {"usUnitsId", "metricUnitsId", "imperialUnitsId"})
                if (auto other = unit->stringOr(key, ""); !other.empty() && !hasUnits(unitTypeId, other))
                    report(place, std::string(key) + " names units " + other + ", which do not exist");
        }
    }
}

// The label falls back to the title, so two units with neither share the empty label and are
// reported; emplace keeps the first units id for each label and reports every later one against
// it.
void LibraryChecker::checkUnitLabels(const PlistDict& units, const Place& familyPlace)
{
    // The units picker and the value rows show labels: two units of one
    // family under one label cannot be told apart there.
    std::map<std::string, std::string> firstWithLabel; // label → units id
    for (const auto& [key, value] : units) {
        auto unit = value.dict();
        const std::string unitsId = unit ? unit->stringOr("unitsId", "") : "";
        if (unitsId.empty())
            continue;
        std::string label = unit->stringOr("label", "");
        if (label.empty())
            label = unit->stringOr("title", "");
        const auto [first, isNew] = firstWithLabel.emplace(label, unitsId);
        if (!isNew)
            report(familyPlace, "units " + first->second + " and " + unitsId + " share the label \"" + label +
                                    "\"; the units picker cannot tell them apart");
    }
}

} // namespace fb::content
