// A labelled field whose value is measured in a unit of a unit family:
// entry, calculated and lookup fields. It keeps the family, the standard unit
// its converted value is expressed in, and the unit it is shown in.
#pragma once

#include "core/calc/LabelledField.h"
#include "core/library/UnitType.h"

#include <memory>

namespace fb {

class UnitField : public LabelledField {
public:
    UnitField(Topic* topic, const PlistDict& fieldDict);

    std::unique_ptr<UnitType> unitType; // none without "unitTypeId"
    std::string defaultUnitsId;         // the standard unit
    std::optional<std::string> fixedUnits;
    const Units* currentUnits = nullptr; // a member of unitType

    // The current unit's entry (a type name), or "numeric" without one.
    std::string entryType() const;
    bool isFixed() const override;
    std::string unitsLabel() const override;
    std::string unitsSymbol() const override;
    // Dates show in the pattern the current unit gives as its symbol.
    std::string datePattern() const override { return unitsSymbol(); }

protected:
    // The unit the field starts in: the standard unit when one is named,
    // else the family's default unit.
    const Units* startingUnits() const;
    // The unit a state record names when it was saved in the same family,
    // else the starting unit.
    const Units* unitsFromState(const PlistDict& record) const;
    // Writes "unitTypeId" and "unitsId", removing whichever is absent.
    void saveUnits(PlistDict& record) const;
    // A tape entry: id, kind, labels, the current value's keys, and
    // "unitTypeId" and "unitsId" when present.
    void saveValueTapeState(PlistDict& entry) const;
    std::string currentUnitsId() const;
    // The value converted between units of the family (the value itself
    // within one unit); none without a family or without a value.
    ValuePtr convert(const ValuePtr& value, const std::string& fromUnits, const std::string& toUnits,
                     const std::optional<std::string>& format) const;
    // Now by the entry type: the day, the minute or the time of day; nothing
    // for other entries.
    std::optional<double> nowForEntry() const;
};

} // namespace fb
