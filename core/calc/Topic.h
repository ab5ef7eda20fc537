// One calculator topic at run time: its fields built from the content and
// the saved state, in content order; saving their state; tape and share
// records; and the text substitution that fills equations, queries, labels
// and passages from the fields' values.
//
// There is no dependency analysis: a layout pass refreshes every field in
// field order (refreshFields), so a field that reads a later one sees that
// field's value from the previous pass.
//
// The library's environment must name a calendar service and a date
// formatter: dates, "now" defaults and the calendar tags use them.
#pragma once

#include "core/calc/Field.h"
#include "core/calc/OldStyleVariables.h"
#include "core/calc/SqlTemplate.h"
#include "core/calc/TextSubstitution.h"
#include "core/library/CalendarUtils.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace fb {

class CalcField;
class DateFormatter;
class DBField;
class Library;
class LookupField;

class Topic {
public:
    // initWithTopicId:library: — id may be a link "topicId@fieldId=value",
    // which presets that field when it has a saved state record.
    Topic(const std::string& topicId, Library* library);
    // initWithTopicId:library:tapeDict: — the topic of a tape record, its
    // fields made from the record's entries so that its results show again.
    Topic(const std::string& topicId, Library* library, const PlistDict& tapeDict);
    ~Topic();
    Topic(const Topic&) = delete;
    Topic& operator=(const Topic&) = delete;

    Library* library;
    std::string topicId = "???";
    std::string title = "Unknown Topic";
    std::string shortTitle = "Unknown Topic";
    std::string desc;
    std::optional<std::string> iconFile;
    std::string type = "calc";
    std::string chapterId;
    std::string sourceId;
    std::vector<std::unique_ptr<Field>> fields;
    std::int32_t useCounter = 0;
    double lastUsed = 0; // seconds since 1 January 1970
    bool changed = false;
    // The width of the application window in points; "ifipad" conditions
    // hold on screens wider than 500.
    double windowWidth = 0;

    // The field with that id (the last one when ids repeat), or nullptr.
    Field* fieldForId(const std::string& fieldId) const;

    // Writes the topic's field records into the state tree, and the state
    // file when they changed.
    void saveState();
    void saveTapeState(PlistDict& record);
    void saveShareState(PlistDict& record);

    std::vector<std::string> fieldIdsSorted() const;
    FieldValues fieldValues() const;

    std::optional<std::string> stringForKey(const std::string& key) const;
    // Substitutes the tags of text in place; defaultReplacement stands for a
    // tag that answers nothing or "", or names no field.
    void processString(std::string& text, const std::string& defaultReplacement);
    // Substitutes the tags of an equation in place: numbers in full, and 0
    // for a tag that answers nothing.
    void processEquation(std::string& text);
    // Substitutes the tags of a query of the content, keeping the values
    // out of its SQL (see SqlTemplate).
    SqlQuery processSql(const std::string& sql);

    std::int64_t businessDaysFrom(const Field* from, const Field* to) const;
    double dateFrom(const Field* date, const Field* businessDays) const;
    std::int64_t weekdayCountFrom(const Field* from, const Field* to, const Field* withWeekdays) const;
    double dateFrom(const Field* date, const Field* weekdayCount, const Field* withWeekdays) const;

    std::string sectionChapterTitle() const;

    void resetLoops();
    void initializeCalcFields();
    void updateCalcFields();

    // One layout pass of the topic screen: every field refreshes in field
    // order, then the state is saved.
    void refreshFields();

    bool isTabletWidth() const { return windowWidth > 500; }
    CalendarUtils calendar() const;
    const DateFormatter& dateFormatter() const;
    // Now, in seconds since 1 January 2001.
    double now() const;
    // Field variables of old-style equations, kept between calculations.
    OldStyleVariables& oldStyleVariables() { return oldStyleVariables_; }
    // Counts the changes to the names fields give equations (fields added,
    // query columns appearing or going).
    std::uint64_t namesVersion() const { return namesVersion_; }
    void namesChanged() { ++namesVersion_; }

private:
    void readDescription(const PlistDict& topicDict);
    void addField(const PlistDict& fieldDict, const DictRef& stateDict);
    void applyPreferences(const PlistDict& state);
    void countUse(const PlistDict& state);
    void saveRecord(PlistDict& record, bool (*includes)(const Field&));
    void substitute(std::string& text, std::string_view defaultReplacement, TextSubstitution::Numbers numbers);

    std::unordered_map<std::string, Field*> fieldIndex_;
    // The calculated and lookup fields in field order, which loops recalculate;
    // one of each pair is set.
    std::vector<std::pair<CalcField*, LookupField*>> loopRecalculated_;
    std::vector<DBField*> dbFields_;
    OldStyleVariables oldStyleVariables_;
    std::uint64_t namesVersion_ = 0;
};

} // namespace fb
