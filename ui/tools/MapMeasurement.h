// The measured values of a working line, and the guards that keep stored or
// pasted points from reaching the map or the measure when they cannot be
// real: a state file edited by hand or a clipboard entry from another type
// must neither crash the map nor draw a line through nowhere.
#pragma once

#include "core/value/CalcValue.h"

#include <optional>
#include <string>
#include <vector>

namespace fb {

class Units;

// Finite, latitude within ±90°, longitude within ±180°.
bool isUsablePoint(const MapPoint& point);
std::vector<MapPoint> usablePoints(const std::vector<MapPoint>& points);
// A region the map can show: finite, centre in range, positive spans.
bool isUsableRegion(const MapRegion& region);

// A stored or copied map value with only usable points and region. The
// points of the record are read here rather than trusted to the value's
// reader: lists of unequal length cannot be paired and give no points, and
// an entry that is not a number drops its point instead of becoming 0.
CalcValue mapValueFromRecord(const PlistDict& record, const std::string& type);
// The same guard for a value that is already read (a pasted one).
CalcValue usableMapValue(CalcValue value);

// The length (the line is not closed) or the enclosed area of the points in
// the unit, printed by the magnitude pattern, with the points and region.
// Without a unit the number is 0. Lengths are grouped in thousands only when
// asked: a field's row groups its own text.
CalcValue measuredLength(const std::vector<MapPoint>& points, const MapRegion& region, const Units* units,
                         bool grouped);
CalcValue measuredArea(const std::vector<MapPoint>& points, const MapRegion& region, const Units* units);

// "111,195 ft": the value's text and the unit's label without " (map)"; the
// text alone without a unit.
std::string resultLabel(const CalcValue& value, const Units* units);

} // namespace fb
