/*
 * Builds the markup report of one saved tape or share record. generateRichTextWithString picks the
 * record from the list and writes a title bar. It then walks the record's fieldList, looking each
 * id up in its fields dictionary and handing the entry to appendField, which writes a line
 * according to fieldType. Entry fields, calculated fields and boxed lookups go through valueLine,
 * which resolves the unit label and symbol through UnitType and chooses one of the static format
 * helpers by dataType. Those helpers wrap the display formatters and give empty text for absent
 * values.
 */
#include "core/tape/TapeReport.h"

#include "core/library/Library.h"
#include "core/library/UnitType.h"
#include "core/tape/PlainTextMarkup.h"
#include "core/richtext/Utf8.h"
#include "core/value/CalcValue.h"
#include "core/value/FieldDisplay.h"

#include <algorithm>
#include <cctype>
#include <string_view>

namespace fb {
namespace {

struct EntryUnits {
    std::string label;
    std::string symbol; // a date unit's symbol is its date pattern
};

// Compares the last 13 bytes with the closing tag one letter at a time, lowering only the text's
// side because the tag is already lower case, so "</IMGCAPTION>" matches too; text shorter than
// the tag never matches.
bool endsWithCaption(std::string_view text)
{
    constexpr std::string_view closing = "</imgcaption>";
    if (text.size() < closing.size())
        return false;
    const std::string_view tail = text.substr(text.size() - closing.size());
    for (std::size_t i = 0; i < closing.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(tail[i])) != closing[i])
            return false;
    return true;
}

// Passages often end in a line break or a no-break space; the report lines
// them up without either, whatever the kind of blank.
std::string trimBlanks(std::string_view text)
{
    // When the text holds only blanks, or nothing, first stays at least end and the result is
    // empty. Otherwise the slice runs from the start of the first non-blank code point to the end
    // of the last one, so " ab\n" gives first 1, end 3, "ab", and multi-byte characters stay
    // whole.
    std::size_t first = text.size(), end = 0;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t start = at;
        if (isWhiteSpace(nextCodePoint(text, at)))
            continue;
        first = std::min(first, start);
        end = at;
    }
    return first < end ? std::string(text.substr(first, end - first)) : std::string();
}

bool isDate(const std::string& type)
{
    return type == TypeName::date || type == TypeName::dateTime || type == TypeName::time;
}

// A value that was never set formats as nothing; every other text goes
// through the field display's formatter.
template <typename Format>
std::string unlessAbsent(const TapeReport::Text& value, Format format)
{
    return value ? format(value) : std::string();
}

} // namespace

TapeReport::TapeReport(Library* library) : library_(library) {}

std::string TapeReport::formatValue(const Text& value)
{
    return unlessAbsent(value, display::formatValue);
}

std::string TapeReport::formatMoney(const Text& value, const std::string& withSymbol)
{
    return unlessAbsent(value, [&](const Text& v) { return display::formatMoney(v, withSymbol); });
}

std::string TapeReport::formatDurationDHM(const Text& value)
{
    return unlessAbsent(value, display::formatDurationDHM);
}

std::string TapeReport::formatDurationHM(const Text& value)
{
    return unlessAbsent(value, display::formatDurationHM);
}

std::string TapeReport::formatDurationYMD(const Text& value)
{
    return unlessAbsent(value, display::formatDurationYMD);
}

std::string TapeReport::formatDate(const Text& value, const std::string& withDateFormat) const
{
    const DateFormatter* formatter = library_->environment().dateFormatter;
    // Without a date formatter in the library's environment, the stored text comes back
    // unformatted, and an absent value comes back as empty text.
    if (!formatter)
        return value.value_or("");
    return unlessAbsent(value, [&](const Text& v) { return display::formatDate(v, withDateFormat, *formatter); });
}

std::string TapeReport::formatWeekdays(const Text& value)
{
    return unlessAbsent(value, display::formatWeekdays);
}

std::string TapeReport::formatFeetInch(const Text& value)
{
    return unlessAbsent(value, display::formatFeetInch);
}

std::string TapeReport::formatInch(const Text& value)
{
    return unlessAbsent(value, display::formatInch);
}

void TapeReport::generateRichTextWithString(std::string& text, const PlistArray& forTopics, std::size_t forIndex) const
{
    DictRef record = forIndex < forTopics.size() ? forTopics.dictAt(forIndex) : nullptr;
    if (!record)
        return;
    // Any shortTitle key, even an empty one, is used in place of title.
    const std::string title = plainTextMarkup(record->contains("shortTitle") ? record->stringOr("shortTitle", "")
                                                                             : record->stringOr("title", ""));
    // The title sits in bold white type in a one-cell table coloured with the library's tape
    // colour, followed by a break before the first field.
    text += "<table@" + library_->tapeColor + "@#000000@0.0><tr><td@300><b><fs@#ffffff>" + title +
            "</fs></b></td></tr></table><br.2>\n";

    const ArrayRef fieldList = record->getArray("fieldList");
    const DictRef fields = record->getDict("fields");
    for (std::size_t i = 0; fieldList && i < fieldList->size(); ++i) {
        // The break comes before every field after the first, even one whose id or entry is
        // missing, so a skipped field still adds its break; only the first field is passed as
        // first.
        if (i > 0)
            text += "<br>";
        const auto fieldId = fieldList->stringAt(i);
        const DictRef entry = fieldId && fields ? fields->getDict(*fieldId) : nullptr;
        if (entry)
            appendField(text, *entry, i == 0);
    }
}

void TapeReport::generatePDFRichTextWithString(std::string& text, const PlistArray& forTopics,
                                               std::size_t forIndex) const
{
    // Produces exactly the same markup as the screen report.
    generateRichTextWithString(text, forTopics, forIndex);
}

void TapeReport::appendField(std::string& text, const PlistDict& entry, bool first) const
{
    const std::string kind = entry.stringOr("fieldType", "");
    const std::string shortLabel = entry.stringOr("shortLabel", "");
    // A lookup whose showBox is "YES" is formatted through valueLine like a calculated value, and
    // any other lookup shows its stored value text as it is. A fieldType matching no branch
    // appends nothing.
    const bool calculated = kind == "calc" || (kind == "lookup" && entry.stringOr("showBox", "") == "YES");
    if (kind == "entry" || calculated) {
        if (!shortLabel.empty())
            text += "<ti1>" + shortLabel + ": ";
        text += valueLine(entry, calculated);
    } else if (kind == "list") {
        if (!shortLabel.empty())
            text += "<t1><in3>" + shortLabel + ": ";
        text += entry.stringOr("text", "");
    } else if (kind == "lookup") {
        if (!shortLabel.empty())
            text += "<ti1>" + shortLabel + ": ";
        text += entry.stringOr("value", "");
    } else if (kind == "text") {
        const std::string passage = trimBlanks(entry.stringOr("text", ""));
        // A passage ending in an image caption gets "<br-1>" after its newline.
        text += passage + (endsWithCaption(passage) ? "\n<br-1>" : "\n");
    } else if (kind == "spacer") {
        // A spacer adds "<p.5>" only when it is not the first field, so a spacer at the top adds
        // nothing before its label.
        if (!first)
            text += "<p.5>";
        if (auto label = entry.getString("label"))
            text += "<b>" + *label + "</b>\n";
        else
            text += "<p>";
    }
}

std::string TapeReport::valueLine(const PlistDict& entry, bool calculated) const
{
    const Text value = entry.getString("value");
    const std::string type = entry.stringOr("dataType", "");
    EntryUnits units;
    // The unit type is built from the library for each field. A missing unitsId looks up the empty
    // id, and a label or symbol that is not found stays empty.
    if (auto unitTypeId = entry.getString("unitTypeId")) {
        const UnitType family(*unitTypeId, library_);
        const std::string unitsId = entry.stringOr("unitsId", "");
        units.label = family.unitsLabelForUnitsId(unitsId).value_or("");
        units.symbol = family.unitsSymbolForUnitsId(unitsId).value_or("");
    }

    if (type == TypeName::money)
        return formatMoney(value, units.symbol) + " " + units.label + "\n";
    if (type == TypeName::durationDHM)
        return formatDurationDHM(value) + "\n";
    if (type == TypeName::durationHM)
        return formatDurationHM(value) + "\n";
    if (type == TypeName::durationYMD)
        return formatDurationYMD(value) + "\n";
    if (isDate(type))
        return formatDate(value, units.symbol) + "\n";
    if (type == TypeName::weekdays)
        return formatWeekdays(value) + "\n";
    if (type == TypeName::feet)
        return formatFeetInch(value) + "\n";
    if (type == TypeName::inches)
        return formatInch(value) + "\n";
    // Only a calculated text result is shown verbatim; a text-typed entry field falls through to
    // formatValue and gets its label.
    if (type == TypeName::text && calculated)
        return value.value_or("") + "\n";
    return formatValue(value) + " " + units.label + "\n";
}

} // namespace fb
