/*
 * Writes an MBTiles file through sqlite3: it creates the metadata and tiles tables, stores maxzoom
 * and attribution as metadata rows, then inserts one row per tile. run() prepares a single
 * statement, binds its values, steps it once and finalizes it. Thanks to the && chain, the first
 * failing statement stops all the later ones, and the function then returns false.
 */
#include "tests/support/MbtilesFile.h"

#include <sqlite3.h>

namespace fb::test {
namespace {

bool run(sqlite3* db, const char* sql, const std::vector<std::string>& texts, const QByteArray* blob = nullptr,
         std::vector<int> numbers = {})
{
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) != SQLITE_OK)
        return false;
    // Placeholders are numbered from 1 and bound as numbers, then texts, then the blob; the tile
    // insert gives zoom, column and row first and the data last, matching the column order of the
    // tiles table.
    int column = 1;
    for (int number : numbers)
        sqlite3_bind_int(statement, column++, number);
    for (const std::string& text : texts)
        sqlite3_bind_text(statement, column++, text.c_str(), -1, SQLITE_TRANSIENT);
    if (blob)
        sqlite3_bind_blob(statement, column++, blob->constData(), int(blob->size()), SQLITE_TRANSIENT);
    // Only SQLITE_DONE counts as success, so a statement that yields a row reports failure.
    const bool done = sqlite3_step(statement) == SQLITE_DONE;
    sqlite3_finalize(statement);
    return done;
}

} // namespace

bool writeMbtiles(const std::string& path, const std::string& attribution, int maxZoom,
                  const std::vector<MbtilesTile>& tiles)
{
    sqlite3* db = nullptr;
    // sqlite3_open can hand back a handle even when it fails, so it is closed before returning.
    if (sqlite3_open(path.c_str(), &db) != SQLITE_OK) {
        sqlite3_close(db);
        return false;
    }
    // An existing file that already has these tables makes CREATE fail, and the result is false.
    bool ok = run(db, "CREATE TABLE metadata (name TEXT, value TEXT)", {})
        && run(db, "CREATE TABLE tiles (zoom_level INTEGER, tile_column INTEGER, tile_row INTEGER, tile_data BLOB)", {})
        && run(db, "INSERT INTO metadata VALUES ('maxzoom', ?)", {std::to_string(maxZoom)})
        && run(db, "INSERT INTO metadata VALUES ('attribution', ?)", {attribution});
    for (const MbtilesTile& tile : tiles)
        ok = ok && run(db, "INSERT INTO tiles VALUES (?, ?, ?, ?)", {}, &tile.data, {tile.zoom, tile.column, tile.row});
    sqlite3_close(db);
    return ok;
}

} // namespace fb::test
