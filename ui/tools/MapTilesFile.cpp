/*
 * Serves tiles from an MBTiles SQLite file opened read-only. open prepares one tile query, which
 * the object owns along with the connection until it is destroyed, and reads the maxzoom and
 * attribution metadata once. tile reuses that query for each lookup, behind a cache of 256 images
 * keyed by the tile's packed coordinates.
 */
#include "ui/tools/MapTilesFile.h"

#include <sqlite3.h>

#include <QString>

#include <optional>

namespace fb {

namespace {

// Answers none when the metadata table is missing (prepare fails), when no row has the name, or
// when its value is NULL.
std::optional<QString> metadata(sqlite3* db, const char* name)
{
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT value FROM metadata WHERE name = ?", -1, &statement, nullptr) != SQLITE_OK)
        return std::nullopt;
    // SQLITE_STATIC is enough, because the statement is finalized before this function returns,
    // while name still lives.
    sqlite3_bind_text(statement, 1, name, -1, SQLITE_STATIC);
    std::optional<QString> value;
    if (sqlite3_step(statement) == SQLITE_ROW)
        if (const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)))
            value = QString::fromUtf8(text);
    sqlite3_finalize(statement);
    return value;
}

} // namespace

std::unique_ptr<MapTilesFile> MapTilesFile::open(const std::string& path)
{
    sqlite3* db = nullptr;
    // sqlite3_open_v2 may hand back a handle even when it fails, so it is closed here; closing a
    // null handle does nothing.
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        return nullptr;
    }
    sqlite3_stmt* query = nullptr;
    // Preparing also checks the schema: a file without a tiles table having these columns fails
    // here and is not taken for MBTiles.
    if (sqlite3_prepare_v2(db, "SELECT tile_data FROM tiles WHERE zoom_level = ? AND tile_column = ? AND tile_row = ?",
                           -1, &query, nullptr)
        != SQLITE_OK) {
        sqlite3_close(db);
        return nullptr;
    }
    std::unique_ptr<MapTilesFile> file(new MapTilesFile(db, query));
    if (auto zoom = metadata(db, "maxzoom")) {
        bool ok = false;
        const int value = zoom->toInt(&ok);
        // A maxzoom that is not a number or lies outside 0–24 keeps the default of 19.
        if (ok && value >= 0 && value <= 24)
            file->maxZoom_ = value;
    }
    file->attribution_ = metadata(db, "attribution").value_or(QString());
    return file;
}

MapTilesFile::MapTilesFile(sqlite3* db, sqlite3_stmt* query)
    : db_(db)
    , query_(query)
{
}

MapTilesFile::~MapTilesFile()
{
    sqlite3_finalize(query_);
    sqlite3_close(db_);
}

QImage MapTilesFile::tile(int z, int x, int y)
{
    // Worked: z 3, x 5, y 2 packs to 3·2^58 + 5·2^29 + 2; y takes the low 29 bits, x the next 29
    // and z the top six.
    const quint64 key = (quint64(z) << 58) | (quint64(x) << 29) | quint64(y);
    if (QImage* cached = cache_.object(key))
        return *cached;
    // Reset first, so that the statement, left on the row of the last lookup, can run again.
    sqlite3_reset(query_);
    sqlite3_bind_int(query_, 1, z);
    sqlite3_bind_int(query_, 2, x);
    // Rows are flipped because MBTiles counts them from the south: at z 2, web row 0 is stored as
    // row 3.
    sqlite3_bind_int(query_, 3, (1 << z) - 1 - y);
    QImage image;
    if (sqlite3_step(query_) == SQLITE_ROW) {
        const auto* data = static_cast<const uchar*>(sqlite3_column_blob(query_, 0));
        const int size = sqlite3_column_bytes(query_, 0);
        // Bytes that are not a readable image leave image null, so a bad tile is treated as a
        // missing one.
        if (data && size > 0)
            image.loadFromData(data, size);
    }
    // A missing tile is remembered too, so that it is not looked up on
    // every paint.
    cache_.insert(key, new QImage(image));
    return image;
}

} // namespace fb
