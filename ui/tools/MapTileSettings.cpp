/*
 * Reads and writes the map background choice as strings in the library's state dictionary, and
 * turns that choice into a tile source. An empty string stands for no choice: it is never stored,
 * its key is removed instead, and a missing key reads as empty. Setters check a value before
 * writing it. Without a state dictionary, reads answer empty and writes change nothing.
 */
#include "ui/tools/MapTileSettings.h"

#include "core/library/Library.h"
#include "ui/tools/MapTileDownloads.h"
#include "ui/tools/MapTilesFile.h"

#include <QDir>

namespace fb {

namespace {

std::string stateString(const Library& library, const char* key)
{
    return library.libraryState ? library.libraryState->stringOr(key, "") : std::string();
}

void setStateString(Library& library, const char* key, const std::string& value)
{
    if (!library.libraryState)
        return;
    if (value.empty())
        library.libraryState->remove(key);
    else
        library.libraryState->set(key, value);
}

} // namespace

std::string mapTilesFile(const Library& library)
{
    return stateString(library, kMapTilesFileKey);
}

std::string mapTileUrl(const Library& library)
{
    return stateString(library, kMapTileUrlKey);
}

std::string mapTileAttribution(const Library& library)
{
    return stateString(library, kMapTileAttributionKey);
}

bool setMapTilesFile(Library& library, const std::string& path)
{
    // Opening the file is the check; the opened source is dropped at once.
    if (!path.empty() && !MapTilesFile::open(path))
        return false;
    setStateString(library, kMapTilesFileKey, path);
    return true;
}

bool setMapTileUrl(Library& library, const std::string& urlTemplate)
{
    if (!urlTemplate.empty() && !MapTileDownloads::isUsableTemplate(QString::fromStdString(urlTemplate)))
        return false;
    setStateString(library, kMapTileUrlKey, urlTemplate);
    return true;
}

void setMapTileAttribution(Library& library, const std::string& attribution)
{
    setStateString(library, kMapTileAttributionKey, attribution);
}

std::unique_ptr<MapTileSource> makeMapTileSource(const Library& library)
{
    // A file that is set but no longer opens falls through to the URL, if one is set.
    if (const std::string file = mapTilesFile(library); !file.empty())
        if (auto tiles = MapTilesFile::open(file))
            return tiles;
    const std::string url = mapTileUrl(library);
    if (url.empty())
        return nullptr;
    // The attribution is passed even when empty; the download source then credits the host of the
    // template.
    const QString cache = QDir(QString::fromStdString(library.environment().documentsDir)).filePath("map-tiles");
    return MapTileDownloads::open(QString::fromStdString(url), cache,
                                  QString::fromStdString(mapTileAttribution(library)));
}

} // namespace fb
