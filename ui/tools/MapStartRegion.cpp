/*
 * Chooses the region a map first opens on: the location source's fix, else the position that the
 * time zone table lists for the system's zone id, else none. timeZoneCity reads any stream line by
 * line, so mapStartRegion only adds the table's path and the zone id. Positions are sign-led runs
 * of digits in which the width of the degrees tells latitude from longitude.
 */
#include "ui/tools/MapStartRegion.h"

#include "ui/tools/MapControls.h"
#include "ui/tools/MapLocation.h"

#include <QTimeZone>

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace fb {
namespace {

// ±DDMM or ±DDMMSS (degreeDigits 2), ±DDDMM or ±DDDMMSS (3): degrees.
std::optional<double> sexagesimal(const std::string& text, std::size_t degreeDigits)
{
    // Digits after the sign: with degreeDigits 2, "+4852" has 4 (degrees and minutes) and
    // "+404251" has 6 (seconds too); any other count is refused.
    const std::size_t digits = text.size() - 1;
    if ((text[0] != '+' && text[0] != '-') || (digits != degreeDigits + 2 && digits != degreeDigits + 4))
        return std::nullopt;
    for (std::size_t i = 1; i < text.size(); ++i)
        if (text[i] < '0' || text[i] > '9')
            return std::nullopt;
    // Every character after the sign has been checked to be a digit, so stoi sees only digits
    // here.
    const auto part = [&](std::size_t at, std::size_t length) { return std::stoi(text.substr(at, length)); };
    const int minutes = part(1 + degreeDigits, 2);
    const int seconds = digits == degreeDigits + 4 ? part(3 + degreeDigits, 2) : 0;
    if (minutes >= 60 || seconds >= 60)
        return std::nullopt;
    // Worked: "+404251" with 2 degree digits gives 40 + 42/60 + 51/3600 ≈ 40.714.
    const double value = part(1, degreeDigits) + minutes / 60.0 + seconds / 3600.0;
    return text[0] == '-' ? -value : value;
}

std::optional<MapCoordinate> coordinate(const std::string& text)
{
    // The latitude's own sign is at 0, so searching from 1 finds the sign that starts the
    // longitude: "+4852+00220" splits at 5.
    const std::size_t split = text.find_first_of("+-", 1);
    if (split == std::string::npos)
        return std::nullopt;
    const auto latitude = sexagesimal(text.substr(0, split), 2);
    const auto longitude = sexagesimal(text.substr(split), 3);
    // Digit checks alone let through 99° of latitude or 999° of longitude; those are refused here.
    if (!latitude || !longitude || std::abs(*latitude) > 90 || std::abs(*longitude) > 180)
        return std::nullopt;
    return MapCoordinate{*latitude, *longitude};
}

// The table where the C library finds the zones: $TZDIR, else the system's.
std::string zoneTablePath()
{
    // An unset or empty TZDIR falls back to the system folder.
    const char* dir = std::getenv("TZDIR");
    return std::string(dir && *dir ? dir : "/usr/share/zoneinfo") + "/zone.tab";
}

} // namespace

std::optional<MapCoordinate> timeZoneCity(std::istream& table, const std::string& zoneId)
{
    std::string line;
    while (std::getline(table, line)) {
        if (line.empty() || line[0] == '#')
            continue;
        std::istringstream fields(line);
        std::string country, position, zone;
        // Only the first three tab-separated fields are read, and a line with fewer is passed
        // over. The first line naming the zone decides, even when its position does not parse.
        if (std::getline(fields, country, '\t') && std::getline(fields, position, '\t')
            && std::getline(fields, zone, '\t') && zone == zoneId)
            return coordinate(position);
    }
    return std::nullopt;
}

std::optional<MapRegion> mapStartRegion(const MapLocation& location)
{
    // A known fix wins over the time zone and is shown at the user span.
    if (auto fix = location.fix())
        return MapRegion{*fix, {kUserSpan, kUserSpan}};
    // A table that cannot be opened leaves the stream failed, so timeZoneCity reads no line and
    // answers none.
    std::ifstream table(zoneTablePath());
    if (auto city = timeZoneCity(table, QTimeZone::systemTimeZoneId().toStdString()))
        return MapRegion{*city, {kTownSpan, kTownSpan}};
    return std::nullopt;
}

} // namespace fb
