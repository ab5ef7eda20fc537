// The user's choice of map background, kept in the state file: a local
// MBTiles file, or else a tile URL template (with an optional credit line).
// Nothing is downloaded until the user has set a URL. The settings screen
// reads and writes the choice through these; the map reads it on opening.
#pragma once

#include "ui/tools/MapTileSource.h"

#include <QString>

#include <memory>
#include <string>

namespace fb {

class Library;

// Keys of the state file's root dictionary.
inline constexpr const char* kMapTilesFileKey = "mapTilesFile";
inline constexpr const char* kMapTileUrlKey = "mapTileUrl";
inline constexpr const char* kMapTileAttributionKey = "mapTileAttribution";

std::string mapTilesFile(const Library& library);
std::string mapTileUrl(const Library& library);
std::string mapTileAttribution(const Library& library);

// Empty clears the choice. Each answers false and changes nothing when the
// choice cannot be used (a file that is not an MBTiles database, a URL that
// is not http or https with {z}, {x} and {y}). Callers save the state.
bool setMapTilesFile(Library& library, const std::string& path);
bool setMapTileUrl(Library& library, const std::string& urlTemplate);
void setMapTileAttribution(Library& library, const std::string& attribution);

// The file when one is set and opens, else the URL when one is set, else
// none (the graticule). Downloads are cached under the documents folder.
std::unique_ptr<MapTileSource> makeMapTileSource(const Library& library);

} // namespace fb
