// The arithmetic and the display texts of the stand-alone calculator, apart
// from its widgets: keys go in as key codes, the output and pending texts
// come out. The screen maps its keys and the keyboard onto it and redraws
// after every call.
//
// The running value is kept as a double at full precision; currentString is
// only what the user typed (numeric mode) or the rounded text of the value,
// so rounding never feeds back into the next operation.
#pragma once

#include "core/base/PropertyTree.h"
#include "core/value/StyledText.h"

#include <optional>
#include <string>

namespace fb {

class CalcValue;

class CalculatorState {
public:
    enum Mode { Numeric = 0, Feet = 1, Inches = 2 };
    // The segments of the control row in feet mode ("Feet", "Inches",
    // "Fraction") and in inch mode ("Inches", "Fraction").
    enum FeetSegment { FeetDigits = 0, InchDigits = 1, FeetFraction = 2 };
    enum InchSegment { WholeInches = 0, InchFraction = 1 };

    // A key of whatever keypad is in view, as the screen's keys and the
    // keyboard send it: codes of keys that are not in view are ignored.
    void keyPressed(int code);

    void numericKeyPressed(int code);
    void feetKeyPressed(int code);
    void inchesKeyPressed(int code);
    void fractionKeyPressed(int code);
    // Backspace: takes back the last digit of the entry being typed, or the
    // whole of a fraction being typed after the inches.
    void deleteLastDigit();
    // A character typed on the keyboard in feet or inch mode, read as people
    // write lengths: digits then ' are feet and move to the inches (in inch
    // mode too: 5'6 is 66"), digits then " are inches, and a space or "-"
    // after whole inches begins a fraction (6 3/8", 6-3/8"), which snaps to
    // the nearest sixteenth and carries into the inches when it rounds to a
    // whole one. True when the character was taken here; the others are the
    // calculator's keys, and a "-" that began no fraction is the subtraction
    // it looked like.
    bool typeLengthCharacter(char c);

    // The segmented controls: the mode row, and the control rows of feet
    // and inch mode.
    void modePressed(int segment);
    void feetPressed(int segment);
    void inchesPressed(int segment);

    // The clipboard entry that copying makes, or nothing for a value that is
    // not a finite number.
    std::optional<DictRef> clipboardEntry() const;
    // Takes a value from the clipboard; false (and nothing changes) when its
    // number is not finite.
    bool paste(const CalcValue& value);

    StyledText output(const FontSpec& font) const;
    StyledText pending(const FontSpec& font) const;
    // The same as one text, the fraction in raised and lowered digits
    // (5’ 3 ¹/₂”): what a screen reader reads.
    std::string outputText() const;
    std::string pendingText() const;

    bool newlyActive() const { return newlyActive_; }
    int displayMode() const { return displayMode_; }
    double currentValue() const { return currentValue_; }
    const std::string& currentString() const { return currentString_; }
    int pendingDisplayMode() const { return pendingDisplayMode_; }
    double pendingRegister() const { return pendingRegister_; }
    int pendingOp() const { return pendingOp_; }
    int currentOp() const { return currentOp_; }
    bool modeControlEnabled() const { return modeControlEnabled_; }
    int feetSegment() const { return feetSegment_; }
    int inchSegment() const { return inchSegment_; }
    // The fraction keys are in view instead of the digits.
    bool showsFractionKeypad() const;

private:
    // The pending line leaves out a plain number of 0.
    bool showsPendingNumber() const;
    void performOp(int code);
    void changeOp(int code);
    void changeDisplayMode(int mode);
    // What an operator does to the display mode and the mode control: a
    // length is multiplied only by a plain number.
    void applyOperatorMode(int code, int pendingMode);
    // "±" on a length that has no parts: the number itself changes sign.
    bool negateNonFinite();
    void setCurrentValue(double value);
    void readCurrentString();
    // The whole inches are being typed, and some are.
    bool typingInches() const;
    // The fraction being typed after whole inches.
    enum class TypedFraction { None, Numerator, Denominator };
    TypedFraction typedFraction_ = TypedFraction::None;
    char fractionSeparator_ = 0;
    std::string numerator_;
    std::string denominator_;
    // The value the typed fraction is added to: a fraction that rounds to a
    // whole inch carries into it, and further denominator digits start
    // again from it.
    double fractionBase_ = 0;
    // In inch mode, the inches of feet just typed with ': the digits that
    // follow add inches to them (5'6 is 66").
    std::optional<double> feetTyped_;

    bool newlyActive_ = true;
    int displayMode_ = Numeric;
    double currentValue_ = 0;
    std::string currentString_ = "0";
    int pendingDisplayMode_ = Numeric;
    double pendingRegister_ = 0;
    std::string pendingString_ = "0";
    int pendingOp_ = -1;
    int currentOp_ = -1;
    bool modeControlEnabled_ = true;
    int feetSegment_ = FeetDigits;
    int inchSegment_ = WholeInches;
};

} // namespace fb
