// Running a query of the content against the library database. Columns are
// read as text; a NULL column, and the text "(null)", read as "".
#pragma once

#include "core/calc/SqlTemplate.h"

#include <string>
#include <vector>

struct sqlite3;

namespace fb {

struct SqlResult {
    std::vector<std::string> columns;           // as SQLite names them
    std::vector<std::vector<std::string>> rows; // one text per column
};

// Only the query's first statement is prepared. A missing connection, an
// invalid query or one that fails to prepare gives no rows; a failure while
// stepping keeps the rows read before it.
SqlResult runQuery(sqlite3* db, const SqlQuery& query);

} // namespace fb
