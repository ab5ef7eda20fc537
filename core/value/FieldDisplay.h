// The display text of a field's value. Each operation takes a value's text
// (none gives empty text), formats a copy with the number read from it and
// returns the copy. Unit details come in as plain strings so that this layer
// needs nothing from the library.
#pragma once

#include "core/value/CalcValue.h"

#include <optional>
#include <string>

namespace fb {

class DateFormatter;

namespace display {

// The date pattern of fields whose unit does not name one.
inline constexpr const char* kDefaultDatePattern = "MM.dd.yy  hh:mm aaa";

using Text = std::optional<std::string>;

std::string formatValue(const Text& text);
// Not padded: 12.5 shows as $12.5.
std::string formatMoney(const Text& text, const std::string& symbol);
std::string formatDurationDHM(const Text& text);
std::string formatDurationHM(const Text& text);
std::string formatDurationYMD(const Text& text);
std::string formatDate(const Text& text, const std::string& pattern, const DateFormatter& formatter);
// The fraction, when there is one, as markup: 5’ 3 <super>1</super>/<sub>2</sub>”.
std::string formatFeetInch(const Text& text);
std::string formatInch(const Text& text);
// The fraction, when there is one, as raised and lowered digits in one text,
// as value rows and screen readers take it: 5’ 3 ¹/₂”.
std::string formatFeetInchGlyphs(const Text& text);
std::string formatInchGlyphs(const Text& text);
std::string formatWeekdays(const Text& text);

// What a field shows for its value.
struct FieldUnits {
    std::string symbol;       // the current unit's symbol: the money symbol
    std::string label;        // shown after plain numbers
    std::string datePattern = kDefaultDatePattern;
};

// The display text by the value's type, as it goes into sentences and
// reports: it never ends in blanks. A plain number is followed by its units
// label, and a label of blanks (kept for a row's layout) adds nothing.
std::string convertedStringValue(const CalcValue& value, const FieldUnits& units, const DateFormatter& formatter);

} // namespace display
} // namespace fb
