// The text a field row shows for its value, by the entry type of its unit.
#pragma once

#include <optional>
#include <string>

namespace fb {

class UnitField;

// Entry rows pad money to whole cents; calculated and lookup rows do not.
enum class MoneyStyle { Padded, Plain };

// None for an entry type that has no display: the row keeps its text.
// Fractions of feet and inches show as raised and lowered digits: 5’ 3 ¹/₂”.
std::optional<std::string> fieldValueText(const UnitField& field, MoneyStyle money);

} // namespace fb
