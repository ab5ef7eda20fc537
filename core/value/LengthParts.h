// A length as its keys write it: a sign, whole feet, whole inches and the
// fraction of an inch. The keypads, the keyboard and the calculator all
// edit lengths part by part through it.
#pragma once

namespace fb {

struct LengthParts {
    bool negative = false;
    double feet = 0;     // 0 for a length in inches
    double inches = 0;
    double fraction = 0; // of an inch, below 31/32

    double feetValue() const { return withSign(feet + (fraction + inches) / 12); }
    double inchValue() const { return withSign(inches + fraction); }
    double withSign(double magnitude) const { return negative ? -magnitude : magnitude; }
};

// The parts of a length in feet (inFeet) or in inches. A fraction of 31/32
// or more is the next whole inch that the number fell just short of.
// Infinity and NaN have no parts: the keys then start from zero, keeping
// the sign of an infinity, so no non-finite number reaches an integer.
LengthParts splitLength(double value, bool inFeet);

} // namespace fb
