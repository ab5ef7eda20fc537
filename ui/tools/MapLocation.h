// The user's position for the map, and whether the map may use it. The
// desktop has no "while in use" permission of its own: a position source
// that reports an access error is denied, one that has not yet delivered a
// position is pending, a missing source is unavailable. The map shows the
// position and centres on it only with a valid fix.
//
// The scripted mode replaces the system's source with a fixed answer
// (--location LAT,LON | denied | pending | none).
#pragma once

#include "core/value/CalcValue.h"

#include <QObject>

#include <optional>
#include <string>

class QGeoPositionInfoSource;

namespace fb {

enum class LocationState { Unavailable, Denied, Pending, Allowed };

struct ScriptedLocation {
    LocationState state = LocationState::Unavailable;
    std::optional<MapCoordinate> fix;
};

// "LAT,LON", "denied", "pending" or "none"; none for anything else,
// including coordinates out of range.
std::optional<ScriptedLocation> parseScriptedLocation(const std::string& text);
// From now on every MapLocation answers this instead of asking the system.
void setScriptedLocation(const ScriptedLocation& location);

class MapLocation : public QObject {
    Q_OBJECT

public:
    explicit MapLocation(QObject* parent = nullptr);
    ~MapLocation() override;

    LocationState state() const { return state_; }
    // Only while allowed, and only a fix with a real coordinate.
    std::optional<MapCoordinate> fix() const { return fix_; }

signals:
    void changed();

private:
    void update(LocationState state, std::optional<MapCoordinate> fix);

    QGeoPositionInfoSource* source_ = nullptr;
    LocationState state_ = LocationState::Unavailable;
    std::optional<MapCoordinate> fix_;
};

} // namespace fb
