/*
 * Runs a field's SQL against the library database and serves the rows through a cursor,
 * resultNumber. processSQL substitutes tags and reruns only a changed query, rebuilding rowKeys,
 * rows and the names equations see; namedValue and stringForKey read the current row, and the next
 * key moves the cursor. The topic is told whenever the set of names changes.
 */
#include "core/calc/DBField.h"

#include "core/calc/SqlResult.h"
#include "core/calc/Topic.h"
#include "core/library/Library.h"
#include "core/value/NumberText.h"

#include <algorithm>

namespace fb {

DBField::DBField(Topic* topic, const PlistDict& fieldDict, const DictRef& stateDict)
    : Field(topic, fieldDict), sql(fieldDict.stringOr("sql", ""))
{
    hidden = true;
    processSQL();
}

void DBField::processSQL()
{
    // A query whose tags reset this very field would run itself without end.
    if (running_)
        return;
    running_ = true;
    SqlQuery query = topic->processSql(sql);
    // processedSql starts empty, so the first call always runs the query; an unchanged query keeps
    // the old rows.
    if (processedSql != query) {
        processedSql = std::move(query);
        sqlite3* db = library().openLibraryDb();
        const SqlResult result = runQuery(db, *processedSql);
        Library::closeLibraryDb(db);
        readResult(result);
    }
    // With no rows the cursor is 0, so hasCurrentRow is false.
    setResultNumber(numRows >= 1 ? 1 : 0);
    running_ = false;
}

void DBField::readResult(const SqlResult& result)
{
    rowKeys.clear();
    std::vector<std::size_t> keyOfColumn;
    // A repeated column name shares the first one's key: columns a, b, a give rowKeys a, b and
    // keyOfColumn 0, 1, 0, so the later cell's text wins.
    for (const std::string& column : result.columns) {
        auto found = std::find(rowKeys.begin(), rowKeys.end(), column);
        keyOfColumn.push_back(std::size_t(found - rowKeys.begin()));
        if (found == rowKeys.end())
            rowKeys.push_back(column);
    }
    // For columns id, resultNum, positionKey is 1 and that cell of each row is overwritten with
    // the row's position.
    auto position = std::find(rowKeys.begin(), rowKeys.end(), "resultNum");
    const std::size_t positionKey = std::size_t(position - rowKeys.begin());
    if (position == rowKeys.end())
        rowKeys.push_back("resultNum");

    rows.clear();
    for (const auto& columns : result.rows) {
        std::vector<std::string> row(rowKeys.size());
        for (std::size_t c = 0; c < columns.size(); ++c)
            row[keyOfColumn[c]] = columns[c];
        // Positions count from 0 and the cursor from 1, so the row at cursor 1 holds "0".
        row[positionKey] = formatC("%d", int(rows.size()));
        rows.push_back(std::move(row));
    }
    numRows = std::int32_t(rows.size());

    names_.clear();
    for (const std::string& key : rowKeys)
        names_.push_back(fieldId + key);
    rowValues_.clear();
    // No current row is numbered 0, so this forces namedValue to rebuild its values.
    rowValuesFor_ = 0;
    topic->namesChanged();
}

void DBField::setResultNumber(std::int32_t number)
{
    const bool had = hasCurrentRow();
    resultNumber = number;
    // Moving from row 1 to 2 of 3 changes nothing for equations; moving from 3 to 4 removes the
    // column names, so the topic is told.
    if (hasCurrentRow() != had)
        topic->namesChanged();
}

void DBField::addNamedValues(std::vector<NamedValue>& values) const
{
    if (!hasCurrentRow())
        return;
    for (std::size_t i = 0; i < names_.size(); ++i)
        values.push_back({&names_[i], this, i});
}

const ValuePtr& DBField::namedValue(std::size_t index) const
{
    static const ValuePtr none;
    if (!hasCurrentRow() || index >= rowKeys.size())
        return none;
    // Values are made once per row and reused until the cursor moves.
    if (rowValuesFor_ != resultNumber) {
        rowValues_.clear();
        for (const std::string& text : rows[std::size_t(resultNumber - 1)])
            rowValues_.push_back(makeValue(CalcValue::initWithString(text)));
        rowValuesFor_ = resultNumber;
    }
    return rowValues_[index];
}

std::string DBField::debugText() const
{
    std::string text = formatC("Row: %d of %d<br>", resultNumber, numRows);
    if (hasCurrentRow()) {
        const auto& row = rows[std::size_t(resultNumber - 1)];
        for (std::size_t i = 0; i < rowKeys.size(); ++i)
            text += rowKeys[i] + "<t4>" + row[i] + "<br>";
    }
    return text + "<p>";
}

std::optional<std::string> DBField::stringForKey(const std::string& key)
{
    if (key == "fieldid")
        return fieldId;
    if (key == "_loop" || key == "loop")
        return numRows > 0 && resultNumber <= numRows ? "YES" : "NO";
    // Advances the cursor and reports whether a row is still current: with 2 rows, row 2 becomes 3
    // and the answer is NO.
    if (key == "_next" || key == "next") {
        setResultNumber(resultNumber + 1);
        return resultNumber <= numRows ? "YES" : "NO";
    }
    if (key == "_resultNum" || key == "resultNum" || key == "count")
        return formatC("%d", resultNumber);
    if (key == "numRows")
        return formatC("%d", numRows);
    if (key == "reset") {
        processSQL();
        return "";
    }
    if (key == "sql")
        return processedSql ? processedSql->expandedText() : "";
    if (key == "debug")
        return debugText();
    // Control keys are checked first, so a column named like one of them is unreachable here; past
    // the last row every other key, known or not, reads N/A.
    if (!hasCurrentRow())
        return "N/A";
    auto found = std::find(rowKeys.begin(), rowKeys.end(), key);
    if (found == rowKeys.end())
        return std::nullopt;
    return rows[std::size_t(resultNumber - 1)][std::size_t(found - rowKeys.begin())];
}

void DBField::saveTapeState(PlistDict& entry)
{
    entry.set("fieldId", fieldId);
    entry.set("fieldType", "db");
    entry.set("label", "");
    entry.set("shortLabel", "");
}

void DBField::refresh()
{
    processSQL();
}

} // namespace fb
