/*
 * Shared behaviour of every field kind: reading the description flags, listing the names a field
 * gives equations through the virtual addNamedValues, and answering the substitution keys that
 * every kind knows. Name lists and value maps are both built from addNamedValues, so a kind that
 * overrides it also changes what addFieldIds and addFieldValues report.
 */
#include "core/calc/Field.h"

#include "core/calc/Topic.h"
#include "core/value/NumberText.h"

namespace fb {

bool isYes(const PlistDict& dict, const std::string& key)
{
    // A missing key reads as "" and so counts as no.
    return dict.stringOr(key, "") == "YES";
}

void saveValueState(PlistDict& record, const ValuePtr& value)
{
    if (value) {
        value->saveToDictionary(record);
        return;
    }
    // With no value, the value keys from an earlier save are removed so a later load cannot pick
    // them up.
    record.remove("value");
    record.remove("pointsLat");
    record.remove("pointsLon");
    record.remove("region");
    record.set("dataType", TypeName::numeric);
}

Field::Field(Topic* topic, const PlistDict& fieldDict)
    : topic(topic),
      fieldId(fieldDict.stringOr("fieldId", "")),
      fieldType(fieldDict.stringOr("fieldType", "")),
      sendToTape(fieldDict.getString("sendToTape")),
      hidden(isYes(fieldDict, "hidden")),
      global(isYes(fieldDict, "global"))
{
}

Library& Field::library() const
{
    return *topic->library;
}

std::string Field::rawString() const
{
    if (!currentValue_ || !currentValue_->stringValue())
        return "";
    return *currentValue_->stringValue();
}

void Field::addNamedValues(std::vector<NamedValue>& values) const
{
    // The name points at the fieldId member, so it stays valid only as long as the field does.
    values.push_back({&fieldId, this, 0});
}

void Field::addFieldIds(std::vector<std::string>& ids) const
{
    std::vector<NamedValue> named;
    addNamedValues(named);
    for (const NamedValue& item : named)
        ids.push_back(*item.name);
}

void Field::addFieldValues(FieldValues& values) const
{
    std::vector<NamedValue> named;
    addNamedValues(named);
    for (const NamedValue& item : named) {
        // Names whose value is none are left out; a name listed twice keeps the later value.
        if (const ValuePtr& value = item.field->namedValue(item.index))
            values[*item.name] = value;
    }
}

std::string Field::nowDateTimeString() const
{
    return formatNumber("%f", topic->calendar().dateTimeOnly(topic->now()));
}

std::optional<std::string> Field::stringForKey(const std::string& key)
{
    if (key == "fieldid")
        return fieldId;
    if (key == "value") {
        const ValuePtr& converted = convertedValue();
        if (!converted)
            return std::nullopt;
        // A date value is cut to its day and printed as a plain number with "%f"; any other value
        // gives its text, which may be none.
        if (converted->dataType() == TypeName::date)
            return formatNumber("%f", topic->calendar().dateOnly(converted->numericValue()));
        return converted->stringValue();
    }
    // Unlike "value", this shows value() in the current units rather than the converted value.
    if (key == "formatted")
        return convertedStringValue();
    if (key == "now")
        return nowDateTimeString();
    return std::nullopt;
}

std::string Field::convertedStringValue() const
{
    const ValuePtr& shown = value();
    if (!shown)
        return "";
    return display::convertedStringValue(*shown, {unitsSymbol(), unitsLabel(), datePattern()}, topic->dateFormatter());
}

std::string Field::formatDate(const display::Text& text) const
{
    return display::formatDate(text, datePattern(), topic->dateFormatter());
}

} // namespace fb
