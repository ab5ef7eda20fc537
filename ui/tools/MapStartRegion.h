// Where a map opens when no region is stored (a first start): on the user
// when their position may be used and is known, else around the principal
// city of the system's time zone, at the scale of a town, so that the
// first taps measure a lot or a street rather than half a continent. With
// neither, the map keeps its own start, the whole world.
#pragma once

#include "core/value/CalcValue.h"

#include <istream>
#include <optional>
#include <string>

namespace fb {

class MapLocation;

// The span of the view around the time zone's city, in degrees: a town.
inline constexpr double kTownSpan = 0.05;

std::optional<MapRegion> mapStartRegion(const MapLocation& location);

// The city of a time zone in the time zone database's table of zones
// (zone.tab: country code, the city's latitude and longitude as ±DDMM±DDDMM
// or ±DDMMSS±DDDMMSS, zone id, comment; tab-separated, "#" comments); none
// when the zone is not listed or its line is malformed.
std::optional<MapCoordinate> timeZoneCity(std::istream& table, const std::string& zoneId);

} // namespace fb
