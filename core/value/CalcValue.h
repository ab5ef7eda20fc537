// The one value type of the calculation engine: a number and its text side
// by side, a type name saying how to read and show the number, an optional
// error message, and for map measurements a point list and a region.
//
// The number is what equations and conversions use; the text is what was
// typed or what the formatters turn into the display. Values are copied
// freely; a field replaces its value with a new one on every change.
#pragma once

#include "core/base/PropertyTree.h"

#include <optional>
#include <string>
#include <vector>

namespace fb {

// The type names a value's dataType takes; the same strings are a unit's
// entry.
namespace TypeName {
inline constexpr const char* numeric = "numeric";
inline constexpr const char* money = "money";
inline constexpr const char* feet = "feet";
inline constexpr const char* inches = "inches";
inline constexpr const char* angle = "angle";
inline constexpr const char* mapLength = "mapLength";
inline constexpr const char* mapArea = "mapArea";
inline constexpr const char* date = "date";
inline constexpr const char* dateTime = "dateTime";
inline constexpr const char* time = "time";
inline constexpr const char* durationDHM = "d h:m";
inline constexpr const char* durationHM = "h:m";
inline constexpr const char* durationYMD = "y m d";
inline constexpr const char* weekdays = "weekdays";
inline constexpr const char* text = "text";
inline constexpr const char* error = "error";
} // namespace TypeName

// A point of a map measurement, in degrees.
struct MapPoint {
    double lat = 0;
    double lon = 0;
    bool operator==(const MapPoint&) const = default;
};

struct MapCoordinate {
    double latitude = 0;
    double longitude = 0;
    bool operator==(const MapCoordinate&) const = default;
};

struct MapSpan {
    double latitudeDelta = 0;
    double longitudeDelta = 0;
    bool operator==(const MapSpan&) const = default;
};

// The visible map area of a map measurement, in degrees; all zero when the
// value is not one.
struct MapRegion {
    MapCoordinate center;
    MapSpan span;
    bool operator==(const MapRegion&) const = default;
};

class CalcValue {
public:
    // A blank value: no type, no text, number 0, no error, no points.
    CalcValue() = default;

    // Text with the number read from it (every "," removed, leading blanks
    // skipped, the longest valid prefix, 0 if none). Points and region come
    // from source when one is given.
    static CalcValue initWithString(const std::string& text, const std::string& type = TypeName::text,
                                    const CalcValue* source = nullptr);

    // The number printed by the pattern its type and format choose (see
    // printPatternFor), cut to the pattern's decimals with float noise
    // settled first (roundedToDecimals); the number itself is kept as given. Points and region come from source when one
    // is given.
    static CalcValue initWithNumeric(double number, const std::string& type, const std::optional<std::string>& format,
                                     const CalcValue* source = nullptr);

    // A value read back from a field state record or tape entry. The given
    // type, when there is one, overrides the record's "dataType".
    static CalcValue initWithDictionary(const PlistDict& record, const std::optional<std::string>& type);

    // An error value: empty text, number 0, type "error".
    static CalcValue initWithError(const std::string& message);

    // Writes "dataType", "value", "pointsLat"/"pointsLon" and "region" into
    // record, removing the keys that do not apply.
    void saveToDictionary(PlistDict& record) const;

    // Shortens the text: 2.500 becomes 2.5, 3.000 becomes 3.
    void trimTrailingZeros();

    bool isError() const { return errorString_.has_value(); }

    const std::optional<std::string>& dataType() const { return dataType_; }
    const std::optional<std::string>& stringValue() const { return stringValue_; }
    double numericValue() const { return numericValue_; }
    const std::optional<std::string>& errorString() const { return errorString_; }
    const std::optional<std::vector<MapPoint>>& pointArray() const { return pointArray_; }
    const MapRegion& mapRegion() const { return mapRegion_; }

    // Each setter changes its own field only; text and number are not kept
    // in step by them.
    void setDataType(std::optional<std::string> type) { dataType_ = std::move(type); }
    void setStringValue(std::optional<std::string> text) { stringValue_ = std::move(text); }
    void setNumericValue(double number) { numericValue_ = number; }
    void setErrorString(std::optional<std::string> message) { errorString_ = std::move(message); }
    void setPointArray(std::optional<std::vector<MapPoint>> points) { pointArray_ = std::move(points); }
    void setMapRegion(const MapRegion& region) { mapRegion_ = region; }

    bool operator==(const CalcValue&) const = default;

private:
    std::optional<std::string> dataType_;
    std::optional<std::string> stringValue_;
    double numericValue_ = 0;
    std::optional<std::string> errorString_;
    std::optional<std::vector<MapPoint>> pointArray_;
    MapRegion mapRegion_;
};

// The printf pattern a number of this type is printed with: "%0.Nf" for a
// money format F ("%" F "f" whatever F holds), or for any other type one of
// the formats "0.0" … "0.15"; "%0.15f" otherwise.
std::string printPatternFor(const std::string& type, const std::optional<std::string>& format);

} // namespace fb
