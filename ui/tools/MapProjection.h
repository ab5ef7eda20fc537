// The map's Web Mercator plane: the whole world is a square of side
// 256 · 2^zoom points, x growing east from longitude −180°, y growing south
// from latitude 85.05°. A view is a centre in that plane, a zoom and a size;
// its region is what the map measure stores and restores.
#pragma once

#include "core/value/CalcValue.h"

#include <optional>

namespace fb {

// The world as a unit square: x, y in [0, 1].
struct WorldPoint {
    double x = 0;
    double y = 0;
};

inline constexpr double kMaxMercatorLatitude = 85.0511287798066;
inline constexpr double kMinZoom = 0;
inline constexpr double kMaxZoom = 21;

WorldPoint worldPointFor(const MapCoordinate& coordinate);
MapCoordinate coordinateFor(const WorldPoint& point);

struct MapViewport {
    WorldPoint center{0.5, 0.5};
    double zoom = 2;
    double width = 0;
    double height = 0;

    double worldSize() const;
    // View points from the top left, and back. Longitudes wrap to the copy
    // of the world nearest the centre.
    WorldPoint worldPointAt(double x, double y) const;
    void viewPointFor(const MapCoordinate& coordinate, double& x, double& y) const;
    MapCoordinate coordinateAt(double x, double y) const;

    MapRegion region() const;
    // The zoom and centre that show the whole region; none for a region the
    // map cannot show or a view without size.
    std::optional<MapViewport> fitting(const MapRegion& region) const;
    // The widest view: one world, filling the view both ways, so that the
    // world never shows side by side with itself.
    double minZoom() const;
    // Keeps the point under (x, y) where it is while the zoom changes.
    void zoomAbout(double newZoom, double x, double y);
    void panBy(double dx, double dy);
    // Zoom within its limits, the centre within the world.
    void clamp();
};

} // namespace fb
