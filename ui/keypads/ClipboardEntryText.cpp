/*
 * Turns a clipboard entry's stored value and units id into display text and an entry type.
 * clipboardEntryText reads value, unitsId and unitTypeId from the entry dictionary, looks the
 * units up in their family and hands known units to formatted, which picks a formatter by the
 * units' entry type. An entry without units comes back as stored, typed "numeric"; unknown units
 * give the plainly formatted number with no type.
 */
#include "ui/keypads/ClipboardEntryText.h"

#include "core/library/Library.h"
#include "core/library/UnitType.h"
#include "core/value/CalendarFormat.h"
#include "core/value/DurationFormat.h"
#include "core/value/LengthFormat.h"
#include "core/value/NumberFormat.h"
#include "core/value/NumberText.h"

namespace fb {
namespace {

// The display text in the form the unit's entry type asks for; each
// formatting step shows a missing value as nothing.
std::string formatted(const std::optional<std::string>& value, const Units& unit, const DateFormatter* dates)
{
    std::string text = value.value_or("");
    // Parsed once for the formatters that take a number; text is passed as well and formatted in
    // place.
    const double number = readNumber(text);
    const std::string& entry = unit.entry;
    // step runs a formatter only when the entry has a value, so a missing value stays empty text.
    const auto step = [&](auto format) {
        if (value)
            format();
    };
    if (entry == "money") {
        step([&] { formatMoneyValueWithSymbol(text, unit.symbol); });
        // Money and plain numbers get a space and the unit label even without a value, giving " "
        // followed by the label.
        return text + " " + unit.label;
    }
    if (entry == "d h:m")
        step([&] { formatDurationDHMValue(text, number); });
    else if (entry == "h:m")
        step([&] { formatDurationHMValue(text, number); });
    else if (entry == "y m d")
        step([&] { formatDurationYMDValue(text, number); });
    else if (entry == "feet")
        step([&] { formatFeetInchString(text, number); });
    else if (entry == "inches")
        step([&] { formatInchString(text, number); });
    else if (entry == "date" || entry == "dateTime" || entry == "time")
        step([&] {
            // Without a date formatter the raw value text is kept.
            if (dates)
                formatDateValue(text, number, unit.symbol, *dates);
        });
    else if (entry == "weekdays")
        step([&] { formatWeekdays(text, number); });
    else if (entry != "text") {
        step([&] { formatNumericValue(text); });
        return text + " " + unit.label;
    }
    return text;
}

} // namespace

ClipboardEntryText clipboardEntryText(const PlistDict& entry, Library& library)
{
    const std::optional<std::string> value = entry.getString("value");
    const std::optional<std::string> unitsId = entry.getString("unitsId");
    if (!unitsId)
        return {value.value_or(""), "numeric"};

    // A missing unitTypeId is passed to the family as empty text.
    const UnitType family(entry.stringOr("unitTypeId", ""), &library);
    const Units* unit = family.unitsForUnitsId(*unitsId);
    if (!unit) {
        // An unknown unit: the number alone, with no label to follow it.
        std::string text = value.value_or("");
        if (value)
            formatNumericValue(text);
        return {text, std::nullopt};
    }
    return {formatted(value, *unit, library.environment().dateFormatter), unit->entry};
}

} // namespace fb
