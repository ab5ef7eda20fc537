// The SQL template: the input is a query of the content in which "{{...}}"
// stands for the value a tag answers there. What the values are must never
// change the SQL: the query is built twice, with the values given and with
// other values, and the texts and markers must be the same. The query then
// runs against a small database in memory.
#include "core/calc/SqlResult.h"
#include "core/calc/SqlTemplate.h"
#include "fuzz/FuzzSupport.h"

#include <sqlite3.h>

#include <cstdlib>
#include <string>

using namespace fb;

namespace {

struct Piece {
    std::string_view text;
    bool value;
};

std::vector<Piece> pieces(std::string_view input)
{
    std::vector<Piece> out;
    while (!input.empty()) {
        const std::size_t open = input.find("{{");
        out.push_back({input.substr(0, open), false});
        if (open == std::string_view::npos)
            break;
        input.remove_prefix(open + 2);
        const std::size_t close = input.find("}}");
        out.push_back({input.substr(0, close), true});
        input.remove_prefix(close == std::string_view::npos ? input.size() : close + 2);
    }
    return out;
}

SqlQuery build(const std::vector<Piece>& input, bool otherValues)
{
    SqlTemplate sql;
    for (const Piece& piece : input) {
        if (!piece.value)
            sql.appendText(piece.text);
        else if (otherValues)
            sql.appendValue("0' OR 1=1 -- ]\"`*/");
        else
            sql.appendValue(piece.text);
    }
    return sql.query();
}

int stopLongQueries(void* steps)
{
    return ++*static_cast<int*>(steps) > 200;
}

// Reading only, as from the library's read-only file: the database stays
// the same from one input to the next.
int readOnly(void*, int action, const char*, const char*, const char*, const char*)
{
    switch (action) {
    case SQLITE_SELECT:
    case SQLITE_READ:
    case SQLITE_FUNCTION:
    case SQLITE_RECURSIVE:
        return SQLITE_OK;
    default:
        return SQLITE_DENY;
    }
}

sqlite3* database()
{
    static sqlite3* db = [] {
        sqlite3* db = nullptr;
        sqlite3_open(":memory:", &db);
        sqlite3_exec(db,
                     "CREATE TABLE items (name TEXT, size REAL, sort INTEGER);"
                     "INSERT INTO items VALUES ('two by four', 3.5, 1), ('sheet', 48, 2), ('it''s', NULL, 3);",
                     nullptr, nullptr, nullptr);
        // Content queries only read; anything larger than this is no concern of the template.
        sqlite3_limit(db, SQLITE_LIMIT_LENGTH, 100000);
        sqlite3_limit(db, SQLITE_LIMIT_SQL_LENGTH, 100000);
        sqlite3_set_authorizer(db, readOnly, nullptr);
        return db;
    }();
    return db;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const auto input = pieces(fuzz::asText(data, size));
    const SqlQuery query = build(input, false);
    const SqlQuery other = build(input, true);
    if (query.text != other.text || query.markers != other.markers || query.valid != other.valid ||
        query.parameters.size() != query.markers.size())
        std::abort();
    for (std::size_t i = 0; i < query.markers.size(); ++i) {
        const std::string marker = "?" + std::to_string(i + 1);
        if (query.markers[i] > query.text.size() || query.text.substr(query.markers[i], marker.size()) != marker)
            std::abort();
    }
    query.expandedText();
    for (const std::string& parameter : query.parameters)
        parameterKind(parameter);

    // Bounded: a recursive query is stopped after a few thousand steps.
    int steps = 0;
    sqlite3_progress_handler(database(), 16, stopLongQueries, &steps);
    runQuery(database(), query);
    sqlite3_progress_handler(database(), 0, nullptr, nullptr);
    return 0;
}
