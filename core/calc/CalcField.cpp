/*
 * Evaluates a field's equation into its standard value and shows it in the current unit; text
 * results are substituted as markup instead. calcMode is set around each evaluation, so a field
 * reached again through its own equation returns nothing rather than recursing, and accumulators
 * change only through the forced calls that loops make.
 */
#include "core/calc/CalcField.h"

#include "core/calc/Topic.h"

#include <algorithm>
#include <iterator>

namespace fb {
namespace {

// The entry types whose values a layout pass recalculates; "text" results
// are substituted instead, and other types are left as they are.
bool isCalculatedEntry(const std::string& entry)
{
    static const char* const kTypes[] = {
        TypeName::numeric, TypeName::money,    TypeName::durationDHM, TypeName::durationHM, TypeName::durationYMD,
        TypeName::date,    TypeName::dateTime, TypeName::time,        TypeName::weekdays,   TypeName::mapArea,
        TypeName::mapLength, TypeName::inches, TypeName::angle,       TypeName::feet};
    return std::any_of(std::begin(kTypes), std::end(kTypes), [&](const char* type) { return entry == type; });
}

} // namespace

// The accumulator keys are read before start, and start runs in this body so that its loadState
// call reaches CalcField's override.
CalcField::CalcField(Topic* topic, const PlistDict& fieldDict, const DictRef& stateDict)
    : ComputedField(topic, fieldDict),
      accumulator(fieldDict.stringOr("accumulator", "NO")),
      initialValue(fieldDict.stringOr("initialValue", ""))
{
    start(stateDict);
}

ValuePtr CalcField::calculate(bool force)
{
    // Unforced calls, such as a layout pass, leave an accumulator's running value as it is.
    if (accumulator == "YES" && !force)
        return currentValue_;
    if (calcMode == 1)
        return nullptr;
    if (!equation.empty()) {
        calcMode = 1;
        const Evaluation result = evaluateEquation();
        stdValue = makeValue(result.error ? CalcValue::initWithError(*result.error)
                                          : CalcValue::initWithNumeric(result.value, entryType(), format));
        calcMode = 0;
    }
    // With an empty equation, a parameter, the kept standard value is only shown again in the
    // current unit.
    showStdValue();
    return currentValue_;
}

ValuePtr CalcField::loopCalculate()
{
    if (entryType() != TypeName::text)
        return calculate(true);
    processText();
    return currentValue_;
}

void CalcField::initializeValue()
{
    if (accumulator != "YES") {
        loopCalculate();
        return;
    }
    // The initial value is evaluated in place of the equation, which is then put back.
    const std::string written = equation;
    equation = initialValue;
    loopCalculate();
    equation = written;
}

void CalcField::processText()
{
    if (calcMode == 1)
        return;
    // Substitution works on a copy, so the equation stays as written for the next pass.
    std::string text = equation;
    if (!text.empty()) {
        calcMode = 1;
        topic->processString(text, "");
        calcMode = 0;
    }
    stdValue = makeValue(CalcValue::initWithString(text));
    setCurrentValue(stdValue);
}

void CalcField::saveState(PlistDict& record) const
{
    if (!equation.empty())
        saveComputedState(record);
}

void CalcField::loadState(const PlistDict& record)
{
    loadUnitsAndFormat(record);
    // A field with an equation takes only units and format from the record; its value comes from
    // calculation.
    if (equation.empty())
        setCurrentValue(makeValue(CalcValue::initWithDictionary(record, entryType())));
}

void CalcField::saveTapeState(PlistDict& entry)
{
    saveValueTapeState(entry);
}

void CalcField::refresh()
{
    const std::string entry = entryType();
    if (isCalculatedEntry(entry))
        calculate();
    else if (entry == TypeName::text)
        processText();
}

} // namespace fb
