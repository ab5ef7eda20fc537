// One row of a lookup table: the range of numbers it covers. A bound is a
// number, a reference to a field ("@fieldId") whose value is read when the
// row is matched, or absent.
#pragma once

#include "core/calc/Field.h"

#include <cstdint>
#include <string>

namespace fb {

class LookupRange {
public:
    enum BoundType : std::int32_t { Number = 0, FieldReference = 1, None = 2 };

    LookupRange(const std::string& lower, const std::string& upper);

    // Rows are half-open intervals from lower to upper; a row whose bounds
    // are equal covers exactly that number; a missing bound leaves that side open.
    bool matches(double number, const FieldValues& values) const;

    double evalLower(const FieldValues& values) const;
    double evalUpper(const FieldValues& values) const;

    BoundType lowerType = None;
    BoundType upperType = None;
    double lower = 0;
    double upper = 0;
    std::string lowerString; // the referenced field id
    std::string upperString;
};

} // namespace fb
