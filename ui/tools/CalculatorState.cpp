/*
 * Turns key codes into changes of the running value, the pending operand and operator, and the
 * display mode. keyPressed routes each code by the keypad in view to numericKeyPressed,
 * feetKeyPressed (which hands inch mode to inchesKeyPressed) or fractionKeyPressed. Numeric mode
 * edits currentString_ and reads the value from it, while the length modes split currentValue_
 * into sign, feet, inches and sixteenths, change one part and put them back together. currentOp_
 * marks an operator pressed with no operand since, and newlyActive_ marks a result or clear that
 * the next digit replaces. performOp folds the entry into the pending register with unit
 * conversion, and applyOperatorMode and changeDisplayMode set the mode that follows.
 */
#include "ui/tools/CalculatorState.h"

#include "core/value/LengthParts.h"
#include "core/value/NumberFormat.h"
#include "core/value/NumberText.h"
#include "ui/keypads/KeyCodes.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace fb {
namespace {

using namespace KeyCode;

// Feet and inch entries take at most ten digits, as numbers do.
constexpr double kDigitLimit = 1e9;
// A whole number with a digit typed after it, unless it has ten digits.
double appendDigit(double whole, int digit)
{
    // A zero part means nothing typed yet, so the digit replaces it instead of leaving a leading
    // zero.
    if (whole <= 0)
        return digit;
    // Below 1e9 the number has at most nine digits, so appending gives at most ten: 123456789
    // becomes 1234567890, and a further digit is dropped.
    return whole < kDigitLimit ? whole * 10 + digit : whole;
}

// The inches of a feet entry take two digits at most, 11 or below whenever
// possible: typing 1, 2 leaves 2; typing 1, 1 gives 11.
double appendInchDigit(double inches, int digit)
{
    if (inches <= 0)
        return digit;
    std::string text = std::to_string(long(inches)) + std::to_string(digit);
    // Keeps the last two digits and then, above 11, only the last one: inches 11 with digit 5 give
    // "115", then "15", then 5.
    if (text.size() > 2)
        text.erase(0, 1);
    if (std::stoi(text) > 11)
        text.erase(0, 1);
    return std::stoi(text);
}

std::size_t digitCount(const std::string& text)
{
    // Only digits count, so a sign or a point never uses up the ten-digit limit of
    // numericKeyPressed.
    return std::size_t(std::count_if(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }));
}

std::string doubleText(double value)
{
    std::string text;
    setDouble(text, value);
    return text;
}

} // namespace

bool CalculatorState::showsFractionKeypad() const
{
    return (displayMode_ == Feet && feetSegment_ == FeetFraction)
        || (displayMode_ == Inches && inchSegment_ == InchFraction);
}

void CalculatorState::keyPressed(int code)
{
    // Any key other than a digit ends a feet-then-inches entry begun with '.
    if (!isDigit(code))
        feetTyped_.reset();
    const bool numericOnly = code == kPoint || code == kSquared || code == kSquareRoot || code == kInverse;
    // Point and the one-operand keys exist only on the numeric keypad; in a length mode they are
    // dropped.
    if (numericOnly) {
        if (displayMode_ == Numeric)
            numericKeyPressed(code);
    } else if (isOperator(code) || code == kEqual || code == kClear || code == kAllClear) {
        numericKeyPressed(code);
    } else if (isFraction(code)) {
        if (showsFractionKeypad())
            fractionKeyPressed(code);
    } else if (isDigit(code) || code == kPlusMinus) {
        if (displayMode_ == Numeric)
            numericKeyPressed(code);
        else if (!showsFractionKeypad())
            feetKeyPressed(code);
        else if (code == kPlusMinus)
            fractionKeyPressed(code);
    }
}

void CalculatorState::numericKeyPressed(int code)
{
    if (isDigit(code)) {
        if (newlyActive_)
            currentString_.clear();
        newlyActive_ = false;
        // The first digit after an operator starts the second operand, which
        // keeps a minus sign typed before it.
        if (currentOp_ != -1)
            currentString_ = currentString_.starts_with('-') ? "-" : "";
        // At ten digits the digit is dropped and currentOp_ stays as it was.
        if (digitCount(currentString_) < 10) {
            currentString_ += char('0' + code);
            currentOp_ = -1;
        }
        readCurrentString();
    } else if (code == kPoint) {
        // After a result the point starts "0." instead of adding to the result's text.
        if (newlyActive_)
            currentString_ = "0";
        newlyActive_ = false;
        if (currentOp_ != -1) {
            currentOp_ = -1;
            currentString_ = currentString_.starts_with('-') ? "-0" : "0";
        }
        if (currentString_.find('.') == std::string::npos)
            currentString_ += '.';
        readCurrentString();
    } else if (code == kPlusMinus) {
        newlyActive_ = false;
        if (currentString_.empty())
            currentString_ = "-";
        else if (currentString_.front() == '-')
            currentString_.erase(0, 1);
        else
            currentString_.insert(0, "-");
        // Negating keeps every digit of a result, which its text has lost.
        currentValue_ = -currentValue_;
    } else if (code == kEqual) {
        currentOp_ = -1;
        performOp(kEqual);
        newlyActive_ = true;
    } else if (isOperator(code)) {
        // A set currentOp_ means no operand since the last operator, so a second operator only
        // replaces the pending one: 5 + × 3 = gives 15, not 5 + 0.
        const int previous = currentOp_;
        currentOp_ = code;
        if (previous == -1)
            performOp(code);
        else
            changeOp(code);
        newlyActive_ = false;
    } else if (code == kClear || code == kAllClear) {
        // Clear zeroes only the entry and keeps the pending operation; AllClear resets both and
        // unlocks the mode row.
        performOp(code);
        newlyActive_ = true;
        if (code == kAllClear)
            modeControlEnabled_ = true;
        // Feet entry starts again at the Feet segment.
        if (displayMode_ == Feet)
            changeDisplayMode(Feet);
    } else if (code == kSquared || code == kSquareRoot || code == kInverse) {
        currentOp_ = -1;
        performOp(code);
        // A result, like one of "=": the next digit starts a new number.
        newlyActive_ = true;
    }
}

void CalculatorState::feetKeyPressed(int code)
{
    if (displayMode_ == Inches) {
        inchesKeyPressed(code);
        return;
    }
    if (code == kPlusMinus && negateNonFinite())
        return;
    LengthParts parts = splitLength(currentValue_, true);
    const bool wasNew = newlyActive_;
    if (code == kPlusMinus) {
        newlyActive_ = false;
        parts.negative = !parts.negative;
    } else if (isFraction(code)) {
        // After a result or clear, the keyed part starts a fresh length, dropping the result's
        // other parts.
        if (wasNew)
            parts = {};
        newlyActive_ = false;
        currentOp_ = -1;
        parts.fraction = (code - kFraction0) / 16.0;
    } else if (isDigit(code)) {
        if (wasNew)
            parts = {};
        newlyActive_ = false;
        // The digit goes to the part the segment row selects.
        if (feetSegment_ == FeetDigits) {
            if (currentOp_ != -1) {
                // A new operand; its sign is the one "±" gave it, if any.
                currentOp_ = -1;
                parts = {parts.negative, double(code), 0, 0};
            } else {
                parts.feet = appendDigit(parts.feet, code);
            }
        } else if (feetSegment_ == InchDigits) {
            if (currentOp_ != -1) {
                currentOp_ = -1;
                parts = {parts.negative, 0, double(code), 0};
            } else {
                parts.inches = appendInchDigit(parts.inches, code);
            }
        }
    } else {
        // Any other code leaves the value as it is.
        return;
    }
    // Puts the parts back together as a value in feet, which also refreshes currentString_.
    setCurrentValue(parts.feetValue());
}

void CalculatorState::inchesKeyPressed(int code)
{
    if (code == kPlusMinus && negateNonFinite())
        return;
    // In inch mode currentValue_ is in inches, so the split has no feet part.
    LengthParts parts = splitLength(currentValue_, false);
    if (code == kPlusMinus) {
        newlyActive_ = false;
        parts.negative = !parts.negative;
    } else if (isDigit(code) || isFraction(code)) {
        if (newlyActive_) {
            parts = {};
            feetTyped_.reset();
        }
        newlyActive_ = false;
        if (isDigit(code)) {
            if (currentOp_ != -1) {
                currentOp_ = -1;
                parts = {parts.negative, 0, double(code), 0};
            } else if (feetTyped_) {
                // After 5' feetTyped_ is 60: typing 6 gives 60 + 6 = 66, and the inches after the
                // feet keep appendInchDigit's two-digit rule.
                parts.inches = *feetTyped_ + appendInchDigit(parts.inches - *feetTyped_, code);
            } else {
                parts.inches = appendDigit(parts.inches, code);
            }
        } else {
            if (currentOp_ != -1) {
                currentOp_ = -1;
                // A fraction as the first key of a new operand gives just that fraction, keeping
                // the sign.
                parts.inches = 0;
            }
            parts.fraction = (code - kFraction0) / 16.0;
        }
    } else {
        return;
    }
    setCurrentValue(parts.inchValue());
}

void CalculatorState::fractionKeyPressed(int code)
{
    if (displayMode_ == Feet)
        feetKeyPressed(code);
    else
        inchesKeyPressed(code);
}

void CalculatorState::deleteLastDigit()
{
    // A result or a just-pressed operator has no typed digits to take back.
    if (newlyActive_ || currentOp_ != -1)
        return;
    if (typedFraction_ != TypedFraction::None) {
        // A fraction being typed goes first, all of it: the digits typed
        // after it would otherwise go on into its numerator.
        typedFraction_ = TypedFraction::None;
        numerator_.clear();
        denominator_.clear();
        // fractionBase_ is the value from before the fraction began, so a snapped or carried
        // fraction is undone too.
        setCurrentValue(fractionBase_);
        if (displayMode_ == Feet)
            feetPressed(InchDigits);
        else
            inchesPressed(WholeInches);
        return;
    }
    if (displayMode_ == Numeric) {
        if (!currentString_.empty())
            currentString_.pop_back();
        // The text never ends empty or as a bare sign: "-5" becomes "-" and then "-0".
        if (currentString_.empty() || currentString_ == "-")
            currentString_ += "0";
        readCurrentString();
        return;
    }
    const bool inFeet = displayMode_ == Feet;
    LengthParts parts = splitLength(currentValue_, inFeet);
    // Takes the last digit of the selected part, or the whole fraction when the fraction keypad
    // shows; in inch mode after 5'6 (66, feetTyped_ 60) one Backspace gives 60 and the next gives
    // 5 again, undoing the '.
    if (showsFractionKeypad())
        parts.fraction = 0;
    else if (inFeet && feetSegment_ == FeetDigits)
        parts.feet = std::floor(parts.feet / 10);
    else if (feetTyped_ && parts.inches > *feetTyped_)
        parts.inches = *feetTyped_ + std::floor((parts.inches - *feetTyped_) / 10);
    else if (feetTyped_) {
        // The ' goes, and the feet are the inches typed again.
        parts.inches = *feetTyped_ / 12;
        feetTyped_.reset();
    } else
        parts.inches = std::floor(parts.inches / 10);
    setCurrentValue(inFeet ? parts.feetValue() : parts.inchValue());
}

void CalculatorState::modePressed(int segment)
{
    // Ignored while multiplying a length has locked the row, for unknown segments, and for the
    // mode already shown.
    if (!modeControlEnabled_ || segment < Numeric || segment > Inches || segment == displayMode_)
        return;
    feetTyped_.reset();
    // Feet mode holds the value in feet and inch mode in inches, so switching converts, 2.5 ft
    // becoming 30 in; a numeric value keeps its number.
    if (segment == Feet && displayMode_ == Inches)
        currentValue_ /= 12;
    else if (segment == Inches && displayMode_ == Feet)
        currentValue_ *= 12;
    currentString_ = doubleText(currentValue_);
    changeDisplayMode(segment);
}

void CalculatorState::feetPressed(int segment)
{
    if (segment >= FeetDigits && segment <= FeetFraction)
        feetSegment_ = segment;
}

void CalculatorState::inchesPressed(int segment)
{
    // Any segment other than WholeInches selects the fraction, whereas feetPressed ignores codes
    // out of range.
    inchSegment_ = segment == WholeInches ? WholeInches : InchFraction;
}

void CalculatorState::performOp(int code)
{
    const double x = currentValue_;
    // The pending register and operator stay: 5 + 3 C 4 = gives 9.
    if (code == kClear) {
        currentOp_ = -1;
        setCurrentValue(0);
        return;
    }
    if (code == kAllClear) {
        currentValue_ = 0;
        currentString_ = "0";
        pendingRegister_ = 0;
        pendingString_ = "0";
        pendingOp_ = -1;
        currentOp_ = -1;
        pendingDisplayMode_ = Numeric;
        return;
    }
    if (code == kSquared || code == kSquareRoot || code == kInverse) {
        // One-operand keys act on the entry alone and leave any pending operation.
        setCurrentValue(code == kSquared ? x * x : code == kSquareRoot ? std::sqrt(x) : 1 / x);
        return;
    }

    // A pending operation is completed first, so chained operators work left to right: 2 + 3 ×
    // computes 5 before storing ×.
    if (pendingOp_ != -1) {
        const double r = pendingRegister_;
        const int p = pendingDisplayMode_;
        const int d = displayMode_;
        // The right operand in the unit of the pending value.
        const double right = p == Feet && d == Inches ? x / 12 : p == Inches && d == Feet ? 12 * x : x;
        double result = x;
        // The right operand is taken in the pending value's unit: 2 ft pending plus 6 typed in
        // inch mode gives 2 + 6/12 = 2.5 ft. × uses x as it stands, as its operand is entered as a
        // plain number.
        switch (pendingOp_) {
        case kAdd: result = r + right; break;
        case kSubtract: result = r - right; break;
        case kMultiply: result = r * x; break;
        case kDivide: result = r / right; break;
        }
        currentValue_ = result;
        // Dividing by a length, whatever is divided, gives a ratio; a length
        // divided by a plain number stays a length.
        if (pendingOp_ == kDivide && d != Numeric) {
            changeDisplayMode(Numeric);
            pendingDisplayMode_ = Numeric;
        }
        // A result whose left operand was a length is shown in that length's unit.
        if (pendingDisplayMode_ != Numeric)
            changeDisplayMode(pendingDisplayMode_);
    }

    // "=" ends the chain: the pending state empties, the mode row unlocks and changeDisplayMode
    // returns the segment to its first one.
    if (code == kEqual) {
        pendingRegister_ = 0;
        pendingString_ = "0";
        pendingOp_ = -1;
        pendingDisplayMode_ = Numeric;
        modeControlEnabled_ = true;
        changeDisplayMode(displayMode_);
        currentString_ = doubleText(currentValue_);
        return;
    }
    // An operator stores the entry and its mode as the left operand and shows 0 for the right one.
    pendingRegister_ = currentValue_;
    pendingString_ = doubleText(currentValue_);
    pendingOp_ = code;
    pendingDisplayMode_ = displayMode_;
    applyOperatorMode(code, displayMode_);
    setCurrentValue(0);
}

void CalculatorState::changeOp(int code)
{
    const int previous = pendingOp_;
    pendingOp_ = code;
    // Only a change to or from × alters the modes; + to − keeps them as they are.
    if (previous != kMultiply && code != kMultiply)
        return;
    // The length rules of the new operator hold as if it had been pressed first.
    applyOperatorMode(code, pendingDisplayMode_);
    currentString_ = doubleText(currentValue_);
}

void CalculatorState::applyOperatorMode(int code, int pendingMode)
{
    if (code == kMultiply) {
        // Multiplying a length locks the mode row so the second operand stays a plain number;
        // multiplying a plain number leaves the row usable.
        if (pendingMode != Numeric)
            modeControlEnabled_ = false;
        changeDisplayMode(Numeric);
        return;
    }
    // Other operators show the left operand's mode, so the right one is typed in the same unit
    // unless changed.
    changeDisplayMode(pendingMode);
    modeControlEnabled_ = true;
}

void CalculatorState::changeDisplayMode(int mode)
{
    if (mode < Numeric || mode > Inches)
        return;
    displayMode_ = mode;
    // Also called with the mode already shown, only to return the segment to its first one.
    if (mode == Feet)
        feetSegment_ = FeetDigits;
    else if (mode == Inches)
        inchSegment_ = WholeInches;
}

bool CalculatorState::negateNonFinite()
{
    if (std::isfinite(currentValue_))
        return false;
    newlyActive_ = false;
    setCurrentValue(-currentValue_);
    return true;
}

void CalculatorState::setCurrentValue(double value)
{
    // The text follows the value here; readCurrentString goes the other way, for numeric typing,
    // where the text comes first.
    currentValue_ = value;
    currentString_ = doubleText(value);
}

void CalculatorState::readCurrentString()
{
    currentValue_ = readNumber(currentString_);
}

} // namespace fb
