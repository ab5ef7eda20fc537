/*
 * Holds what equation fields share: the constructor reads format, equation and style, start gives
 * the first value, evaluateEquation computes a result and showStdValue puts it into the current
 * unit. Both conversions run between the default unit and the current one, so stdValue stays in
 * the standard unit that other fields' equations read.
 */
#include "core/calc/ComputedField.h"

#include "core/calc/Topic.h"
#include "core/value/NumberText.h"

namespace fb {

ComputedField::ComputedField(Topic* topic, const PlistDict& fieldDict)
    : UnitField(topic, fieldDict),
      format(fieldDict.stringOr("format", "")),
      equation(fieldDict.stringOr("equation", "")),
      oldStyle(fieldDict.stringOr("oldStyle", "YES"))
{
    // An absent and an empty format key both fall back to two decimals.
    if (format.empty())
        format = "0.2";
}

void ComputedField::start(const DictRef& stateDict)
{
    // A zero value comes first so that loadState and reset find a value to work from.
    setCurrentValue(makeValue(CalcValue::initWithNumeric(0, entryType(), format)));
    if (stateDict)
        loadState(*stateDict);
    else
        reset();
    stdValue = convert(currentValue_, currentUnitsId(), defaultUnitsId, format);
    calcMode = 0;
}

void ComputedField::reset()
{
    currentUnits = startingUnits();
}

void ComputedField::changeUnits(const std::string& unitsId)
{
    // Without a unit type, or for an unknown id, the unit stays.
    if (!unitType)
        return;
    if (const Units* target = unitType->unitsForUnitsId(unitsId))
        currentUnits = target;
}

void ComputedField::changeUnitsPref(const std::string& unitsPref)
{
    if (!unitType || !currentUnits)
        return;
    if (const Units* counterpart = unitType->unitsForUnits(currentUnits->unitsId, unitsPref))
        currentUnits = counterpart;
}

void ComputedField::changeMoneyPref(const std::string& moneyPref)
{
    if (unitType && unitType->isMoney())
        changeUnits(moneyPref);
}

Evaluation ComputedField::evaluateEquation()
{
    Evaluator evaluator;
    if (isOldStyle()) {
        // When a variable cannot be assigned, the result is 0 with that failure and the equation
        // is not evaluated.
        if (auto failure = topic->oldStyleVariables().assignTo(evaluator, equation))
            return {0, failure};
        return evaluator.evaluate(equation);
    }
    std::string text = equation;
    topic->processEquation(text);
    return evaluator.evaluate(text);
}

void ComputedField::showStdValue()
{
    setCurrentValue(convert(stdValue, defaultUnitsId, currentUnitsId(), format));
}

void ComputedField::loadUnitsAndFormat(const PlistDict& record)
{
    currentUnits = unitsFromState(record);
    if (auto stored = record.getString("format"); stored && !stored->empty())
        format = *stored;
}

void ComputedField::saveComputedState(PlistDict& record) const
{
    saveValueState(record, currentValue_);
    saveUnits(record);
    record.set("format", format);
}

std::optional<double> ComputedField::numberForKey(const std::string& key) const
{
    // With no standard value yet, the value reads as 0.
    if (key == "value")
        return stdValue ? stdValue->numericValue() : 0;
    if (key == "now")
        return nowForEntry();
    return std::nullopt;
}

std::optional<std::string> ComputedField::stringForKey(const std::string& key)
{
    if (const auto number = numberForKey(key))
        return formatNumber("%f", *number);
    // A "now" with no number answers nothing rather than falling through to Field's keys.
    if (key == "now")
        return std::nullopt;
    return Field::stringForKey(key);
}

} // namespace fb
