// Where the map's background pictures come from: square tiles of 256
// pixels in the usual web numbering (zoom z, column x from the west, row y
// from the north). Without a source the map draws its graticule.
#pragma once

#include <QImage>
#include <QString>

#include <functional>

namespace fb {

class MapTileSource {
public:
    virtual ~MapTileSource() = default;

    // The tile if it is at hand; a null image when it does not exist or is
    // still on its way (then tileArrived is called when it comes).
    virtual QImage tile(int z, int x, int y) = 0;
    virtual int maxZoom() const = 0;
    // The credit line the source asks to be shown; may be empty.
    virtual QString attribution() const = 0;
    // True when the source could not be reached and has delivered nothing:
    // the map then draws its graticule and says the tiles could not be loaded.
    virtual bool unreachable() const { return false; }

    std::function<void()> tileArrived;
};

} // namespace fb
