// A family of units that convert into one another (lengths, areas,
// currencies...), built from the content's unit type record whenever a
// field, keypad or screen needs it.
#pragma once

#include "core/library/Units.h"
#include "core/value/CalcValue.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace fb {

class Library;

// The currency family: the only one that follows the money preference.
inline constexpr const char* kMoneyUnitTypeId = "5";

class UnitType {
public:
    // initWithUnitTypeId: an unknown id gives the family "???" with no units.
    UnitType(const std::string& unitTypeId, Library* library);

    std::string unitTypeId, title, defaultUnitsId, maxUnitsId;
    std::map<std::string, Units> units; // by unitsId

    const Units* unitsForUnitsId(const std::string& unitsId) const;
    const Units* unitsForUnitsTitle(const std::string& title) const;
    const Units* unitsForUnitsLabel(const std::string& label) const;

    // Picker lists. Each pair (unitsTitles with unitsIds, unitsLabels with
    // unitsIdsByLabel) comes from one ordering, so the n-th entries belong
    // to the same unit.
    std::vector<std::string> unitsIds() const;
    std::vector<std::string> unitsTitles() const;
    std::vector<std::string> unitsTitleLabels() const;
    std::vector<std::string> unitsIdsByLabel() const;
    std::vector<std::string> unitsLabels() const;
    // Ordered by title.
    std::vector<const Units*> allUnits() const;

    std::optional<std::string> unitsTitleForUnitsId(const std::string& unitsId) const;
    std::optional<std::string> unitsLabelForUnitsId(const std::string& unitsId) const;
    std::optional<std::string> unitsSymbolForUnitsId(const std::string& unitsId) const;

    // The value in toUnits; without a format, one is chosen that shows the
    // result's decimals (at most six).
    CalcValue convertValue(const CalcValue& value, const std::string& fromUnits, const std::string& toUnits,
                           const std::optional<std::string>& withFormat) const;
    // The same, rounded to the text the format prints, so that the number
    // kept is the number shown.
    CalcValue convertValue2(const CalcValue& value, const std::string& fromUnits, const std::string& toUnits,
                            const std::optional<std::string>& withFormat) const;

    // The unit that stands for unitsId under a preference ("us", "imperial",
    // "metric"), or nullptr when no change is needed or possible.
    const Units* unitsForUnits(const std::string& unitsId, const std::optional<std::string>& unitsPref) const;

    bool isMoney() const { return unitTypeId == kMoneyUnitTypeId; }

    void cleanup();

private:
    std::vector<const Units*> unitsByLabel() const;

    Library* library_;
};

// The number of a conversion between two units given by factor and offset
// (amount in base units = v / factor + offset).
double convertUnitsNumber(double v, double fromFactor, double fromOffset, double toFactor, double toOffset);

} // namespace fb
