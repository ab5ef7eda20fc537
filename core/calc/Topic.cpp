/*
 * Builds a topic from the library's content description and saved state, then serves the fields
 * and the screen: saving state, tape and share records, text substitution and calendar arithmetic.
 * Both constructors read the description and make each field by its "fieldType". addField puts
 * every field into three places: fields, the id index, and the field-ordered lists of calculated,
 * lookup and query fields that the loop and reset methods walk. saveState writes every field's
 * record into the state tree, and asks the library to write the file only when something besides
 * the use count changed. All substitution runs through TextSubstitution: a StringOutput for text
 * and equations, and a SqlTemplate for queries.
 */
#include "core/calc/Topic.h"

#include "core/calc/CalcField.h"
#include "core/calc/DBField.h"
#include "core/calc/EntryField.h"
#include "core/calc/IntegerText.h"
#include "core/calc/ListField.h"
#include "core/calc/LookupField.h"
#include "core/calc/LoopField.h"
#include "core/calc/SpacerField.h"
#include "core/calc/TextField.h"
#include "core/calc/TextSubstitution.h"
#include "core/library/Library.h"
#include "core/value/NumberFormat.h"
#include "core/value/NumberText.h"

#include <algorithm>

namespace fb {
namespace {

// Maps the content's "fieldType" to a field class. An unknown or missing type gives nullptr, which
// addField drops, so that field never appears in the topic.
std::unique_ptr<Field> makeField(Topic* topic, const PlistDict& fieldDict, const DictRef& stateDict)
{
    const std::string type = fieldDict.stringOr("fieldType", "");
    if (type == "entry")
        return std::make_unique<EntryField>(topic, fieldDict, stateDict);
    if (type == "text")
        return std::make_unique<TextField>(topic, fieldDict, stateDict);
    if (type == "spacer")
        return std::make_unique<SpacerField>(topic, fieldDict, stateDict);
    if (type == "calc")
        return std::make_unique<CalcField>(topic, fieldDict, stateDict);
    if (type == "list")
        return std::make_unique<ListField>(topic, fieldDict, stateDict);
    if (type == "lookup")
        return std::make_unique<LookupField>(topic, fieldDict, stateDict);
    if (type == "db")
        return std::make_unique<DBField>(topic, fieldDict, stateDict);
    if (type == "loop")
        return std::make_unique<LoopField>(topic, fieldDict, stateDict);
    return nullptr;
}

struct Preset {
    std::string fieldId;
    std::string value;
};

// "topicId@fieldId=value": the topic, and the field to preset with the value.
std::string splitLink(const std::string& link, std::optional<Preset>& preset)
{
    // For "abc@f=5" the id is "abc" and field "f" is preset to "5". The value starts after the
    // first '=', so "abc@f=x=y" presets "x=y". "abc@f" still cuts the id at '@' but sets no
    // preset, and a link without '@' is the id whole.
    const std::size_t at = link.find('@');
    if (at == std::string::npos)
        return link;
    const std::string rest = link.substr(at + 1);
    if (const std::size_t equals = rest.find('='); equals != std::string::npos)
        preset = Preset{rest.substr(0, equals), rest.substr(equals + 1)};
    return link.substr(0, at);
}

// A null parent gives null rather than a call through it, so a topic without saved records makes
// its fields with no state record.
DictRef childDict(const DictRef& parent, const std::string& key)
{
    return parent ? parent->getDict(key) : nullptr;
}

// A field without a current value counts as date 0.
double dateOf(const Field* field)
{
    return field->currentValue() ? field->currentValue()->numericValue() : 0;
}

std::int32_t integerOf(const Field* field)
{
    return readIntValue(field->rawString());
}

} // namespace

Topic::Topic(const std::string& topicIdOrLink, Library* library) : library(library), oldStyleVariables_(*this)
{
    std::optional<Preset> preset;
    const std::string id = splitLink(topicIdOrLink, preset);
    DictRef topicDict = library->topicDictFor(id);
    // An unknown or empty description leaves the default id and titles and no fields, and counts
    // no use.
    if (!topicDict || topicDict->empty())
        return;
    readDescription(*topicDict);
    sourceId = topicDict->stringOr("sourceId", "");
    // readDescription has just overwritten topicId with the description's value, which is empty
    // when the key is absent; the requested id fills it then.
    if (topicId.empty())
        topicId = id;

    DictRef state = library->stateDictForTopic(topicId);
    DictRef fieldStates = state->getDict("fields");
    if (ArrayRef descriptions = topicDict->getArray("fields")) {
        for (const PlistValue& item : *descriptions) {
            DictRef fieldDict = item.dict();
            if (!fieldDict)
                continue;
            const std::string fieldId = fieldDict->stringOr("fieldId", "");
            // A global field takes its record from the library's global states, keyed by field id,
            // so topics holding the same global field read one shared record.
            DictRef record = isYes(*fieldDict, "global") ? childDict(library->globalStates, fieldId)
                                                          : childDict(fieldStates, fieldId);
            // The preset is written into the saved record before the field reads it, so a field
            // that has no record is not preset.
            if (preset && record && fieldId == preset->fieldId)
                record->set("value", preset->value);
            addField(*fieldDict, record);
        }
    }
    // Runs after all fields exist, because it converts each of them.
    applyPreferences(*state);
    countUse(*state);
}

Topic::Topic(const std::string& topicId, Library* library, const PlistDict& tapeDict)
    : library(library), oldStyleVariables_(*this)
{
    DictRef topicDict = library->topicDictFor(topicId);
    if (!topicDict || topicDict->empty())
        return;
    readDescription(*topicDict);
    // this-> is needed because the parameter topicId hides the member.
    if (this->topicId.empty())
        this->topicId = topicId;

    DictRef entries = tapeDict.getDict("fields");
    if (ArrayRef descriptions = topicDict->getArray("fields")) {
        for (const PlistValue& item : *descriptions) {
            if (DictRef fieldDict = item.dict())
                addField(*fieldDict, childDict(entries, fieldDict->stringOr("fieldId", "")));
        }
    }
    // Tape topics get no preset and no preference change, but opening one still counts a use in
    // the topic's saved state.
    countUse(*library->stateDictForTopic(this->topicId));
}

Topic::~Topic() = default;

// Missing keys reset members to empty, replacing the constructor-time defaults such as "Unknown
// Topic"; a missing type becomes "calc".
void Topic::readDescription(const PlistDict& topicDict)
{
    title = topicDict.stringOr("title", "");
    shortTitle = topicDict.stringOr("shortTitle", "");
    topicId = topicDict.stringOr("topicId", "");
    desc = topicDict.stringOr("desc", "");
    iconFile = topicDict.getString("icon");
    chapterId = topicDict.stringOr("chapterId", "");
    type = topicDict.stringOr("type", "calc");
}

void Topic::addField(const PlistDict& fieldDict, const DictRef& stateDict)
{
    std::unique_ptr<Field> field = makeField(this, fieldDict, stateDict);
    if (!field)
        return;
    Field* made = field.get();
    fields.push_back(std::move(field));
    // With repeated ids the index keeps the last field, while fields keeps every one.
    fieldIndex_[made->fieldId] = made;
    namesChanged();
    auto* calc = dynamic_cast<CalcField*>(made);
    auto* lookup = dynamic_cast<LookupField*>(made);
    // The pair keeps field order for loop recalculation. If both casts succeed, the loop methods
    // take the calculated branch.
    if (calc || lookup)
        loopRecalculated_.push_back({calc, lookup});
    if (auto* db = dynamic_cast<DBField*>(made))
        dbFields_.push_back(db);
}

void Topic::applyPreferences(const PlistDict& state)
{
    // A state without the key is read as "us" (and "1" below); fields convert only when the saved
    // preference differs from the library's.
    if (state.stringOr("unitsPref", "us") != library->unitsPref) {
        for (auto& field : fields)
            field->changeUnitsPref(library->unitsPref);
    }
    if (state.stringOr("moneyPref", "1") != library->moneyPref) {
        for (auto& field : fields)
            field->changeMoneyPref(library->moneyPref);
    }
}

void Topic::countUse(const PlistDict& state)
{
    // The counter is stored as text, so "7" makes 8. now() counts from 2001, and the constant
    // shifts it to the 1970-based lastUsed.
    useCounter = readIntValue(state.stringOr("useCounter", "0")) + 1;
    lastUsed = now() + kUnixToReferenceSeconds;
    changed = false;
}

Field* Topic::fieldForId(const std::string& fieldId) const
{
    auto found = fieldIndex_.find(fieldId);
    return found == fieldIndex_.end() ? nullptr : found->second;
}

void Topic::saveState()
{
    DictRef state = library->stateDictForTopic(topicId);
    // Every layout pass saves, but most change nothing: the whole state
    // file is written only when this topic's records (or the global
    // fields' records) differ from what they held. Opening a topic counts
    // a use, which alone is not worth a write of the whole file on the way
    // to the first frame; it goes with the next write, at the latest at quit.
    const auto withoutUse = [](const DictRef& record) {
        // A deep copy keeps the snapshot apart from the set calls that follow. The use keys are
        // removed so that a use alone compares equal.
        PlistValue copy = PlistValue(record).deepCopy();
        copy.dict()->remove("useCounter");
        copy.dict()->remove("lastUsed");
        return copy;
    };
    const PlistValue before = withoutUse(state);
    // The global records are snapshotted whole, because global fields write there rather than into
    // this topic's state.
    const PlistValue globalsBefore = library->globalStates ? PlistValue(library->globalStates).deepCopy() : PlistValue();
    state->set("topicId", topicId);
    state->set("unitsPref", library->unitsPref);
    state->set("moneyPref", library->moneyPref);
    state->set("useCounter", formatC("%d", useCounter));
    state->set("lastUsed", formatNumber("%f", lastUsed));
    DictRef fieldStates = state->getDict("fields");
    // A state without "fields" gets a new dictionary, so every field has somewhere to write.
    if (!fieldStates) {
        fieldStates = PlistDict::make();
        state->set("fields", fieldStates);
    }
    for (auto& field : fields) {
        // Global fields fall back to this topic's records when the library has no global states.
        const DictRef& container = field->global && library->globalStates ? library->globalStates : fieldStates;
        DictRef record = container->getDict(field->fieldId);
        if (!record) {
            record = PlistDict::make();
            container->set(field->fieldId, record);
        }
        field->saveState(*record);
    }
    const bool globalsChanged = library->globalStates && !(PlistValue(library->globalStates) == globalsBefore);
    // A state that differs only in useCounter, say 7 to 8, is not written. A changed topicId,
    // preference or field record is written.
    if (globalsChanged || !(withoutUse(state) == before))
        library->saveStates();
}

void Topic::saveRecord(PlistDict& record, bool (*includes)(const Field&))
{
    // Each query field runs its SQL again before the fields write their entries.
    resetLoops();
    record.set("topicId", topicId);
    record.set("title", title);
    // A record names a short title only when the content gives the topic
    // one; without it the tape's title bar shows the full title instead of
    // staying blank.
    if (const DictRef description = library->topicDictFor(topicId); description && description->contains("shortTitle"))
        record.set("shortTitle", shortTitle);
    if (iconFile)
        record.set("icon", *iconFile);
    DictRef entries = PlistDict::make();
    ArrayRef fieldList = PlistArray::make();
    for (auto& field : fields) {
        if (!includes(*field))
            continue;
        DictRef entry = PlistDict::make();
        field->saveTapeState(*entry);
        // With repeated ids, fieldList names the id once, at its first place, while entries ends
        // with the last field's entry.
        if (!entries->contains(field->fieldId))
            fieldList->append(field->fieldId);
        entries->set(field->fieldId, entry);
    }
    record.set("fields", entries);
    record.set("fieldList", fieldList);
}

void Topic::saveTapeState(PlistDict& record)
{
    // Only fields whose sendToTape is exactly "YES" go to the tape.
    saveRecord(record, [](const Field& field) { return field.sendToTape == "YES"; });
}

void Topic::saveShareState(PlistDict& record)
{
    // Shares include every field that is not hidden.
    saveRecord(record, [](const Field& field) { return !field.hidden; });
}

std::vector<std::string> Topic::fieldIdsSorted() const
{
    std::vector<std::string> ids;
    for (const auto& field : fields)
        field->addFieldIds(ids);
    // Stable sorting keeps field order among ids the comparison counts as equal.
    std::stable_sort(ids.begin(), ids.end(), [](const std::string& a, const std::string& b) { return lengthDescCompare(a, b) < 0; });
    return ids;
}

FieldValues Topic::fieldValues() const
{
    FieldValues values;
    for (const auto& field : fields)
        field->addFieldValues(values);
    return values;
}

std::optional<std::string> Topic::stringForKey(const std::string& key) const
{
    if (key == "title")
        return title;
    if (key == "topicId")
        return topicId;
    if (key == "shortTitle")
        return shortTitle;
    // Any other key gives no answer, not an empty string.
    return std::nullopt;
}

void Topic::processString(std::string& text, const std::string& defaultReplacement)
{
    substitute(text, defaultReplacement, TextSubstitution::Numbers::printed);
}

void Topic::processEquation(std::string& text)
{
    substitute(text, "0", TextSubstitution::Numbers::full);
}

void Topic::substitute(std::string& text, std::string_view defaultReplacement, TextSubstitution::Numbers numbers)
{
    // StringOutput appends into text itself, so the source is moved out and text is emptied first.
    // A moved-from string's contents are unspecified, hence the clear.
    const std::string source = std::move(text);
    text.clear();
    StringOutput output(text);
    TextSubstitution(*this, defaultReplacement, output, numbers).run(source);
}

SqlQuery Topic::processSql(const std::string& sql)
{
    SqlTemplate query;
    // SQL tags that answer nothing write an empty value, and numbers print as text shows them.
    TextSubstitution(*this, "", query).run(sql);
    return query.query();
}

std::int64_t Topic::businessDaysFrom(const Field* from, const Field* to) const
{
    // A missing field gives 0 days rather than a calendar call.
    if (!from || !to)
        return 0;
    return calendar().businessDaysFrom(dateOf(from), dateOf(to));
}

double Topic::dateFrom(const Field* date, const Field* businessDays) const
{
    if (!date)
        return 0;
    // Without a business-day field the date comes back unchanged.
    if (!businessDays)
        return dateOf(date);
    return calendar().dateFromBusinessDays(dateOf(date), integerOf(businessDays));
}

std::int64_t Topic::weekdayCountFrom(const Field* from, const Field* to, const Field* withWeekdays) const
{
    if (!from || !to || !withWeekdays)
        return 0;
    return calendar().weekdayCountFrom(dateOf(from), dateOf(to), integerOf(withWeekdays));
}

double Topic::dateFrom(const Field* date, const Field* weekdayCount, const Field* withWeekdays) const
{
    // Any missing field gives date 0.
    if (!date || !weekdayCount || !withWeekdays)
        return 0;
    return calendar().dateFromWeekdayCount(dateOf(date), integerOf(weekdayCount), integerOf(withWeekdays));
}

std::string Topic::sectionChapterTitle() const
{
    const std::string chapter = library->chapterTitleForChapter(chapterId);
    const std::string section = library->sectionTitleForChapter(chapterId).value_or("");
    // Section "Loans" and chapter "Mortgage" give "Loans: Mortgage"; with no section title, only
    // the chapter shows.
    return section.empty() ? chapter : section + ": " + chapter;
}

void Topic::resetLoops()
{
    for (DBField* field : dbFields_)
        field->processSQL();
}

void Topic::initializeCalcFields()
{
    // Calculated fields take their first value here, while lookups calculate exactly as in
    // updateCalcFields.
    for (const auto& [calc, lookup] : loopRecalculated_) {
        if (calc)
            calc->initializeValue();
        else
            lookup->calculate();
    }
}

void Topic::updateCalcFields()
{
    for (const auto& [calc, lookup] : loopRecalculated_) {
        if (calc)
            calc->loopCalculate();
        else
            lookup->calculate();
    }
}

void Topic::refreshFields()
{
    for (auto& field : fields)
        field->refresh();
    saveState();
}

CalendarUtils Topic::calendar() const
{
    // A new CalendarUtils is built on the environment's calendar at each call.
    return CalendarUtils(*library->environment().calendar);
}

const DateFormatter& Topic::dateFormatter() const
{
    return *library->environment().dateFormatter;
}

double Topic::now() const
{
    return library->clock().now();
}

} // namespace fb
