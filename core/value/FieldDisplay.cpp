/*
 * Turns a stored value's text into display text. Each formatter copies the text, reads a number
 * from it, and hands both to a formatter from the calendar, duration, length or number modules,
 * which overwrites the copy. The feet and inch formatters return their fraction separately, and it
 * is added as superscript and subscript markup. convertedStringValue chooses the formatter from
 * the value's dataType for sentence text, trims trailing blanks from the day and year duration
 * layouts, and joins other numbers with their units label.
 */
#include "core/value/FieldDisplay.h"

#include "core/value/CalendarFormat.h"
#include "core/value/DurationFormat.h"
#include "core/value/LengthFormat.h"
#include "core/value/NumberFormat.h"
#include "core/value/NumberText.h"

#include <algorithm>

namespace fb::display {
namespace {

// A copy of the text, formatted by op with the number read from the text.
template <typename Op>
std::string withNumber(const Text& text, Op op)
{
    // The target starts as the stored text, or as empty text when the value is absent, so the
    // formatter still sees words such as "inf" before it overwrites them.
    std::string target = text.value_or("");
    op(target, readNumber(target));
    return target;
}

std::string withMarkupFraction(std::string target, const std::optional<Fraction>& fraction)
{
    // A fraction of 1/2 appends " <super>1</super>/<sub>2</sub>" followed by the inch mark.
    if (fraction)
        target += formatC(" <super>%s</super>/<sub>%s</sub>%s", fraction->numerator.c_str(),
                          fraction->denominator.c_str(), kInchMark);
    return target;
}

std::string withoutTrailingBlanks(std::string text)
{
    // For text of blanks only, npos + 1 wraps to 0, and all of it is erased.
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
}

// The number and its units label with one space between. A label of blanks
// only pads a row's layout, and the text goes into sentences and reports, so
// neither side brings blanks of its own.
std::string joinedWithLabel(const std::string& number, const std::string& label)
{
    // Example: "12" with "  kg " gives "12 kg", and with a label of blanks only it gives "12".
    const std::string word = withoutTrailingBlanks(label.substr(std::min(label.find_first_not_of(' '), label.size())));
    if (number.empty() || word.empty())
        return number + word;
    return number + " " + word;
}

} // namespace

std::string formatValue(const Text& text)
{
    return withNumber(text, [](std::string& t, double) { formatNumericValue(t); });
}

std::string formatMoney(const Text& text, const std::string& symbol)
{
    return withNumber(text, [&](std::string& t, double) { formatMoneyValueWithSymbol(t, symbol); });
}

std::string formatDurationDHM(const Text& text)
{
    return withNumber(text, formatDurationDHMValue);
}

std::string formatDurationHM(const Text& text)
{
    return withNumber(text, formatDurationHMValue);
}

std::string formatDurationYMD(const Text& text)
{
    return withNumber(text, formatDurationYMDValue);
}

std::string formatDate(const Text& text, const std::string& pattern, const DateFormatter& formatter)
{
    return withNumber(text, [&](std::string& t, double seconds) { formatDateValue(t, seconds, pattern, formatter); });
}

std::string formatFeetInch(const Text& text)
{
    std::optional<Fraction> fraction;
    std::string target = withNumber(text, [&](std::string& t, double feet) { fraction = formatFeetInchValue(t, feet); });
    return withMarkupFraction(std::move(target), fraction);
}

std::string formatInch(const Text& text)
{
    std::optional<Fraction> fraction;
    std::string target = withNumber(text, [&](std::string& t, double inches) { fraction = formatInchValue(t, inches); });
    return withMarkupFraction(std::move(target), fraction);
}

std::string formatFeetInchGlyphs(const Text& text)
{
    return withNumber(text, formatFeetInchString);
}

std::string formatInchGlyphs(const Text& text)
{
    return withNumber(text, formatInchString);
}

std::string formatWeekdays(const Text& text)
{
    return withNumber(text, fb::formatWeekdays);
}

std::string convertedStringValue(const CalcValue& value, const FieldUnits& units, const DateFormatter& formatter)
{
    const Text& text = value.stringValue();
    // Absent text, or a value with no type, is handled as text: absent text shows as empty, and
    // untyped text comes back as it is.
    const std::string kind = text && value.dataType() ? *value.dataType() : TypeName::text;
    if (kind == TypeName::money)
        return formatMoney(text, units.symbol);
    // The day and year layouts close every part with a space ("2d ",
    // "1y 15d "), which would stand before the next word of a sentence.
    if (kind == TypeName::durationDHM)
        return withoutTrailingBlanks(formatDurationDHM(text));
    if (kind == TypeName::durationHM)
        return formatDurationHM(text);
    if (kind == TypeName::durationYMD)
        return withoutTrailingBlanks(formatDurationYMD(text));
    // Date, date-time and time values use the units' date pattern.
    if (kind == TypeName::date || kind == TypeName::dateTime || kind == TypeName::time)
        return formatDate(text, units.datePattern, formatter);
    if (kind == TypeName::feet)
        return formatFeetInch(text);
    if (kind == TypeName::inches)
        return formatInch(text);
    if (kind == TypeName::weekdays)
        return formatWeekdays(text);
    if (kind == TypeName::text)
        return text.value_or("");
    // Numeric and every type not matched above reach this line and get the units label.
    return joinedWithLabel(formatValue(text), units.label);
}

} // namespace fb::display
