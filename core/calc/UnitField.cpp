/*
 * Holds the unit handling shared by unit fields. The constructor builds the unit family from
 * "unitTypeId" and starts the field in startingUnits. The other methods read and write the current
 * unit in state records and tape entries, convert values through the family, and give "now" by the
 * unit's entry type. Without a family every unit lookup gives nullptr and currentUnits stays null,
 * so the label, symbol and id all read "".
 */
#include "core/calc/UnitField.h"

#include "core/calc/Topic.h"

namespace fb {

UnitField::UnitField(Topic* topic, const PlistDict& fieldDict)
    : LabelledField(topic, fieldDict),
      defaultUnitsId(fieldDict.stringOr("defaultUnitsId", "")),
      fixedUnits(fieldDict.getString("fixedUnits"))
{
    if (auto unitTypeId = fieldDict.getString("unitTypeId"))
        unitType = std::make_unique<UnitType>(*unitTypeId, topic->library);
    // This must follow the family's construction, because startingUnits reads unitType.
    currentUnits = startingUnits();
}

const Units* UnitField::startingUnits() const
{
    if (!unitType)
        return nullptr;
    return unitType->unitsForUnitsId(defaultUnitsId.empty() ? unitType->defaultUnitsId : defaultUnitsId);
}

const Units* UnitField::unitsFromState(const PlistDict& record) const
{
    if (!unitType)
        return nullptr;
    // A record saved without "unitTypeId", or in another family, has its unitsId ignored.
    if (record.getString("unitTypeId") == unitType->unitTypeId) {
        // A unit the content no longer has falls back to the starting one.
        if (const Units* saved = unitType->unitsForUnitsId(record.stringOr("unitsId", "")))
            return saved;
    }
    return startingUnits();
}

std::string UnitField::entryType() const
{
    // A unit with an empty entry counts as numeric too.
    return currentUnits && !currentUnits->entry.empty() ? currentUnits->entry : TypeName::numeric;
}

bool UnitField::isFixed() const
{
    return fixedUnits == "YES";
}

std::string UnitField::unitsLabel() const
{
    if (!currentUnits)
        return "";
    const std::string& entry = currentUnits->entry;
    // Date and time units give no label, since their symbol serves as the date pattern.
    if (entry == TypeName::date || entry == TypeName::dateTime || entry == TypeName::time)
        return "";
    return currentUnits->unitLabel();
}

std::string UnitField::unitsSymbol() const
{
    return currentUnits ? currentUnits->symbol : "";
}

std::string UnitField::currentUnitsId() const
{
    return currentUnits ? currentUnits->unitsId : "";
}

void UnitField::saveUnits(PlistDict& record) const
{
    // Absent keys are removed, so a reused record keeps no stale family or unit.
    if (unitType)
        record.set("unitTypeId", unitType->unitTypeId);
    else
        record.remove("unitTypeId");
    if (currentUnits)
        record.set("unitsId", currentUnits->unitsId);
    else
        record.remove("unitsId");
}

void UnitField::saveValueTapeState(PlistDict& entry) const
{
    saveLabelledTapeState(entry);
    if (currentValue_)
        currentValue_->saveToDictionary(entry);
    if (unitType)
        entry.set("unitTypeId", unitType->unitTypeId);
    if (currentUnits)
        entry.set("unitsId", currentUnits->unitsId);
}

ValuePtr UnitField::convert(const ValuePtr& value, const std::string& fromUnits, const std::string& toUnits,
                            const std::optional<std::string>& format) const
{
    if (!unitType || !value)
        return nullptr;
    // Within one unit the conversion is a copy, and values are never changed in place.
    if (fromUnits == toUnits)
        return value;
    // The converted result is wrapped in a new value, leaving the input as it was.
    return makeValue(unitType->convertValue(*value, fromUnits, toUnits, format));
}

std::optional<double> UnitField::nowForEntry() const
{
    const std::string entry = entryType();
    // The calendar is built once, and each branch takes its part of the same now().
    const CalendarUtils calendar = topic->calendar();
    if (entry == TypeName::dateTime)
        return calendar.dateTimeOnly(topic->now());
    if (entry == TypeName::date)
        return calendar.dateOnly(topic->now());
    if (entry == TypeName::time)
        return calendar.timeOnly(topic->now());
    return std::nullopt;
}

} // namespace fb
