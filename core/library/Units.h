// One unit of a unit family, as the content describes it. The strings are
// kept as written (empty when the record leaves them out); factor and offset
// are read as numbers only when a conversion uses them.
#pragma once

#include "core/base/PropertyTree.h"

#include <string>

namespace fb {

class Units {
public:
    // initWithDict
    explicit Units(const PlistDict& record);

    std::string unitsId, title, label, symbol, entry, factor, offset, usUnitsId, metricUnitsId, imperialUnitsId;

    // How many of this unit make one base unit of the family; 1 when unset.
    double conversionFactor() const;
    // Where this unit's zero lies, in base units; 0 when unset.
    double conversionOffset() const;
    // The label, or the title for a unit without one.
    const std::string& unitLabel() const;
    // The counterpart under each preference; the unit itself when unset.
    const std::string& usId() const;
    const std::string& metricId() const;
    const std::string& imperialId() const;

    // Case-insensitive orderings (negative, 0, positive); an empty title or
    // label orders first.
    int compare(const Units& other) const;
    int compareLabel(const Units& other) const;
};

// Compares without regard to ASCII letter case.
int caseInsensitiveCompare(const std::string& a, const std::string& b);

} // namespace fb
