/*
 * Gives the map the user's position. A MapLocation either takes the scripted answer set for the
 * process, or starts the system's default position source and turns its updates and errors into a
 * state and a fix. changed is emitted only when either of them really changes.
 * parseScriptedLocation reads the scripted text form.
 */
#include "ui/tools/MapLocation.h"

#include "ui/tools/MapMeasurement.h"

#include <QGeoPositionInfoSource>
#include <QString>

#include <cstdlib>

namespace fb {

namespace {

std::optional<ScriptedLocation>& scripted()
{
    // This is a function-local static set by setScriptedLocation; only MapLocations built after it
    // is set read it.
    static std::optional<ScriptedLocation> location;
    return location;
}

std::optional<double> parseNumber(const std::string& text)
{
    const char* begin = text.c_str();
    char* end = nullptr;
    const double number = std::strtod(begin, &end);
    // The whole text must be a number, so "12abc" and the empty text are both rejected.
    if (end == begin || *end != '\0')
        return std::nullopt;
    return number;
}

} // namespace

std::optional<ScriptedLocation> parseScriptedLocation(const std::string& text)
{
    if (text == "denied")
        return ScriptedLocation{LocationState::Denied, std::nullopt};
    if (text == "pending")
        return ScriptedLocation{LocationState::Pending, std::nullopt};
    if (text == "none")
        return ScriptedLocation{LocationState::Unavailable, std::nullopt};
    // The text is split at the first comma, so "1,2,3" fails because "2,3" is not a number.
    const auto comma = text.find(',');
    if (comma == std::string::npos)
        return std::nullopt;
    const auto lat = parseNumber(text.substr(0, comma));
    const auto lon = parseNumber(text.substr(comma + 1));
    // A coordinate out of range, such as "91,0", is rejected like malformed text.
    if (!lat || !lon || !isUsablePoint({*lat, *lon}))
        return std::nullopt;
    return ScriptedLocation{LocationState::Allowed, MapCoordinate{*lat, *lon}};
}

void setScriptedLocation(const ScriptedLocation& location)
{
    scripted() = location;
}

MapLocation::MapLocation(QObject* parent)
    : QObject(parent)
{
    // A scripted location makes no source, so its state and fix never change.
    if (const auto& fixed = scripted()) {
        state_ = fixed->state;
        fix_ = fixed->fix;
        return;
    }
    source_ = QGeoPositionInfoSource::createDefaultSource(this);
    // Without a source the state stays Unavailable and there is nothing to stop.
    if (!source_)
        return;
    state_ = LocationState::Pending;
    connect(source_, &QGeoPositionInfoSource::positionUpdated, this, [this](const QGeoPositionInfo& info) {
        const QGeoCoordinate c = info.coordinate();
        // Invalid or out-of-range positions are dropped, and the state stays as it was, Pending
        // until a good fix arrives.
        if (info.isValid() && c.isValid() && isUsablePoint({c.latitude(), c.longitude()}))
            update(LocationState::Allowed, MapCoordinate{c.latitude(), c.longitude()});
    });
    connect(source_, &QGeoPositionInfoSource::errorOccurred, this, [this](QGeoPositionInfoSource::Error error) {
        // Only access and closed errors change the state; any other error is ignored.
        if (error == QGeoPositionInfoSource::AccessError)
            update(LocationState::Denied, std::nullopt);
        else if (error == QGeoPositionInfoSource::ClosedError)
            update(LocationState::Unavailable, std::nullopt);
    });
    source_->startUpdates();
}

MapLocation::~MapLocation()
{
    if (source_)
        source_->stopUpdates();
}

void MapLocation::update(LocationState state, std::optional<MapCoordinate> fix)
{
    // A repeated identical fix emits nothing, so listeners redraw only on a real change.
    if (state == state_ && fix == fix_)
        return;
    state_ = state;
    fix_ = fix;
    emit changed();
}

} // namespace fb
