// Lengths typed on the keyboard in the calculator's feet and inch modes,
// read as people write them (5' 6 3/8").
#include "ui/tools/CalculatorState.h"

#include "core/value/LengthParts.h"
#include "ui/keypads/KeyCodes.h"

#include <cmath>
#include <string>

namespace fb {

using namespace KeyCode;

bool CalculatorState::typingInches() const
{
    const bool onInches = displayMode_ == Feet ? feetSegment_ == InchDigits
                                               : displayMode_ == Inches && inchSegment_ == WholeInches;
    return onInches && !newlyActive_ && currentOp_ == -1
        && splitLength(currentValue_, displayMode_ == Feet).inches > 0;
}

bool CalculatorState::typeLengthCharacter(char c)
{
    if (displayMode_ == Numeric)
        return false;
    // Backspace, which comes here too, takes back what the feet began.
    if (c != '\b' && c != '\'' && (c < '0' || c > '9'))
        feetTyped_.reset();
    const bool inFeet = displayMode_ == Feet;
    const bool digit = c >= '0' && c <= '9';
    if (typedFraction_ == TypedFraction::Numerator) {
        if (digit && numerator_.size() < 3) {
            numerator_ += c;
            return true;
        }
        if (c == '/' && !numerator_.empty()) {
            typedFraction_ = TypedFraction::Denominator;
            if (inFeet)
                feetPressed(FeetFraction);
            else
                inchesPressed(InchFraction);
            return true;
        }
        // No fraction after all: "6-3" was a subtraction.
        typedFraction_ = TypedFraction::None;
        if (fractionSeparator_ == '-')
            keyPressed(kSubtract);
        for (const char d : numerator_)
            keyPressed(d - '0');
        numerator_.clear();
    } else if (typedFraction_ == TypedFraction::Denominator) {
        if (digit && denominator_.size() < 3 && !(denominator_.empty() && c == '0')) {
            denominator_ += c;
            const long sixteenths = std::lround(std::stod(numerator_) * 16 / std::stod(denominator_));
            // 31/32 rounds to a whole inch, which the inches take, as a
            // field reads it; more than an inch is no fraction of one.
            if (sixteenths <= 16) {
                LengthParts parts = splitLength(fractionBase_, inFeet);
                parts.fraction = double(sixteenths) / 16;
                setCurrentValue(inFeet ? parts.feetValue() : parts.inchValue());
            }
            return true;
        }
        typedFraction_ = TypedFraction::None;
        numerator_.clear();
        denominator_.clear();
        if (digit)
            return true;
        if (inFeet)
            feetPressed(InchDigits);
        else
            inchesPressed(WholeInches);
        if (c == '"')
            return true;
    }
    switch (c) {
    case '\'':
        if (!inFeet) {
            // The whole inches typed just now were feet.
            if (feetTyped_ || inchSegment_ != WholeInches || newlyActive_ || currentOp_ != -1)
                return false;
            const LengthParts parts = splitLength(currentValue_, false);
            feetTyped_ = (parts.inches + parts.fraction) * 12;
            setCurrentValue(parts.withSign(*feetTyped_));
            return true;
        }
        // Feet typed just now are done: the inches come next.
        feetPressed(feetSegment_ == FeetDigits && !newlyActive_ && currentOp_ == -1 ? InchDigits : FeetDigits);
        return true;
    case '"':
        if (inFeet && feetSegment_ == FeetDigits && !newlyActive_ && currentOp_ == -1) {
            // The digits typed as feet were inches.
            const LengthParts parts = splitLength(currentValue_, true);
            setCurrentValue(parts.withSign(parts.feet / 12));
        }
        if (inFeet)
            feetPressed(InchDigits);
        else
            inchesPressed(WholeInches);
        return true;
    case ' ':
    case '-':
        if (!typingInches())
            return false;
        typedFraction_ = TypedFraction::Numerator;
        fractionSeparator_ = c;
        fractionBase_ = currentValue_;
        return true;
    default:
        return false;
    }
}

} // namespace fb
