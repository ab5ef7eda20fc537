/*
 * Lookup fields calculate by rebuilding the range table from its tags, evaluating the equation,
 * and taking the value of the first row whose range holds the result. The row's written value goes
 * through rowValue, which puts the number in place of "@value" and then either processes the
 * topic's tags or, in the old style, replaces "@id" with each field's text. calcMode guards
 * against the field being recalculated while its own equation is evaluated.
 */
#include "core/calc/LookupField.h"

#include "core/calc/TextParts.h"
#include "core/calc/Topic.h"
#include "core/value/NumberText.h"

namespace fb {
namespace {

void replaceAll(std::string& text, const std::string& pattern, const std::string& replacement)
{
    // An empty pattern would match at every position and never end the loop.
    if (pattern.empty())
        return;
    // The search resumes after the inserted text, so a replacement that contains the pattern is
    // not replaced again.
    for (std::size_t at = text.find(pattern); at != std::string::npos; at = text.find(pattern, at + replacement.size()))
        text.replace(at, pattern.size(), replacement);
}

} // namespace

LookupField::LookupField(Topic* topic, const PlistDict& fieldDict, const DictRef& stateDict)
    : ComputedField(topic, fieldDict),
      valuesRanges(fieldDict.stringOr("valueRanges", "")),
      showBox(fieldDict.getString("showBox"))
{
    start(stateDict);
    splitValuesRanges();
}

void LookupField::splitValuesRanges()
{
    std::string table = valuesRanges;
    topic->processString(table, "0");
    std::vector<std::string> rows = splitText(table, "\n");
    // Example: "a\n\nb" splits into "a", "" and "b", so it is split again into the blocks "a" and
    // "b".
    if (rows.size() > 1 && rows[1].empty())
        rows = splitText(table, "\n\n");

    ranges.clear();
    values.clear();
    for (const std::string& row : rows) {
        std::vector<std::string> parts;
        for (const std::string& part : splitText(row, "|"))
            parts.emplace_back(trimWhitespace(part));
        // A row of four or more parts has no reading; it is left out rather
        // than pair the later ranges with the wrong values.
        if (parts.size() > 3)
            continue;
        const std::string& lower = parts[0];
        // With two parts both bounds are the first part, so "5 | five" covers only 5; a lone part
        // serves as both bounds and as the value.
        const std::string& upper = parts.size() == 3 ? parts[1] : parts[0];
        ranges.emplace_back(lower, upper);
        values.push_back(parts.back());
    }
}

std::string LookupField::rowValue(const std::string& written, double number, const FieldValues& fieldValues,
                                  const std::vector<std::string>& sortedIds)
{
    std::string text = written;
    replaceAll(text, "@value", CalcValue::initWithNumeric(number, TypeName::numeric, format).stringValue().value_or(""));
    if (!isOldStyle()) {
        topic->processString(text, "");
        return text;
    }
    for (const std::string& id : sortedIds) {
        auto found = fieldValues.find(id);
        if (found != fieldValues.end() && found->second->stringValue())
            replaceAll(text, "@" + id, *found->second->stringValue());
    }
    return text;
}

ValuePtr LookupField::calculate()
{
    if (calcMode == 1)
        return nullptr;
    calcMode = 1;
    const FieldValues fieldValues = topic->fieldValues();
    const std::vector<std::string> sortedIds = topic->fieldIdsSorted();
    splitValuesRanges();
    const Evaluation result = evaluateEquation();
    // An equation error looks up 0.
    const double number = result.error ? 0 : result.value;
    calcMode = 0;

    const std::string entry = entryType();
    // Without a matching row the value is an empty one of the entry type.
    stdValue = makeValue(CalcValue::initWithString("", entry));
    for (std::size_t row = 0; row < ranges.size(); ++row) {
        if (!ranges[row].matches(number, fieldValues))
            continue;
        const std::string text = rowValue(values[row], number, fieldValues, sortedIds);
        // Text entries keep the row text; others read a number from it, in the field's format.
        stdValue = makeValue(entry == TypeName::text ? CalcValue::initWithString(text)
                                                     : CalcValue::initWithNumeric(readNumber(text), entry, format));
        break;
    }
    if (entry == TypeName::text)
        setCurrentValue(stdValue);
    else
        showStdValue();
    return currentValue_;
}

void LookupField::saveState(PlistDict& record) const
{
    saveComputedState(record);
}

void LookupField::loadState(const PlistDict& record)
{
    loadUnitsAndFormat(record);
}

void LookupField::saveTapeState(PlistDict& entry)
{
    saveValueTapeState(entry);
    entry.set("showBox", showFieldBox() ? "YES" : "NO");
}

void LookupField::refresh()
{
    calculate();
}

} // namespace fb
