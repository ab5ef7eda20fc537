// Tiles from a local MBTiles file: an SQLite database with a "tiles" table
// (rows counted from the south, as MBTiles has them) and a "metadata"
// table. Works offline; the user brings the file.
#pragma once

#include "ui/tools/MapTileSource.h"

#include <QCache>

#include <memory>
#include <string>

struct sqlite3;
struct sqlite3_stmt;

namespace fb {

class MapTilesFile : public MapTileSource {
public:
    // None when the file cannot be opened as an MBTiles database.
    static std::unique_ptr<MapTilesFile> open(const std::string& path);
    ~MapTilesFile() override;

    QImage tile(int z, int x, int y) override;
    int maxZoom() const override { return maxZoom_; }
    QString attribution() const override { return attribution_; }

private:
    MapTilesFile(sqlite3* db, sqlite3_stmt* query);

    sqlite3* db_;
    sqlite3_stmt* query_;
    int maxZoom_ = 19;
    QString attribution_;
    QCache<quint64, QImage> cache_{256};
};

} // namespace fb
