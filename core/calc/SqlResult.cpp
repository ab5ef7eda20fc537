/*
 * Prepares a query's first statement on a SQLite connection and binds each parameter by the kind
 * its text has. It then collects the column names and every row as text.
 */
#include "core/calc/SqlResult.h"

#include <sqlite3.h>

#include <cstdlib>

namespace fb {
namespace {

void bindParameter(sqlite3_stmt* statement, int index, const std::string& value)
{
    switch (parameterKind(value)) {
    case SqlParameterKind::Integer:
        // The Integer kind has at most 18 digits, so strtoll stays within 64 bits; it skips the
        // leading blanks that parameterKind allowed and stops at trailing ones.
        sqlite3_bind_int64(statement, index, std::strtoll(value.c_str(), nullptr, 10));
        break;
    case SqlParameterKind::Real:
        sqlite3_bind_double(statement, index, std::strtod(value.c_str(), nullptr));
        break;
    case SqlParameterKind::Text:
        // SQLITE_TRANSIENT makes SQLite copy the text, so value need not outlive the statement.
        sqlite3_bind_text(statement, index, value.data(), int(value.size()), SQLITE_TRANSIENT);
        break;
    }
}

std::string columnText(sqlite3_stmt* statement, int column)
{
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    if (!text)
        return "";
    // sqlite3_column_bytes is read after sqlite3_column_text, so it gives the length of that text.
    std::string result(text, std::size_t(sqlite3_column_bytes(statement, column)));
    return result == "(null)" ? "" : result;
}

} // namespace

SqlResult runQuery(sqlite3* db, const SqlQuery& query)
{
    SqlResult result;
    if (!db || !query.valid)
        return result;
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, query.text.c_str(), int(query.text.size()), &statement, nullptr) != SQLITE_OK ||
        !statement) {
        sqlite3_finalize(statement);
        return result;
    }
    // Markers past the first statement have no slot in it; binding them fails harmlessly.
    for (std::size_t i = 0; i < query.parameters.size(); ++i)
        bindParameter(statement, int(i + 1), query.parameters[i]);

    const int count = sqlite3_column_count(statement);
    for (int c = 0; c < count; ++c) {
        const char* name = sqlite3_column_name(statement, c);
        result.columns.push_back(name ? name : "");
    }
    // Any result other than a row, whether done or an error, ends the loop.
    while (sqlite3_step(statement) == SQLITE_ROW) {
        std::vector<std::string> row;
        row.reserve(std::size_t(count));
        for (int c = 0; c < count; ++c)
            row.push_back(columnText(statement, c));
        result.rows.push_back(std::move(row));
    }
    sqlite3_finalize(statement);
    return result;
}

} // namespace fb
