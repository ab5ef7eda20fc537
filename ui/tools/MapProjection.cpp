/*
 * Converts between coordinates and the view in Web Mercator. A world point puts the whole map in a
 * unit square, with x running east from 180°W and y running south from the northern limit. A
 * MapViewport holds a centre in world units, a zoom and a size in points, and the world is 256 ·
 * 2^zoom points wide. zoomAbout, panBy and fitting all end in clamp, which keeps the zoom in
 * range, wraps x into [0, 1) and keeps y so the world fills the view's height.
 */
#include "ui/tools/MapProjection.h"

#include "ui/tools/MapMeasurement.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace fb {

namespace {

constexpr double kTileSize = 256;

double mercatorY(double latitude)
{
    const double lat = std::clamp(latitude, -kMaxMercatorLatitude, kMaxMercatorLatitude) * std::numbers::pi / 180;
    // The equator gives log(tan 0 + 1/cos 0) = log 1 = 0, so y = 0.5. The clamp keeps tan and log
    // finite near the poles.
    return (1 - std::log(std::tan(lat) + 1 / std::cos(lat)) / std::numbers::pi) / 2;
}

double wrapLongitude(double longitude)
{
    // 190 becomes fmod(370, 360) = 10, then -170. -190 becomes fmod(-10, 360) = -10, plus 360 is
    // 350, then 170.
    double lon = std::fmod(longitude + 180, 360);
    if (lon < 0)
        lon += 360;
    return lon - 180;
}

} // namespace

WorldPoint worldPointFor(const MapCoordinate& coordinate)
{
    return {(coordinate.longitude + 180) / 360, mercatorY(coordinate.latitude)};
}

MapCoordinate coordinateFor(const WorldPoint& point)
{
    const double y = std::clamp(point.y, 0.0, 1.0);
    // This is the inverse of mercatorY. y is clamped first, so points above or below the world
    // give the limit latitudes.
    const double lat = std::atan(std::sinh(std::numbers::pi * (1 - 2 * y))) * 180 / std::numbers::pi;
    return {lat, wrapLongitude(point.x * 360 - 180)};
}

double MapViewport::worldSize() const
{
    // Zoom 0 gives 256 points, zoom 1 gives 512, and fractional zooms scale in between.
    return kTileSize * std::exp2(zoom);
}

WorldPoint MapViewport::worldPointAt(double x, double y) const
{
    const double size = worldSize();
    // The view's middle, (width/2, height/2), maps to the centre itself.
    return {center.x + (x - width / 2) / size, center.y + (y - height / 2) / size};
}

void MapViewport::viewPointFor(const MapCoordinate& coordinate, double& x, double& y) const
{
    const WorldPoint point = worldPointFor(coordinate);
    double dx = point.x - center.x;
    // The shortest way round is taken. dx 0.9 becomes -0.1, so a point just across the date line
    // is drawn beside the centre rather than a world away.
    dx -= std::round(dx);
    const double size = worldSize();
    x = width / 2 + dx * size;
    y = height / 2 + (point.y - center.y) * size;
}

MapCoordinate MapViewport::coordinateAt(double x, double y) const
{
    return coordinateFor(worldPointAt(x, y));
}

MapRegion MapViewport::region() const
{
    const MapCoordinate middle = coordinateFor(center);
    // The latitude span comes from the top and bottom edges, because Mercator latitude is not
    // linear in y.
    const double top = coordinateAt(width / 2, 0).latitude;
    const double bottom = coordinateAt(width / 2, height).latitude;
    // Longitude is linear in x; the span is capped at 360 when the view is wider than the world.
    const double lonDelta = std::min(360.0, width / worldSize() * 360);
    return {middle, {top - bottom, lonDelta}};
}

std::optional<MapViewport> MapViewport::fitting(const MapRegion& region) const
{
    if (!isUsableRegion(region) || width <= 0 || height <= 0)
        return std::nullopt;
    const MapCoordinate& c = region.center;
    const double halfLat = region.span.latitudeDelta / 2;
    const double yExtent = std::fabs(mercatorY(c.latitude - halfLat) - mercatorY(c.latitude + halfLat));
    const double xExtent = region.span.longitudeDelta / 360;
    double zoom = kMaxZoom;
    // The zoom is the largest at which both extents fit. Width 512 and xExtent 0.5 give log2(512 /
    // 128) = 2.
    if (xExtent > 0)
        zoom = std::min(zoom, std::log2(width / (xExtent * kTileSize)));
    if (yExtent > 0)
        zoom = std::min(zoom, std::log2(height / (yExtent * kTileSize)));
    MapViewport fitted = *this;
    fitted.center = worldPointFor(c);
    fitted.zoom = zoom;
    // clamp may still raise the zoom to minZoom, so a large region can end up shown smaller than
    // asked.
    fitted.clamp();
    return fitted;
}

double MapViewport::minZoom() const
{
    // The world is never smaller than the view's longer side: a view 1024 wide gives log2(4) = 2.
    return std::max(kMinZoom, std::log2(std::max(width, height) / kTileSize));
}

void MapViewport::zoomAbout(double newZoom, double x, double y)
{
    const double clamped = std::clamp(newZoom, minZoom(), kMaxZoom);
    // At a limit the view stays put: zooming further out and back in again
    // returns to where it was.
    if (clamped == zoom)
        return;
    // The world point under (x, y) stays under (x, y) after zooming, so a pinch zooms about the
    // fingers.
    const WorldPoint fixed = worldPointAt(x, y);
    zoom = clamped;
    const double size = worldSize();
    center = {fixed.x - (x - width / 2) / size, fixed.y - (y - height / 2) / size};
    clamp();
}

void MapViewport::panBy(double dx, double dy)
{
    const double size = worldSize();
    // Dragging content right by dx moves the centre left by the same distance in world units.
    center.x -= dx / size;
    center.y -= dy / size;
    clamp();
}

void MapViewport::clamp()
{
    if (!std::isfinite(zoom))
        zoom = kMinZoom;
    zoom = std::clamp(zoom, minZoom(), kMaxZoom);
    if (!std::isfinite(center.x) || !std::isfinite(center.y))
        center = {0.5, 0.5};
    // x wraps into [0, 1): 1.25 becomes 0.25 and -0.1 becomes 0.9.
    center.x -= std::floor(center.x);
    // The world's top and bottom edges stay at or beyond the view's, unless
    // the whole world is shorter than the view.
    const double half = height / 2 / worldSize();
    // With height 256 at zoom 0, half is 0.5, so y is fixed at 0.5. With half 0.25, y is kept
    // within [0.25, 0.75].
    center.y = half >= 0.5 ? 0.5 : std::clamp(center.y, half, 1 - half);
}

} // namespace fb
