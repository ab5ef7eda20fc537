// The codes keys send. Digits send their own value; a fraction key sends
// kFraction0 plus its sixteenths (3/16 sends 203); the operators and the
// clear keys are the calculator's.
#pragma once

namespace fb::KeyCode {

inline constexpr int kPoint = 20;
inline constexpr int kEqual = 101;
inline constexpr int kAdd = 102;
inline constexpr int kSubtract = 103;
inline constexpr int kMultiply = 104;
inline constexpr int kDivide = 105;
inline constexpr int kClear = 107;
inline constexpr int kPlusMinus = 108;
// Deletes the last typed character.
inline constexpr int kDelete = 106;
inline constexpr int kAllClear = 111;
inline constexpr int kSquared = 120;
inline constexpr int kSquareRoot = 121;
inline constexpr int kInverse = 122;
inline constexpr int kFraction0 = 200;
inline constexpr int kFraction15 = 215;
inline constexpr int kSegment = 305;
// Entry modes of the parts of a length or a time of day.
inline constexpr int kFeetMode = 301;
inline constexpr int kInchesMode = 302;
inline constexpr int kFractionMode = 303;
inline constexpr int kHoursMode = 311;
inline constexpr int kMinutesMode = 312;
inline constexpr int kAmPm = 711;

// The key a character typed on the keyboard stands for on a number keypad:
// a digit, "." the point, "-" the ± and '\b' (Backspace) the delete key;
// -1 for any other character.
inline constexpr int ofCharacter(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    switch (c) {
    case '.':
        return kPoint;
    case '-':
        return kPlusMinus;
    case '\b':
        return kDelete;
    default:
        return -1;
    }
}

inline constexpr bool isDigit(int code) { return code >= 0 && code <= 9; }
inline constexpr bool isOperator(int code) { return code >= kAdd && code <= kDivide; }
inline constexpr bool isFraction(int code) { return code >= kFraction0 && code <= kFraction15; }

} // namespace fb::KeyCode
