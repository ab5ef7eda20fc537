// Writes a small MBTiles file, as a user would bring one for the map's
// background: the metadata table and the tiles given.
#pragma once

#include <QByteArray>

#include <string>
#include <vector>

namespace fb::test {

struct MbtilesTile {
    int zoom;
    int column;
    int row; // counted from the south, as MBTiles counts
    QByteArray data;
};

// False when the file cannot be written.
bool writeMbtiles(const std::string& path, const std::string& attribution, int maxZoom,
                  const std::vector<MbtilesTile>& tiles);

} // namespace fb::test
