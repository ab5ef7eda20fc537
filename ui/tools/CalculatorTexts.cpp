// The calculator's output and pending texts: drawn, and as one text for a
// screen reader.
#include "ui/tools/CalculatorState.h"

#include "core/value/LengthFormat.h"
#include "core/value/NumberFormat.h"
#include "ui/keypads/KeyCodes.h"

#include <cmath>
#include <string>

namespace fb {
namespace {

using namespace KeyCode;

// The words for a number that is not finite, found from the number itself:
// its printed text may be "-nan", which no formatter knows.
std::optional<std::string> nonFiniteText(double value)
{
    if (std::isfinite(value))
        return std::nullopt;
    std::string text = std::isnan(value) ? "nan" : value < 0 ? "-inf" : "inf";
    replaceNonFinite(text);
    return text;
}

StyledText styledNumber(double value, const std::string& typed, int mode, const FontSpec& font)
{
    if (auto words = nonFiniteText(value)) {
        StyledText text;
        if (!words->empty())
            text.append(*words, font);
        return text;
    }
    std::string target = typed;
    if (mode == CalculatorState::Feet)
        return formatFeetInchAttributedString(target, value, font);
    if (mode == CalculatorState::Inches)
        return formatInchAttributedString(target, value, font);
    formatNumericValue(target);
    StyledText text;
    text.append(target, font);
    return text;
}

std::string glyphNumber(double value, const std::string& typed, int mode)
{
    if (auto words = nonFiniteText(value))
        return *words;
    std::string target = typed;
    if (mode == CalculatorState::Feet)
        formatFeetInchString(target, value);
    else if (mode == CalculatorState::Inches)
        formatInchString(target, value);
    else
        formatNumericValue(target);
    return target;
}

const char* operatorSuffix(int code)
{
    switch (code) {
    case kAdd: return " +";
    case kSubtract: return " -";
    case kMultiply: return " \u00D7";
    case kDivide: return " \u00F7";
    default: return "";
    }
}

} // namespace

StyledText CalculatorState::output(const FontSpec& font) const
{
    return styledNumber(currentValue_, currentString_, displayMode_, font);
}

StyledText CalculatorState::pending(const FontSpec& font) const
{
    StyledText text;
    if (showsPendingNumber())
        text = styledNumber(pendingRegister_, pendingString_, pendingDisplayMode_, font);
    if (*operatorSuffix(pendingOp_))
        text.append(operatorSuffix(pendingOp_), font);
    return text;
}

std::string CalculatorState::outputText() const
{
    return glyphNumber(currentValue_, currentString_, displayMode_);
}

std::string CalculatorState::pendingText() const
{
    std::string text = showsPendingNumber() ? glyphNumber(pendingRegister_, pendingString_, pendingDisplayMode_) : "";
    return text + operatorSuffix(pendingOp_);
}

bool CalculatorState::showsPendingNumber() const
{
    return pendingDisplayMode_ != Numeric || pendingRegister_ != 0;
}

} // namespace fb
