// What calculated and lookup fields share: an equation evaluated old style
// (fields as variables) or new style (fields as substitution tags), a display
// format, and a result kept in the standard unit (stdValue) and shown in the
// current unit.
#pragma once

#include "core/calc/UnitField.h"
#include "core/expr/Evaluator.h"

#include <cstdint>

namespace fb {

class ComputedField : public UnitField {
public:
    ComputedField(Topic* topic, const PlistDict& fieldDict);

    std::string format = "0.2"; // "0.0" … "0.15"
    std::string equation;
    std::string oldStyle = "YES";
    ValuePtr stdValue;         // the result in the standard unit
    std::int32_t calcMode = 0; // 1 while the field is being calculated

    // What equations and other fields see.
    const ValuePtr& convertedValue() const override { return stdValue; }
    bool isOldStyle() const { return oldStyle == "YES"; }

    // The unit returns to the starting one; the value stays.
    void reset() override;
    // The unit changes; the value follows at the next calculation.
    void changeUnits(const std::string& unitsId);
    void changeUnitsPref(const std::string& unitsPref) override;
    void changeMoneyPref(const std::string& moneyPref) override;

    std::optional<std::string> stringForKey(const std::string& key) override;
    std::optional<double> numberForKey(const std::string& key) const override;

protected:
    // The construction steps after the kind's own keys: a zero value in the
    // current unit, the state or a reset, and the standard value from it.
    void start(const DictRef& stateDict);
    // Evaluates the equation on a new evaluator: old style after assigning
    // every field variable, new style after substituting its tags ("0" for
    // tags that answer nothing).
    Evaluation evaluateEquation();
    // The current value becomes the standard value shown in the current unit.
    void showStdValue();
    // The unit the record names, and the format it stores when not empty.
    void loadUnitsAndFormat(const PlistDict& record);
    // The value's keys, the units and the format.
    void saveComputedState(PlistDict& record) const;
};

} // namespace fb
