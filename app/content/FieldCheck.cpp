/*
 * Checks the fields of each topic. checkTopic makes two passes: the first collects field ids
 * (reporting duplicates and ids that clash with calendar tags) and their value types into a
 * TopicScope; the second runs checkField on each field, which dispatches on fieldType to the
 * markup, tag, equation, SQL, units and range checks. A db field adds its result columns to the
 * scope as it is checked, so only the fields after it see those columns in their equations.
 * checkOldStyleNames runs last, once the scope is complete.
 */
#include "app/content/LibraryChecker.h"

#include "app/content/MarkupTags.h"
#include "app/content/SubstitutionTags.h"

#include <sqlite3.h>

#include <cctype>
#include <cstdlib>
#include <map>
#include <sstream>

namespace fb::content {
namespace {

const std::set<std::string> kFieldTypes = {"entry", "text", "spacer", "calc", "list", "lookup", "db", "loop"};
const std::set<std::string> kComparisons = {"<", "<=", "=", ">=", ">"};

// The calendar tags and how many of their parts after the name are field ids.
const std::map<std::string, std::size_t> kCalendarTags = {
    {"businessDays", 2}, {"businessDaysTo", 2}, {"weekdayCount", 3}, {"dateFromWeekdays", 3}};

std::string trimmed(const std::string& text)
{
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos)
        return "";
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

// Always yields at least one part: split("a||b", "|") gives "a", "" and "b", and empty text gives
// one empty part.
std::vector<std::string> split(const std::string& text, const std::string& separator)
{
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (true) {
        auto at = text.find(separator, start);
        parts.push_back(text.substr(start, at == std::string::npos ? std::string::npos : at - start));
        if (at == std::string::npos)
            return parts;
        start = at + separator.size();
    }
}

// Whether a bound or count reads as a number of its own; the fields read
// it with every "," removed, and as 0 when nothing at its front is a number.
bool startsWithNumber(std::string text)
{
    // "1,000" is read as 1000 and passes; "abc" fails; leading blanks are skipped by strtod.
    std::erase(text, ',');
    char* end = nullptr;
    std::strtod(text.c_str(), &end);
    return end != text.c_str();
}

// An absent oldStyle counts as old-style.
bool isOldStyle(const PlistDict& field)
{
    return field.stringOr("oldStyle", "YES") == "YES";
}

} // namespace

void LibraryChecker::checkTopic(const std::string& topicId, const PlistDict& topic)
{
    const Place topicPlace{"topic " + topicId, topicId};
    checkIcon(topic, topicPlace);
    // A topic without fields is fine; fields of the wrong kind are reported and stop the topic's
    // field checks.
    const PlistValue* fieldsValue = topic.find("fields");
    if (!fieldsValue)
        return;
    auto fields = fieldsValue->array();
    if (!fields) {
        report(topicPlace, "fields must be a list of field descriptions");
        return;
    }
    TopicScope scope{topicId, {}, {}, {}};
    for (std::size_t i = 0; i < fields->size(); ++i) {
        auto field = fields->dictAt(i);
        if (!field)
            continue;
        const std::string fieldId = field->stringOr("fieldId", "");
        // A tag's object is looked up among the fields first, so a field
        // named as a calendar tag answers that tag's uses with nothing.
        if (kCalendarTags.count(fieldId))
            report(fieldPlace(topicId, *field, i),
                   "the field id " + fieldId + " hides the calendar tag [[" + fieldId + "...]] in the topic");
        // A duplicate id is reported on its later occurrence, and only the first occurrence's
        // value type is kept in the scope.
        if (!fieldId.empty() && !scope.fieldIds.insert(fieldId).second)
            report(fieldPlace(topicId, *field, i), "the field id " + fieldId + " is used twice in the topic");
        else if (auto type = valueTypeOf(*field); !type.empty())
            scope.valueTypes[fieldId] = type;
    }
    // The second pass runs only once every field id is known, so tags and equations may name
    // fields declared after them; entries that are not records were skipped above and are reported
    // here.
    for (std::size_t i = 0; i < fields->size(); ++i) {
        if (auto field = fields->dictAt(i))
            checkField(scope, *field, fieldPlace(topicId, *field, i));
        else
            report({"topic " + topicId + ", field #" + std::to_string(i + 1), topicId}, "the field is not a record");
    }
    checkOldStyleNames(scope, topic);
}

// A field without a type, or with an unknown one, is reported and gets no further checks.
void LibraryChecker::checkField(TopicScope& scope, const PlistDict& field, const Place& place)
{
    const std::string type = field.stringOr("fieldType", "");
    if (type.empty()) {
        report(place, "the field has no fieldType and is skipped");
        return;
    }
    if (!kFieldTypes.count(type)) {
        report(place, "unknown field type \"" + type + "\"");
        return;
    }
    // Only text and spacer fields may go without an id.
    if (field.stringOr("fieldId", "").empty() && type != "text" && type != "spacer")
        report(place, "the field has no fieldId");
    if (type == "entry" || type == "calc" || type == "lookup")
        checkUnits(field, type, place);

    // Labels of every field get markup checks; only a spacer's labels are also checked for tags.
    for (const char* key : {"label", "shortLabel"}) {
        checkMarkup(field.stringOr(key, ""), place);
        if (type == "spacer")
            checkTags(scope, field.stringOr(key, ""), place);
    }
    if (type == "text") {
        checkTags(scope, field.stringOr("text", ""), place);
        checkMarkup(field.stringOr("text", ""), place);
    } else if (type == "calc") {
        const std::string equation = field.stringOr("equation", "");
        // A calc whose units are text-entry holds a text template, not a formula, so it gets tag
        // and markup checks instead of parsing.
        if (entryOfField(field) == "text") {
            checkTags(scope, equation, place);
            checkMarkup(equation, place);
        } else {
            checkEquation(scope, equation, isOldStyle(field), place);
            // An accumulator's initial value is checked in the same style as its equation.
            if (field.stringOr("accumulator", "") == "YES")
                checkEquation(scope, field.stringOr("initialValue", ""), isOldStyle(field), place);
        }
    } else if (type == "lookup") {
        checkEquation(scope, field.stringOr("equation", ""), isOldStyle(field), place);
        const std::string table = field.stringOr("valueRanges", "");
        if (trimmed(table).empty())
            report(place, "the lookup has no valueRanges table");
        checkTags(scope, table, place);
        checkMarkup(table, place);
        checkRangeBounds(scope, table, place);
    } else if (type == "list" && field.stringOr("fromDb", "") == "YES") {
        checkTags(scope, field.stringOr("keyValues", ""), place);
        checkSql(scope, field.stringOr("keyValues", ""), place);
    } else if (type == "list") {
        checkMarkup(field.stringOr("keyValues", ""), place);
    } else if (type == "db") {
        checkTags(scope, field.stringOr("sql", ""), place);
        // Each column is stored as the field id followed by the column name, so field wood with
        // column density adds wooddensity, which old-style equations then accept as a variable.
        for (const auto& column : checkSql(scope, field.stringOr("sql", ""), place))
            scope.columnNames.insert(field.stringOr("fieldId", "") + column);
    } else if (type == "loop") {
        // The loop's start, end and increment are always checked as new-style equations.
        for (const char* key : {"start", "end", "increment"})
            checkEquation(scope, field.stringOr(key, ""), false, place);
        if (const std::string maxCount = field.stringOr("maxCount", ""); maxCount.empty())
            report(place, "the loop has no maxCount and never runs");
        else if (!startsWithNumber(maxCount))
            report(place, "the loop's maxCount \"" + maxCount + "\" is no number, so the loop never runs");
        if (!kComparisons.count(field.stringOr("comparison", "")))
            report(place, "unknown comparison \"" + field.stringOr("comparison", "") + "\" (one of <, <=, =, >=, >)");
    }
}

// Stops at the first missing layer: no unit type id, then an unknown unit type, then missing or
// unknown default units.
void LibraryChecker::checkUnits(const PlistDict& field, const std::string& fieldType, const Place& place)
{
    const std::string unitTypeId = field.stringOr("unitTypeId", "");
    if (unitTypeId.empty()) {
        report(place, "the " + fieldType + " field has no unitTypeId, so it has no value in units");
        return;
    }
    auto unitTypes = section("unitTypes");
    if (!unitTypes || !unitTypes->getDict(unitTypeId)) {
        report(place, "unit type " + unitTypeId + " does not exist");
        return;
    }
    const std::string unitsId = field.stringOr("defaultUnitsId", "");
    if (unitsId.empty())
        report(place, "the field has no defaultUnitsId, so its value converts to an error");
    else if (!hasUnits(unitTypeId, unitsId))
        report(place, "units " + unitsId + " do not exist in unit type " + unitTypeId);
}

// List and text fields yield text, loops numeric, other fields the entry type of their default
// units; an empty result is not recorded by checkTopic.
std::string LibraryChecker::valueTypeOf(const PlistDict& field) const
{
    const std::string type = field.stringOr("fieldType", "");
    if (type == "list" || type == "text")
        return "text";
    if (type == "loop")
        return "numeric";
    return entryOfField(field);
}

// The field's own defaultUnitsId falls back to the family's, and the matching record is found by
// its unitsId, as in hasUnits; "" when the family or units cannot be found.
std::string LibraryChecker::entryOfField(const PlistDict& field) const
{
    auto unitTypes = section("unitTypes");
    auto family = unitTypes ? unitTypes->getDict(field.stringOr("unitTypeId", "")) : nullptr;
    if (!family)
        return "";
    std::string unitsId = field.stringOr("defaultUnitsId", "");
    if (unitsId.empty())
        unitsId = family->stringOr("defaultUnitsId", "");
    if (auto units = family->getDict("units"))
        for (const auto& [key, value] : *units)
            if (auto unit = value.dict(); unit && unit->stringOr("unitsId", "") == unitsId)
                return unit->stringOr("entry", "");
    return "";
}

// Nesting is checked first over the whole text, then each tag alone: an unclosed tag is reported
// but still checked, a tag of more than four parts is skipped, and an object that is "topic" or a
// field id needs nothing more. Any other object must be a calendar tag followed by its count of
// field ids.
void LibraryChecker::checkTags(const TopicScope& scope, const std::string& text, const Place& place)
{
    checkTagNesting(text, place);
    for (const auto& tag : findSubstitutionTags(text)) {
        const std::string written = "[[" + tag.content + (tag.closed ? "]]" : "");
        if (!tag.closed)
            report(place, "the tag " + written + " has no closing ]]");
        if (tag.parts.size() > 4) {
            report(place, "the tag " + written + " has more than four parts and writes nothing");
            continue;
        }
        const std::string& object = tag.parts[0];
        if (object == "topic" || scope.fieldIds.count(object))
            continue;
        auto calendar = kCalendarTags.find(object);
        if (calendar == kCalendarTags.end()) {
            report(place, "the tag " + written + " names " + object + ", which is no field of the topic");
            continue;
        }
        // At most one "needs" message per tag: for [[businessDays|a]], a is checked at i=1, and at
        // i=2 the missing part is reported and the loop stops.
        for (std::size_t i = 1; i <= calendar->second; ++i) {
            if (i >= tag.parts.size())
                report(place, "the tag " + written + " needs " + std::to_string(calendar->second) + " field ids");
            else if (!scope.fieldIds.count(tag.parts[i]))
                report(place, "the tag " + written + " names " + tag.parts[i] + ", which is no field of the topic");
            if (i >= tag.parts.size())
                break;
        }
    }
}

// Keys are compared in lower case and conditions and loops are kept as stacks of objects, so
// [[a|if]]...[[b|endif]] is reported because the open condition is on a. Whatever stays open at
// the end is reported once per entry.
void LibraryChecker::checkTagNesting(const std::string& text, const Place& place)
{
    // Conditions close only on their own object, and a loop returns to its
    // start only from a next tag; anything else leaves text hidden.
    std::vector<std::string> conditions, loops;
    for (const auto& tag : findSubstitutionTags(text)) {
        if (tag.parts.size() < 2 || tag.parts.size() > 4)
            continue;
        const std::string& object = tag.parts[0];
        std::string key = tag.parts[1];
        for (auto& c : key)
            c = char(std::tolower(static_cast<unsigned char>(c)));
        if (key == "_if" || key == "if" || key == "ifnotempty" || key == "_ifodd" || key == "ifodd" || key == "ifipad")
            conditions.push_back(object);
        else if ((key == "_endif" || key == "endif") && !conditions.empty() && conditions.back() == object)
            conditions.pop_back();
        else if (key == "_endif" || key == "endif" || key == "_else" || key == "else") {
            if (conditions.empty() || conditions.back() != object)
                report(place, "the tag [[" + tag.content + "]] belongs to no open condition on " + object);
        } else if (key == "_loop" || key == "loop")
            loops.push_back(object);
        else if ((key == "_next" || key == "next") && (loops.empty() || loops.back() != object))
            report(place, "the tag [[" + tag.content + "]] belongs to no open loop on " + object);
        else if (key == "_next" || key == "next")
            loops.pop_back();
    }
    for (const auto& object : conditions)
        report(place, "a condition on " + object + " has no end tag, so the text after it may stay hidden");
    for (const auto& object : loops)
        report(place, "a loop on " + object + " has no next tag");
}

// Without a database the problem is reported once per checker, through dbReported_, and no columns
// come back. Otherwise the query is only prepared, never run, and the columns of its result are
// returned.
std::vector<std::string> LibraryChecker::checkSql(const TopicScope&, const std::string& sql, const Place& place)
{
    if (!db_) {
        if (!dbReported_)
            report({"library_v2.db"}, "the library database cannot be opened, so no query can run");
        dbReported_ = true;
        return {};
    }
    // A tag stands for one value, which 0 stands in for while preparing.
    const std::string query = replaceSubstitutionTags(sql, "0");
    sqlite3_stmt* stmt = nullptr;
    std::vector<std::string> columns;
    // sqlite3_prepare_v2 compiles only the first statement; text holding no statement (blank or
    // only comments) succeeds with a null stmt, which is reported next.
    if (sqlite3_prepare_v2(db_, query.c_str(), -1, &stmt, nullptr) != SQLITE_OK)
        report(place, "the SQL does not prepare: " + std::string(sqlite3_errmsg(db_)));
    else if (!stmt)
        report(place, "the SQL holds no statement");
    else
        for (int i = 0; i < sqlite3_column_count(stmt); ++i)
            columns.emplace_back(sqlite3_column_name(stmt, i));
    // sqlite3_finalize accepts a null statement, so this covers the failed and empty cases too.
    sqlite3_finalize(stmt);
    return columns;
}

// Tags are replaced by 0 first. Rows are split on line breaks, but when the second line is empty
// the table is taken to separate rows by blank lines: "1|2|a\n\n3|4|b" gives rows "1|2|a" and
// "3|4|b".
void LibraryChecker::checkRangeBounds(const TopicScope& scope, const std::string& table, const Place& place)
{
    const std::string text = replaceSubstitutionTags(table, "0");
    auto rows = split(text, "\n");
    if (rows.size() > 1 && rows[1].empty())
        rows = split(text, "\n\n");
    for (const auto& row : rows) {
        auto parts = split(row, "|");
        if (parts.size() > 3) {
            report(place, "the range row \"" + trimmed(row) + "\" has more than three parts and no value");
            continue;
        }
        // One or two parts: the first is both bounds; three: lower and upper.
        const std::size_t bounds = parts.size() == 3 ? 2 : 1;
        for (std::size_t i = 0; i < bounds; ++i) {
            const std::string bound = trimmed(parts[i]);
            if (bound.empty())
                continue;
            // A bound starting with @ names a field of the topic whose value serves as the bound.
            if (bound[0] == '@') {
                if (!scope.fieldIds.count(bound.substr(1)))
                    report(place, "the range bound " + bound + " names no field of the topic");
            } else if (!startsWithNumber(bound)) {
                // The text is read with commas removed, as startsWithNumber does, so "1,000"
                // passes.
                report(place, "the range bound \"" + bound + "\" is no number and reads as 0");
            }
        }
    }
}

} // namespace fb::content
