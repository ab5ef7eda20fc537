/*
 * Reads stored map values and measures lines. pointsInRecord pairs the pointsLat and pointsLon
 * arrays through strictNumber, and mapValueFromRecord and usableMapValue drop out-of-range points
 * and reset an unusable region to the default. measuredLength and measuredArea multiply lineLength
 * or ClipperWrapper::area by the unit's conversion factor. measured then prints the number with
 * the magnitude pattern into a CalcValue that carries the points and region.
 */
#include "ui/tools/MapMeasurement.h"

#include "core/library/Units.h"
#include "core/value/NumberFormat.h"
#include "core/value/NumberText.h"
#include "ui/tools/GeoMeasure.h"

#include <cmath>
#include <cstdlib>

namespace fb {

namespace {

// A real, an integer, or a string that is wholly a number is accepted: "3.5" is taken, while
// "3.5m" and any other kind give nothing.
std::optional<double> strictNumber(const PlistValue& value)
{
    if (auto r = value.real())
        return *r;
    if (auto i = value.integer())
        return double(*i);
    if (auto s = value.string()) {
        const char* begin = s->c_str();
        char* end = nullptr;
        const double number = std::strtod(begin, &end);
        if (end != begin && *end == '\0')
            return number;
    }
    return std::nullopt;
}

std::optional<std::vector<MapPoint>> pointsInRecord(const PlistDict& record)
{
    const ArrayRef lats = record.getArray("pointsLat");
    // With no latitude array the record has no point array at all, which is different from an
    // empty one.
    if (!lats)
        return std::nullopt;
    const ArrayRef lons = record.getArray("pointsLon");
    std::vector<MapPoint> points;
    // Missing or unequal longitudes give a present but empty point list.
    if (!lons || lons->size() != lats->size())
        return points;
    for (std::size_t i = 0; i < lats->size(); ++i) {
        const auto lat = strictNumber(lats->at(i));
        const auto lon = strictNumber(lons->at(i));
        // A pair with either entry non-numeric is dropped, while the pairs after it are kept.
        if (lat && lon)
            points.push_back({*lat, *lon});
    }
    return usablePoints(points);
}

CalcValue measured(double number, const char* pattern, bool grouped, const std::string& type,
                   const std::vector<MapPoint>& points, const MapRegion& region)
{
    // The pattern receives the number; formatNumericValue then groups the text in place.
    std::string text = formatC(pattern, number);
    if (grouped)
        formatNumericValue(text);
    CalcValue value = CalcValue::initWithString(text, type);
    value.setNumericValue(number);
    value.setPointArray(points);
    value.setMapRegion(region);
    return value;
}

} // namespace

bool isUsablePoint(const MapPoint& point)
{
    // NaN and infinity fail isfinite; the limits ±90 and ±180 themselves count as usable.
    return std::isfinite(point.lat) && std::isfinite(point.lon) && std::fabs(point.lat) <= 90
        && std::fabs(point.lon) <= 180;
}

std::vector<MapPoint> usablePoints(const std::vector<MapPoint>& points)
{
    std::vector<MapPoint> usable;
    usable.reserve(points.size());
    for (const auto& point : points)
        if (isUsablePoint(point))
            usable.push_back(point);
    return usable;
}

bool isUsableRegion(const MapRegion& region)
{
    const MapSpan& span = region.span;
    // Both spans must be positive, with latitude at most 180 and longitude at most 360; a centre
    // (0, 0) with spans (0, 10) is unusable.
    return isUsablePoint({region.center.latitude, region.center.longitude}) && std::isfinite(span.latitudeDelta)
        && std::isfinite(span.longitudeDelta) && span.latitudeDelta > 0 && span.longitudeDelta > 0
        && span.latitudeDelta <= 180 && span.longitudeDelta <= 360;
}

CalcValue mapValueFromRecord(const PlistDict& record, const std::string& type)
{
    CalcValue value = CalcValue::initWithDictionary(record, type);
    value.setPointArray(pointsInRecord(record));
    // An unusable region becomes the default MapRegion, which leaves the choice of region to
    // whoever opens the map.
    if (!isUsableRegion(value.mapRegion()))
        value.setMapRegion({});
    return value;
}

CalcValue usableMapValue(CalcValue value)
{
    // A value without a point array keeps none; one with an array keeps only its usable points.
    if (value.pointArray())
        value.setPointArray(usablePoints(*value.pointArray()));
    if (!isUsableRegion(value.mapRegion()))
        value.setMapRegion({});
    return value;
}

CalcValue measuredLength(const std::vector<MapPoint>& points, const MapRegion& region, const Units* units,
                         bool grouped)
{
    // Without units the length is 0, but it is still printed and carries the points.
    const double length = units ? lineLength(points) * units->conversionFactor() : 0;
    return measured(length, magnitudePattern(length, false), grouped, TypeName::mapLength, points, region);
}

CalcValue measuredArea(const std::vector<MapPoint>& points, const MapRegion& region, const Units* units)
{
    const double area = units ? ClipperWrapper::area(points) * units->conversionFactor() : 0;
    return measured(area, magnitudePattern(area, true), true, TypeName::mapArea, points, region);
}

std::string resultLabel(const CalcValue& value, const Units* units)
{
    const std::string text = value.stringValue().value_or("");
    if (!units)
        return text;
    std::string label = units->label;
    const std::string map = " (map)";
    // Every " (map)" is removed, so "acres (map)" with text "2.5" gives "2.5 acres".
    for (auto at = label.find(map); at != std::string::npos; at = label.find(map))
        label.erase(at, map.size());
    return text + " " + label;
}

} // namespace fb
