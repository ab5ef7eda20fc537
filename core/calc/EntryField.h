// A value the user enters, in a unit of its family. The keypads edit it
// through changeValue and the other change operations.
#pragma once

#include "core/calc/UnitField.h"

#include <cstdint>

namespace fb {

class EntryField : public UnitField {
public:
    EntryField(Topic* topic, const PlistDict& fieldDict, const DictRef& stateDict);

    std::optional<std::string> defaultValue; // "now" for the current date or time in date-like units
    double pendingRegister = 0;  // pending operand of the key editing rules
    std::int64_t pendingOp = -1; // pending operation or last key code

    // The value in the standard unit, or none without a unit family.
    const ValuePtr& convertedValue() const override;

    void reset() override;
    void changeUnitsPref(const std::string& unitsPref) override;
    void changeMoneyPref(const std::string& moneyPref) override;

    // The value typed as text, read by the current unit's entry type.
    void changeValue(const std::string& text);
    void changeCalcValue(const CalcValue& value);
    // A number, shown with as many decimals as it needs (at most six).
    void changeDoubleValue(double number);
    // Converts the value to the unit when the family has it.
    void changeUnits(const std::string& unitsId);
    // Codes 102 to 105 and -1 are kept as the pending operation; any other
    // code makes the value the error "Invalid Op".
    void changeOp(std::int64_t operationCode);

    void saveState(PlistDict& record) const override;
    void loadState(const PlistDict& record) override;
    void saveTapeState(PlistDict& entry) override;
    std::optional<std::string> stringForKey(const std::string& key) override;
    std::optional<double> numberForKey(const std::string& key) const override;

private:
    // What a preference switch replaced: the value and unit as they were
    // typed, and the converted value the switch put in their place. A switch
    // back to that unit restores them exactly, as long as the value is still
    // the converted one (any edit makes a new value, and drops this).
    struct BeforeSwitch {
        ValuePtr value;
        const Units* units;
        ValuePtr switchedTo;
    };

    // Follows a preference: back to the typed value when the switch returns
    // to its unit, else the value rounded in the target unit to the format
    // (with the decimals a faithful figure needs when keepPrecision).
    void switchUnits(const Units& target, const std::string& format, bool keepPrecision);
    CalcValue roundedConversion(const Units& target, const std::string& format, bool keepPrecision) const;
    const BeforeSwitch* beforeSwitch() const;

    std::optional<BeforeSwitch> beforeSwitch_;
    // The converted value is made once per value and unit.
    mutable ValuePtr convertedFrom_;
    mutable const Units* convertedUnits_ = nullptr;
    mutable ValuePtr converted_;
};

} // namespace fb
