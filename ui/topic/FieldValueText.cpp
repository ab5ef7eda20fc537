#include "ui/topic/FieldValueText.h"

#include "core/calc/UnitField.h"
#include "core/value/FieldDisplay.h"
#include "core/value/NumberFormat.h"

namespace fb {
namespace {

// The raised and lowered digits of a fraction, as a label can show them.
std::string plainFraction(std::string text)
{
    for (const char* tag : {"<super>", "</super>", "<sub>", "</sub>"})
        for (std::size_t at = text.find(tag); at != std::string::npos; at = text.find(tag))
            text.erase(at, std::char_traits<char>::length(tag));
    return text;
}

} // namespace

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
        return plainFraction(display::formatFeetInch(raw));
    if (type == inches)
        return plainFraction(display::formatInch(raw));
    if (type == text)
        return raw.value_or("");
    return std::nullopt;
}

} // namespace fb
