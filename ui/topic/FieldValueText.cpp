/*
 * Picks the display text for a unit field's value by its entry type. An error value shows its
 * error string whatever the type; otherwise the raw string, absent when there is no value, goes to
 * that type's formatter.
 */
#include "ui/topic/FieldValueText.h"

#include "core/calc/UnitField.h"
#include "core/value/FieldDisplay.h"
#include "core/value/NumberFormat.h"

namespace fb {

std::optional<std::string> fieldValueText(const UnitField& field, MoneyStyle money)
{
    const ValuePtr& value = field.value();
    if (value && value->isError())
        return value->errorString();
    const display::Text raw = value ? value->stringValue() : std::nullopt;
    const std::string type = field.entryType();
    using namespace TypeName;
    if (type == numeric || type == angle || type == mapArea || type == mapLength)
        return display::formatValue(raw);
    if (type == TypeName::money) {
        // Plain money goes through the shared formatter; padded money is formatted in place on the
        // raw text, with an absent value taken as empty.
        if (money == MoneyStyle::Plain)
            return display::formatMoney(raw, field.unitsSymbol());
        std::string text = raw.value_or("");
        formatPaddedMoneyValueWithSymbol(text, field.unitsSymbol());
        return text;
    }
    if (type == date || type == dateTime || type == time)
        return field.formatDate(raw);
    if (type == durationDHM)
        return display::formatDurationDHM(raw);
    if (type == durationHM)
        return display::formatDurationHM(raw);
    if (type == durationYMD)
        return display::formatDurationYMD(raw);
    if (type == weekdays)
        return display::formatWeekdays(raw);
    if (type == feet)
        return display::formatFeetInchGlyphs(raw);
    if (type == inches)
        return display::formatInchGlyphs(raw);
    // Text shows as it is, empty when absent.
    if (type == text)
        return raw.value_or("");
    return std::nullopt;
}

} // namespace fb
