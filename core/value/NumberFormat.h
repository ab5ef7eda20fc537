// Turning a value's text into the display text of a number: grouping,
// trimming and money. Each operation edits the target in place; the target
// holds a value's stringValue on entry and the display text on return.
//
// Non-finite numbers arrive as the texts "inf", "-inf" and "nan"; the
// formatNumericValue and money operations show them as words instead.
#pragma once

#include <compare>
#include <string>
#include <string_view>

namespace fb {

// The target becomes the number in shortest fixed-point form: ten decimals
// trimmed, or eight when that is still longer than 26 characters.
void setDouble(std::string& target, double number);

// Groups the integer digits by threes with ","; text in exponent form is left
// alone. 1234567.891 becomes 1,234,567.891 and 00042 becomes 42.
void addNumericCommas(std::string& target);

// Removes trailing zeros after a decimal point, and the point when nothing
// is left after it. Text without a point is left alone.
void trimTrailingZeros(std::string& target);

// Puts the symbol in front (after a leading "-") and pads a decimal part to
// two digits: 12.5 becomes $12.50; -3 becomes -$3.
void addMoneySymbol(std::string& target, std::string_view symbol);

// When target is "inf", "-inf" or "nan", replaces it with the words shown
// for it and answers true; the caller then formats nothing further.
bool replaceNonFinite(std::string& target);

void formatNumericValue(std::string& target);
// Grouped with the symbol in front; the decimals are not padded.
void formatMoneyValueWithSymbol(std::string& target, std::string_view symbol);
void formatPaddedMoneyValueWithSymbol(std::string& target, std::string_view symbol);

// The format ("0.0" … "0.9") matching the digits typed after the decimal
// point: 12.50 gives "0.2", 3 gives "0.0", nine or more digits give "0.9".
std::string currentFormat(std::string_view text);

// Longer strings order first; equal lengths are equivalent. Lengths count
// UTF-16 code units, as the platform's string ordering does.
std::strong_ordering lengthDescCompare(std::string_view text, std::string_view other);

} // namespace fb
