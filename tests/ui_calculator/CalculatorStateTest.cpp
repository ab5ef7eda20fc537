// The calculator's arithmetic and display texts, driven by key sequences as
// the keys and the keyboard send them.
#include "core/value/CalcValue.h"
#include "ui/keypads/KeyCodes.h"
#include "ui/tools/CalculatorState.h"

#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>

namespace fb {
namespace {

// A sequence of keys separated by blanks: digits, ". ± = + - × ÷ C AC x² √
// 1/x", fraction keys "3/16", the modes "Num Ft In", the control-row
// segments "[Feet] [Inches] [Fraction]" and "⌫" for Backspace.
void press(CalculatorState& calc, const std::string& keys)
{
    // Built once and shared by every call, the table maps each non-digit token to the code
    // keyPressed takes. The fraction codes are 200 plus the number of sixteenths, as the pairs
    // show: "3/4" is 12/16, so it maps to 212.
    static const std::map<std::string, int> codes{
        {".", KeyCode::kPoint}, {"±", KeyCode::kPlusMinus}, {"=", KeyCode::kEqual},
        {"+", KeyCode::kAdd}, {"-", KeyCode::kSubtract}, {"×", KeyCode::kMultiply},
        {"÷", KeyCode::kDivide}, {"C", KeyCode::kClear}, {"AC", KeyCode::kAllClear},
        {"x²", KeyCode::kSquared}, {"√", KeyCode::kSquareRoot}, {"1/x", KeyCode::kInverse},
        {"0/16", 200}, {"1/16", 201}, {"1/8", 202}, {"3/16", 203}, {"1/4", 204}, {"1/2", 208},
        {"3/4", 212}, {"15/16", 215},
    };
    // Splitting on blanks keeps tokens such as "x²", "1/x" and "⌫" whole even though they are
    // several UTF-8 bytes. An empty string presses nothing, so the first example checks the fresh
    // state.
    std::istringstream tokens(keys);
    // Num, Ft and In become modes 0, 1 and 2. The control-row tokens depend on the current mode:
    // in Inches mode the row has only inches and fraction segments, sent to inchesPressed as 0 and
    // 1. Otherwise feet, inches and fraction go to feetPressed as 0, 1 and 2. An unknown token
    // records a non-fatal failure and the loop goes on, so a misspelt sequence fails its row
    // instead of being skipped.
    for (std::string key; tokens >> key;) {
        // A single digit character goes to keyPressed as its value, 0 to 9, through the same call
        // the operator codes use.
        if (key.size() == 1 && key[0] >= '0' && key[0] <= '9')
            calc.keyPressed(key[0] - '0');
        else if (key == "Num" || key == "Ft" || key == "In")
            calc.modePressed(key == "Num" ? 0 : key == "Ft" ? 1 : 2);
        else if (key == "[Feet]")
            calc.feetPressed(0);
        else if (key == "[Inches]")
            calc.displayMode() == CalculatorState::Inches ? calc.inchesPressed(0) : calc.feetPressed(1);
        else if (key == "[Fraction]")
            calc.displayMode() == CalculatorState::Inches ? calc.inchesPressed(1) : calc.feetPressed(2);
        else if (key == "⌫")
            calc.deleteLastDigit();
        else if (auto code = codes.find(key); code != codes.end())
            calc.keyPressed(code->second);
        else
            ADD_FAILURE() << "unknown key " << key;
    }
}

// One table row: the keys pressed on a fresh calculator, the expected main display, and the
// expected pending line, which holds the earlier operand and operator and is empty when none is
// waiting.
struct Sequence {
    const char* keys;
    const char* output;
    const char* pending;
};

// GoogleTest finds this overload by argument-dependent lookup. Printing only the quoted keys makes
// a failing row easy to identify by its sequence.
void PrintTo(const Sequence& s, std::ostream* os) { *os << '"' << s.keys << '"'; }

// The suites below each add rows to this parameterized fixture, and every row runs as its own
// test.
class CalculatorSequence : public testing::TestWithParam<Sequence> {};

TEST_P(CalculatorSequence, ShowsOutputAndPending)
{
    // A new calculator for each row, so no row depends on state left by another.
    CalculatorState calc;
    press(calc, GetParam().keys);
    EXPECT_EQ(calc.outputText(), GetParam().output);
    EXPECT_EQ(calc.pendingText(), GetParam().pending);
}

// The examples the calculator is specified by.
INSTANTIATE_TEST_SUITE_P(Examples, CalculatorSequence, testing::Values(
    Sequence{"", "0", ""},
    Sequence{"2 + 3 +", "0", "5 +"},
    Sequence{"2 + 3 + 4 =", "9", ""},
    Sequence{"2 + 3 + ×", "0", "5 ×"},
    Sequence{"2 + 3 + × 4 =", "20", ""},
    Sequence{"Ft 5 + [Inches] 6 =", "5’ 6”", ""},
    Sequence{"Ft 5 +", "0’ 0”", "5’ 0” +"},
    Sequence{"In 6 + Ft 1 =", "18”", ""},
    Sequence{"Ft 1 0 ÷ 2 =", "5", ""},
    Sequence{"Ft 1 0 ÷ Num 2 =", "5’ 0”", ""},
    Sequence{"Ft 3 × 2 =", "6’ 0”", ""},
    Sequence{"Ft 3 ×", "0", "3’ 0” ×"},
    Sequence{"Ft [Inches] 1 2", "0’ 2”", ""},
    Sequence{"Ft [Inches] 1 1", "0’ 11”", ""},
    Sequence{"Ft 2 [Fraction] 3/16", "2’ 0 ³∕₁₆”", ""},
    Sequence{"In 7 [Fraction] 1/2", "7 ¹/₂”", ""},
    Sequence{"5 Ft", "5’ 0”", ""},
    Sequence{"5 Ft In", "60”", ""},
    Sequence{"5 Ft In Ft", "5’ 0”", ""},
    Sequence{"±", "-0", ""},
    Sequence{"± ±", "0", ""},
    Sequence{"1 ÷ 0 =", "Infinity (∞)", ""},
    Sequence{"1 ± ÷ 0 =", "-Infinity (∞)", ""},
    Sequence{"0 1/x", "Infinity (∞)", ""},
    Sequence{"1 2 3 4 5 6 7 8 9 0 1", "1,234,567,890", ""},
    Sequence{"1 . 5 C", "0", ""},
    Sequence{"2 + 3 C", "0", "2 +"},
    Sequence{"2 + 3 AC", "0", ""},
    // The first key after a result starts a new number.
    Sequence{"2 + 3 = 4", "4", ""},
    Sequence{"9 √", "3", ""},
    Sequence{"Num . 9 9 In 5", "15”", ""}));

// The faults mended in the calculator, each against the sequence that showed it.
INSTANTIATE_TEST_SUITE_P(Mends, CalculatorSequence, testing::Values(
    // After x², √x and 1∕x the next digit starts a new number.
    Sequence{"3 x² 4", "4", ""},
    Sequence{"9 √ 5", "5", ""},
    Sequence{"4 1/x 2", "2", ""},
    Sequence{"3 x² . 5", "0.5", ""},
    // Not-a-number shows as nothing, never as "-nan", in every mode.
    Sequence{"2 ± √", "", ""},
    Sequence{"2 ± √ +", "0", " +"},
    Sequence{"2 ± √ Ft", "", ""},
    Sequence{"1 ÷ 0 = In", "Infinity (∞)", ""},
    Sequence{"1 ÷ 0 = Ft +", "0’ 0”", "Infinity (∞) +"},
    // The second operand takes ten digits, a negative one too.
    Sequence{"1 + 1 2 3 4 5 6 7 8 9 0 1", "1,234,567,890", "1 +"},
    Sequence{"1 ± 2 3 4 5 6 7 8 9 0 1", "-1,234,567,890", ""},
    // "±" right after an operator makes the new operand negative.
    Sequence{"5 + ± 2 =", "3", ""},
    Sequence{"5 + ± . 5 =", "4.5", ""},
    Sequence{"Ft 5 + ± 2 =", "3’ 0”", ""},
    Sequence{"Ft 5 + ± [Inches] 6 =", "4’ 6”", ""},
    Sequence{"In 5 + ± 2 =", "3”", ""},
    Sequence{"In 5 + ± [Fraction] 1/2 =", "4 ¹/₂”", ""},
    // Full precision is carried; only the display rounds.
    Sequence{"1 ÷ 3 = × 3 =", "1", ""},
    Sequence{"1 ÷ 3 × 3 =", "1", ""},
    Sequence{"2 √ ± ± x²", "2", ""},
    // Exactly 31/32 of an inch is the next inch for the next key.
    Sequence{"Num . 9 6 8 7 5 In 5", "15”", ""},
    Sequence{"Num 1 ÷ 3 2 × 3 1 = In ± ± 2", "12”", ""},
    Sequence{"Num . 9 9 9 Ft [Inches] 3", "1’ 3”", ""},
    Sequence{"Num . 9 9 9 Ft [Fraction] 1/2", "1’ 0 ¹/₂”", ""},
    // Non-finite lengths: "±" negates them, other keys start from zero.
    Sequence{"1 ÷ 0 = Ft ±", "-Infinity (∞)", ""},
    Sequence{"1 ÷ 0 = Ft ± [Inches] 5", "-0’ 5”", ""},
    Sequence{"1 ÷ 0 = Ft ± 7", "-7’ 0”", ""},
    Sequence{"2 ± √ In ± 3", "3”", ""},
    // Feet and inch entries stop at ten digits.
    Sequence{"Ft 1 2 3 4 5 6 7 8 9 0 1", "1,234,567,890’ 0”", ""},
    Sequence{"In 1 2 3 4 5 6 7 8 9 0 1", "1,234,567,890”", ""}));

// Backspace takes back what was typed, and only that.
INSTANTIATE_TEST_SUITE_P(Backspace, CalculatorSequence, testing::Values(
    Sequence{"1 2 3 ⌫", "12", ""},
    Sequence{"1 . ⌫ 5", "15", ""},
    Sequence{"7 ⌫", "0", ""},
    Sequence{"± 7 ⌫", "-0", ""},
    Sequence{"2 + 3 = ⌫", "5", ""},
    Sequence{"2 + ⌫", "0", "2 +"},
    Sequence{"Ft 1 2 ⌫", "1’ 0”", ""},
    Sequence{"Ft 4 [Inches] 1 1 ⌫", "4’ 1”", ""},
    Sequence{"In 3 [Fraction] 3/4 ⌫", "3”", ""}));

// An op value of -1 means no operator has been chosen. "0" is the entry string before any key is
// pressed.
TEST(CalculatorState, StartsInNumericModeWithAllClear)
{
    CalculatorState calc;
    EXPECT_EQ(calc.displayMode(), CalculatorState::Numeric);
    EXPECT_TRUE(calc.newlyActive());
    EXPECT_EQ(calc.currentOp(), -1);
    EXPECT_EQ(calc.pendingOp(), -1);
    EXPECT_EQ(calc.currentString(), "0");
    EXPECT_TRUE(calc.modeControlEnabled());
}

// A pending × makes the second operand a plain number. The display switches to Numeric and the
// mode control is disabled, so "In" is ignored. "=" then gives 3 ft × 2 = 6 ft and brings back
// Feet mode and the control.
TEST(CalculatorState, MultiplyingALengthTakesAPlainNumber)
{
    CalculatorState calc;
    press(calc, "Ft 3 ×");
    EXPECT_EQ(calc.displayMode(), CalculatorState::Numeric);
    EXPECT_FALSE(calc.modeControlEnabled());
    press(calc, "In");
    EXPECT_EQ(calc.displayMode(), CalculatorState::Numeric) << "the mode control is disabled";
    press(calc, "2 =");
    EXPECT_EQ(calc.displayMode(), CalculatorState::Feet);
    EXPECT_TRUE(calc.modeControlEnabled());
}

// Replacing a pending + with × takes on the × rules. Replacing × with + restores Feet mode, so
// "[Inches] 6" still enters 5' 6". In the second calculator, ÷ replaces ×, and 4 ÷ 2 ft comes out
// as the plain number 2.
TEST(CalculatorState, ChangingTheOperatorToOrFromTimesAppliesItsLengthRules)
{
    CalculatorState calc;
    press(calc, "Ft 5 + ×");
    EXPECT_EQ(calc.displayMode(), CalculatorState::Numeric);
    EXPECT_FALSE(calc.modeControlEnabled());
    EXPECT_EQ(calc.pendingText(), "5’ 0” ×");

    press(calc, "+");
    EXPECT_EQ(calc.displayMode(), CalculatorState::Feet);
    EXPECT_TRUE(calc.modeControlEnabled());
    press(calc, "[Inches] 6 =");
    EXPECT_EQ(calc.outputText(), "5’ 6”");

    CalculatorState numeric;
    press(numeric, "4 × ÷ Ft 2 =");
    EXPECT_EQ(numeric.outputText(), "2") << "a number divided by a length is a ratio";
}

// After C, the next digit goes to feet again, not to the inches segment that was in use.
TEST(CalculatorState, ClearInFeetModeReturnsToTheFeetSegment)
{
    CalculatorState calc;
    press(calc, "Ft [Inches] 4 C");
    EXPECT_EQ(calc.feetSegment(), CalculatorState::FeetDigits);
    EXPECT_TRUE(calc.newlyActive());
}

// A fraction key is ignored while the feet segment is shown. Once the fraction segment is shown,
// the digit 5 is ignored instead. ± works in both, turning 2' into -2'.
TEST(CalculatorState, FractionKeysAreOnlyTakenWhileTheirKeypadIsInView)
{
    CalculatorState calc;
    press(calc, "Ft 2 3/16");
    EXPECT_EQ(calc.outputText(), "2’ 0”");
    press(calc, "[Fraction] 5");
    EXPECT_EQ(calc.outputText(), "2’ 0”") << "no digit keys in the fraction keypad";
    press(calc, "±");
    EXPECT_EQ(calc.outputText(), "-2’ 0”");
}

// The copied value is in the current mode's units. 5' 6" is 5.5 in feet, and after switching to In
// the same length is 5.5 × 12 = 66.
TEST(CalculatorState, CopiesTheValueInItsModesUnits)
{
    CalculatorState calc;
    press(calc, "Ft 5 [Inches] 6");
    const auto entry = calc.clipboardEntry();
    ASSERT_TRUE(entry);
    EXPECT_EQ((*entry)->stringOr("value", ""), "5.5");
    EXPECT_EQ((*entry)->stringOr("dataType", ""), "feet");
    EXPECT_EQ((*entry)->stringOr("unitTypeId", ""), "2");
    EXPECT_EQ((*entry)->stringOr("unitsId", ""), "11");

    press(calc, "In");
    EXPECT_EQ((*calc.clipboardEntry())->stringOr("unitsId", ""), "12");
    EXPECT_EQ((*calc.clipboardEntry())->stringOr("value", ""), "66");
    press(calc, "Num");
    EXPECT_EQ((*calc.clipboardEntry())->stringOr("unitTypeId", ""), "44");
    EXPECT_EQ((*calc.clipboardEntry())->stringOr("unitsId", ""), "1");
}

// Covers positive infinity, NaN from the square root of -2, and negative infinity shown in feet.
// Each gets a fresh calculator, and none may produce a clipboard entry.
TEST(CalculatorState, CopyOffersNothingForANonFiniteValue)
{
    for (const char* keys : {"1 ÷ 0 =", "2 ± √", "1 ± ÷ 0 = Ft"}) {
        CalculatorState calc;
        press(calc, keys);
        EXPECT_FALSE(calc.clipboardEntry()) << keys;
    }
}

// The type string ("numeric", "feet", "inches") sets the family the pasted value belongs to.
CalcValue clipboardValue(const std::string& text, const std::string& type)
{
    return CalcValue::initWithString(text, type);
}

// paste reports whether it took the value. The grouped text "1,234.50" is accepted and shown as
// 1,234.5. 2.25 ft shows as 2' 3", and 9.5 in as 9 ½". Infinite and NaN texts are refused and
// leave the last display unchanged.
TEST(CalculatorState, PasteTakesFiniteNumbersAndShowsTheirOwnText)
{
    CalculatorState calc;
    ASSERT_TRUE(calc.paste(clipboardValue("1,234.50", "numeric")));
    EXPECT_EQ(calc.outputText(), "1,234.5");
    EXPECT_TRUE(calc.newlyActive());

    ASSERT_TRUE(calc.paste(clipboardValue("2.25", "feet")));
    EXPECT_EQ(calc.displayMode(), CalculatorState::Feet);
    EXPECT_EQ(calc.outputText(), "2’ 3”");

    ASSERT_TRUE(calc.paste(clipboardValue("9.5", "inches")));
    EXPECT_EQ(calc.outputText(), "9 ¹/₂”");

    for (const char* text : {"inf", "-inf", "nan"}) {
        EXPECT_FALSE(calc.paste(clipboardValue(text, "numeric"))) << text;
        EXPECT_EQ(calc.outputText(), "9 ¹/₂”");
    }
}

// With × pending, a pasted length is taken as a plain number, just like typed digits, so 3 ft × 2
// = 6 ft.
TEST(CalculatorState, APastedLengthIsAPlainNumberWhileTimesIsPending)
{
    CalculatorState calc;
    press(calc, "Ft 3 ×");
    ASSERT_TRUE(calc.paste(clipboardValue("2", "feet")));
    EXPECT_EQ(calc.displayMode(), CalculatorState::Numeric);
    press(calc, "=");
    EXPECT_EQ(calc.outputText(), "6’ 0”");
}

// The pasted 3 behaves like a typed operand. The next × first evaluates 5 + 3 = 8, and then 8 × 2
// = 16, so operators apply left to right.
TEST(CalculatorState, APastedOperandIsAnEntryForTheNextOperator)
{
    CalculatorState calc;
    press(calc, "5 +");
    ASSERT_TRUE(calc.paste(clipboardValue("3", "numeric")));
    press(calc, "× 2 =");
    EXPECT_EQ(calc.outputText(), "16");
}

} // namespace
} // namespace fb
