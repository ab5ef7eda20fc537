// Copying the calculator's value to the library's clipboard, and pasting
// one from it.
#include "ui/tools/CalculatorState.h"

#include "core/value/CalcValue.h"
#include "core/value/NumberFormat.h"

#include <cmath>

namespace fb {

std::optional<DictRef> CalculatorState::clipboardEntry() const
{
    if (!std::isfinite(currentValue_))
        return std::nullopt;
    static constexpr const char* kTypes[] = {"numeric", "feet", "inches"};
    static constexpr const char* kUnitTypes[] = {"44", "2", "2"};
    static constexpr const char* kUnits[] = {"1", "11", "12"};
    DictRef entry = PlistDict::make();
    std::string value;
    setDouble(value, currentValue_);
    entry->set("value", value);
    entry->set("dataType", kTypes[displayMode_]);
    entry->set("unitTypeId", kUnitTypes[displayMode_]);
    entry->set("unitsId", kUnits[displayMode_]);
    return entry;
}

bool CalculatorState::paste(const CalcValue& value)
{
    const double number = value.numericValue();
    if (!std::isfinite(number))
        return false;
    const std::string type = value.dataType().value_or("");
    if (type == "feet" && modeControlEnabled_)
        changeDisplayMode(Feet);
    else if (type == "inches" && modeControlEnabled_)
        changeDisplayMode(Inches);
    else
        changeDisplayMode(Numeric);
    setCurrentValue(number);
    // A pasted value is an entry: the next operator works on it.
    currentOp_ = -1;
    newlyActive_ = true;
    return true;
}

} // namespace fb
