#include "core/value/CalcValue.h"

#include "core/value/NumberText.h"
#include "core/value/NumberFormat.h"

#include <cmath>

namespace fb {
namespace {

const char* const kDefaultPattern = "%0.15f";

// A money format is pasted into the pattern as it stands, so it must be a
// printf flag, width and precision sequence and nothing else: any other
// conversion letter would read the number as something it is not.
bool isSafeMoneyFormat(const std::string& format)
{
    std::size_t p = 0;
    while (p < format.size() && std::string_view("-+ #0").find(format[p]) != std::string_view::npos)
        ++p;
    auto digitRun = [&] {
        std::size_t start = p;
        while (p < format.size() && format[p] >= '0' && format[p] <= '9')
            ++p;
        return p - start;
    };
    // Three digits is more width and precision than a double has to give.
    if (digitRun() > 3)
        return false;
    if (p < format.size() && format[p] == '.') {
        ++p;
        if (digitRun() > 3)
            return false;
    }
    return p == format.size();
}

bool isStandardFormat(const std::string& format)
{
    for (int n = 0; n <= 15; ++n)
        if (format == "0." + std::to_string(n))
            return true;
    return false;
}

bool isStoredAsNumber(const std::string& type)
{
    return type == TypeName::date || type == TypeName::dateTime || type == TypeName::time ||
           type == TypeName::durationDHM || type == TypeName::durationHM || type == TypeName::durationYMD;
}

double numberIn(const PlistValue& value)
{
    if (auto r = value.real())
        return *r;
    if (auto i = value.integer())
        return double(*i);
    if (auto s = value.string())
        return readNumber(*s);
    return 0;
}

void takeMapAttributes(CalcValue& value, const CalcValue* source)
{
    if (!source)
        return;
    value.setPointArray(source->pointArray());
    value.setMapRegion(source->mapRegion());
}

} // namespace

std::string printPatternFor(const std::string& type, const std::optional<std::string>& format)
{
    if (!format || format->empty())
        return kDefaultPattern;
    if (type == TypeName::money ? isSafeMoneyFormat(*format) : isStandardFormat(*format))
        return "%" + *format + "f";
    return kDefaultPattern;
}

CalcValue CalcValue::initWithString(const std::string& text, const std::string& type, const CalcValue* source)
{
    CalcValue value;
    value.stringValue_ = text;
    value.numericValue_ = readNumber(text);
    value.dataType_ = type;
    takeMapAttributes(value, source);
    return value;
}

CalcValue CalcValue::initWithNumeric(double number, const std::string& type, const std::optional<std::string>& format,
                                     const CalcValue* source)
{
    CalcValue value;
    value.numericValue_ = number;
    // A NaN with its sign bit set would print as "-nan", which no formatter
    // recognises as not-a-number.
    value.stringValue_ = formatNumber(printPatternFor(type, format), std::isnan(number) ? std::fabs(number) : number);
    // A result that rounds to zero at its decimals is zero: float noise below
    // them (a balance left at -0.000000000004) shows no minus sign.
    if (value.stringValue_->starts_with('-') &&
        value.stringValue_->find_first_not_of("0.", 1) == std::string::npos)
        value.stringValue_->erase(0, 1);
    value.dataType_ = type;
    takeMapAttributes(value, source);
    return value;
}

CalcValue CalcValue::initWithDictionary(const PlistDict& record, const std::optional<std::string>& type)
{
    CalcValue value;
    // A value stored as a plist number rather than text is the same value;
    // dropping it would lose it at the next save.
    const PlistValue* stored = record.find("value");
    value.stringValue_ = stored ? decimalText(*stored) : std::nullopt;
    value.numericValue_ = value.stringValue_ ? readNumber(*value.stringValue_) : 0;
    value.dataType_ = type ? *type : record.stringOr("dataType", TypeName::numeric);

    if (auto lats = record.getArray("pointsLat")) {
        // A record whose longitudes run short was never written by us; keep
        // the points that have both coordinates rather than invent any.
        auto lons = record.getArray("pointsLon");
        const std::size_t count = lons ? std::min(lats->size(), lons->size()) : 0;
        std::vector<MapPoint> points;
        points.reserve(count);
        for (std::size_t i = 0; i < count; ++i)
            points.push_back({numberIn(lats->at(i)), numberIn(lons->at(i))});
        value.pointArray_ = std::move(points);
    }

    auto region = record.getArray("region");
    if (region && region->size() >= 4)
        value.mapRegion_ = {{numberIn(region->at(0)), numberIn(region->at(1))},
                            {numberIn(region->at(2)), numberIn(region->at(3))}};
    return value;
}

CalcValue CalcValue::initWithError(const std::string& message)
{
    CalcValue value;
    value.stringValue_ = "";
    value.dataType_ = TypeName::error;
    value.errorString_ = message;
    return value;
}

void CalcValue::saveToDictionary(PlistDict& record) const
{
    const std::string type = dataType_.value_or(TypeName::numeric);
    record.set("dataType", type);

    if (isStoredAsNumber(type))
        record.set("value", formatNumber("%f", numericValue_));
    else if (stringValue_)
        record.set("value", *stringValue_);
    else if (type == TypeName::text)
        record.set("value", "");
    else
        record.remove("value");

    if (pointArray_) {
        auto lats = PlistArray::make();
        auto lons = PlistArray::make();
        for (const auto& point : *pointArray_) {
            lats->append(point.lat);
            lons->append(point.lon);
        }
        record.set("pointsLat", lats);
        record.set("pointsLon", lons);
    } else {
        record.remove("pointsLat");
        record.remove("pointsLon");
    }

    if (mapRegion_.span.latitudeDelta > 0) {
        auto region = PlistArray::make();
        region->append(mapRegion_.center.latitude);
        region->append(mapRegion_.center.longitude);
        region->append(mapRegion_.span.latitudeDelta);
        region->append(mapRegion_.span.longitudeDelta);
        record.set("region", region);
    } else {
        record.remove("region");
    }
}

void CalcValue::trimTrailingZeros()
{
    if (stringValue_)
        fb::trimTrailingZeros(*stringValue_);
}

} // namespace fb
