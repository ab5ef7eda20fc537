/*
 * Builds a list field's entries and keeps its selection and value in step: each selection change
 * goes through selectIndex, which also sets the value to the selected key. selectKey and refresh
 * rebuild the entries first through updateValues, so a selection is made against the current list.
 */
#include "core/calc/ListField.h"

#include "core/calc/SqlResult.h"
#include "core/calc/TextParts.h"
#include "core/calc/Topic.h"
#include "core/library/Library.h"

namespace fb {
ListField::ListField(Topic* topic, const PlistDict& fieldDict, const DictRef& stateDict)
    : LabelledField(topic, fieldDict),
      defaultValue(fieldDict.getString("defaultValue")),
      fromDb(fieldDict.stringOr("fromDb", "NO")),
      keyValues(fieldDict.stringOr("keyValues", ""))
{
    // A saved record reselects its key; without one the default key is selected.
    if (stateDict)
        loadState(*stateDict);
    else
        reset();
}

void ListField::updateValues()
{
    if (isFromDb())
        splitKeysValuesDb();
    else if (!built_)
        splitKeysValues();
}

void ListField::splitKeysValues()
{
    keys.clear();
    values.clear();
    built_ = true;
    const std::string current = rawString();
    for (const std::string& entry : splitText(keyValues, "\n")) {
        const auto parts = splitText(entry, "|");
        // A line with more than one "|" is skipped; a line without one gives a key that is also
        // its text.
        if (parts.size() > 2)
            continue;
        keys.emplace_back(trimWhitespace(parts[0]));
        values.emplace_back(trimWhitespace(parts.back()));
        // Only the index follows the current value here; the value itself is left as it was.
        if (current == keys.back())
            selectedIndex = std::int64_t(keys.size()) - 1;
    }
}

void ListField::splitKeysValuesDb()
{
    SqlQuery query = topic->processSql(keyValues);
    // Tags in the query are substituted first, so a query that substitutes to the same text keeps
    // the entries and the selection.
    if (sql == query)
        return;
    Library& lib = library();
    sqlite3* db = lib.openLibraryDb();
    keys.clear();
    values.clear();
    built_ = true;
    // The selection is cleared before the new rows arrive, and the value becomes "" until a key is
    // selected again.
    selectIndex(-1);
    sql = std::move(query);
    const SqlResult result = runQuery(db, *sql);
    Library::closeLibraryDb(db);
    for (const auto& row : result.rows) {
        // Rows without columns are skipped; a one-column row uses its key as its text.
        if (row.empty())
            continue;
        keys.push_back(row[0]);
        values.push_back(row.size() > 1 ? row[1] : row[0]);
    }
}

void ListField::selectIndex(std::int64_t index)
{
    if (index >= 0 && index < std::int64_t(keys.size())) {
        selectedIndex = index;
        setCurrentValue(makeValue(CalcValue::initWithString(keys[std::size_t(index)])));
    } else {
        selectedIndex = -1;
        // A cleared selection still sets a value, the empty string, rather than none.
        setCurrentValue(makeValue(CalcValue::initWithString("")));
    }
}

void ListField::selectKey(const std::optional<std::string>& key)
{
    updateValues();
    if (key) {
        const std::string_view wanted = trimWhitespace(*key);
        for (std::size_t i = 0; i < keys.size(); ++i) {
            if (keys[i] == wanted) {
                selectIndex(std::int64_t(i));
                return;
            }
        }
    }
    selectIndex(-1);
}

std::string ListField::selectedValue() const
{
    if (selectedIndex < 0 || selectedIndex >= std::int64_t(values.size()))
        return "";
    return values[std::size_t(selectedIndex)];
}

void ListField::reset()
{
    selectKey(defaultValue);
}

void ListField::saveState(PlistDict& record) const
{
    saveValueState(record, currentValue_);
}

void ListField::loadState(const PlistDict& record)
{
    // A saved key that is no longer in the list leaves nothing selected.
    selectKey(record.getString("value"));
}

void ListField::saveTapeState(PlistDict& entry)
{
    saveLabelledTapeState(entry);
    if (currentValue_) {
        currentValue_->saveToDictionary(entry);
        if (currentValue_->stringValue())
            entry.set("text", selectedValue());
    }
}

std::optional<std::string> ListField::stringForKey(const std::string& key)
{
    if (key == "formatted")
        return selectedValue();
    return Field::stringForKey(key);
}

void ListField::refresh()
{
    updateValues();
}

} // namespace fb
