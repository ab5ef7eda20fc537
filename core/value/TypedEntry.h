// Values typed on a keyboard the way people write them: lengths in feet and
// inches (10'6 3/8", 6-3/8", 2.5), hours and minutes (1:30, 1.5) and times
// of day (7:30p, 730p, 0730, 19:30). Each reader takes the whole text typed
// so far and says whether it is a value or the beginning of one, what it
// reads as now, and which part of the value is being typed, so that an
// editor can refuse the character that would make it neither.
#pragma once

#include <optional>
#include <string_view>

namespace fb {

// A double holds this many significant decimal digits exactly; a typed
// number takes no more.
inline constexpr int kMostTypedDigits = 15;

// The digits of a typed number after its leading zeros.
int significantDigits(std::string_view text);

// The part of a value being typed: feet or hours first, then inches or
// minutes, and the fraction of an inch.
enum class TypedPart { First, Second, Fraction };

struct TypedReading {
    // False when no value begins with the text.
    bool accepted = false;
    // What the text reads as now; nothing while it begins a value without
    // being one yet (the "25" of "253", 2:53).
    std::optional<double> value;
    TypedPart part = TypedPart::First;
};

// A length in feet (inFeet) or in inches. Digits then ' are feet, digits
// then " inches; a space, "-" or "/" after whole inches starts a fraction,
// which snaps to the nearest sixteenth; "." makes decimals. A number with no
// mark is feet in a feet field unless it has a fraction. A leading "-"
// makes the length negative.
TypedReading readTypedLength(std::string_view text, bool inFeet);

// A duration in hours: decimal hours (1.5) or hours and minutes (1:30);
// withDays also takes days before the hours (2d 4:30).
TypedReading readTypedHours(std::string_view text, bool withDays);

// A time of day, in minutes after midnight. One or two digits are the
// hour, three or four the hour and minutes (730, 0730), and ":" separates
// them; without "a" or "p" (am, pm) the hour is read on the 24-hour clock.
TypedReading readTypedTime(std::string_view text);

} // namespace fb
