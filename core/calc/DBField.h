// A hidden field that runs a query of the content against the library
// database and exposes the rows: the current row's columns answer
// substitution keys and equations, and loop tags step through the rows.
#pragma once

#include "core/calc/Field.h"
#include "core/calc/SqlResult.h"

#include <cstdint>
#include <vector>

namespace fb {

class DBField : public Field {
public:
    DBField(Topic* topic, const PlistDict& fieldDict, const DictRef& stateDict);

    std::string sql; // as written, with tags
    std::optional<SqlQuery> processedSql; // the last query run
    // The keys of every row: the column names, then "resultNum" (the row's
    // position from 0), which takes the place of a column of that name.
    std::vector<std::string> rowKeys;
    std::vector<std::vector<std::string>> rows; // texts in rowKeys order
    std::int32_t numRows = 0;
    std::int32_t resultNumber = 0; // the current row from 1; 0 without rows

    // Runs the query again unless its substituted form is unchanged; either
    // way the cursor goes back to the first row.
    void processSQL();
    bool hasCurrentRow() const { return resultNumber > 0 && resultNumber <= std::int32_t(rows.size()); }

    // The current row's columns, each under the field id followed by the column name.
    void addNamedValues(std::vector<NamedValue>& values) const override;
    const ValuePtr& namedValue(std::size_t index) const override;
    std::optional<std::string> stringForKey(const std::string& key) override;
    void saveTapeState(PlistDict& entry) override;
    void refresh() override;

private:
    void readResult(const SqlResult& result);
    // Moves the cursor; equations gain or lose the column names when the
    // current row appears or goes.
    void setResultNumber(std::int32_t number);
    std::string debugText() const;

    std::vector<std::string> names_; // fieldId + key, per rowKeys
    // Text values of the row they were made for.
    mutable std::vector<ValuePtr> rowValues_;
    mutable std::int32_t rowValuesFor_ = 0;
    bool running_ = false;
};

} // namespace fb
