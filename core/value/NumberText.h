// Numbers to text and back the way the engine writes them everywhere: "."
// is the decimal point whatever locale the process runs under, so a value
// typed, stored or shown on one machine reads the same on another.
#pragma once

#include "core/base/PropertyTree.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace fb {

// printf into a string, in the C locale.
std::string formatC(const char* pattern, ...) __attribute__((format(printf, 1, 2)));

// One number printed by a printf pattern, in the C locale. The fixed-point
// patterns "%f", "%.Nf" and "%0.Nf" that recalculation uses by the thousand
// take std::to_chars, which prints exactly as printf does and far faster.
std::string formatNumber(std::string_view pattern, double number);

// The shortest decimal that reads back as exactly this number, without an
// exponent ("0.3333333333333333", "25"): the text an equation reads a value
// from, where six decimals would cut off digits the result then lacks.
std::string exactNumberText(double number);

// The number at the front of text with every "," removed: leading blanks
// are skipped and the longest valid decimal prefix is read ("inf" and "nan"
// included); 0 when there is none.
double readNumber(std::string_view text);

// A count with its noun, as read aloud: "1 item", "0 items", "2 items".
std::string countText(std::size_t count, std::string_view one, std::string_view many);

// A leaf that is meant to hold a decimal string, as text: a string as it
// stands, a plist number in its shortest decimal form, nothing otherwise.
std::optional<std::string> decimalText(const PlistValue& leaf);

} // namespace fb
