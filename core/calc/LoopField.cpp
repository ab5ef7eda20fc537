/*
 * A loop field steps a number from start toward end by an increment, driven by substitution tags:
 * reading "loop" restarts it and "next" advances it, each answering "YES" while another pass is
 * due. The bounds and increment are equations evaluated through the topic, and maxCount caps the
 * number of passes.
 */
#include "core/calc/LoopField.h"

#include "core/calc/Topic.h"
#include "core/expr/Evaluator.h"
#include "core/value/NumberText.h"

namespace fb {

LoopField::LoopField(Topic* topic, const PlistDict& fieldDict, const DictRef& stateDict)
    : Field(topic, fieldDict),
      maxCountString(fieldDict.stringOr("maxCount", "")),
      startString(fieldDict.stringOr("start", "")),
      endString(fieldDict.stringOr("end", "")),
      incrementString(fieldDict.stringOr("increment", "")),
      comparisionString(fieldDict.stringOr("comparison", ""))
{
    maxCount = readNumber(maxCountString);
    start = calculate(startString);
    end = calculate(endString);
    increment = calculate(incrementString);
    setNumber(start);
    calcMode = 0;
    startLoop();
}

void LoopField::setNumber(double value)
{
    setCurrentValue(makeValue(CalcValue::initWithNumeric(value, TypeName::numeric, std::nullopt)));
}

double LoopField::number() const
{
    return currentValue_ ? currentValue_->numericValue() : 0;
}

double LoopField::calculate(const std::string& expression)
{
    // A calculation reached from inside another one returns kStopMark, which startLoop treats as a
    // reason to run no pass.
    if (calcMode == 1)
        return kStopMark;
    if (expression.empty())
        return 0;
    calcMode = 1;
    std::string text = expression;
    topic->processEquation(text);
    const Evaluation result = Evaluator().evaluate(text);
    calcMode = 0;
    return result.error ? 0 : result.value;
}

void LoopField::startLoop()
{
    hasMore = true;
    start = calculate(startString);
    if (start != kStopMark) {
        setNumber(start);
    } else {
        hasMore = false;
        setNumber(0);
    }
    end = calculate(endString);
    if (end == kStopMark)
        hasMore = false;
    increment = calculate(incrementString);
    if (increment == kStopMark)
        hasMore = false;
    loopCount = 0;
    stoppedAtLimit = false;
    // The first pass takes the start itself: a loop from 1 to 1 runs once.
    if (hasMore)
        checkEnd(start);
}

void LoopField::checkEnd(double next)
{
    ++loopCount;
    // For "=" the loop runs while the number differs from the end; any other or empty comparison
    // acts as ">".
    if (comparisionString == "<")
        hasMore = next < end;
    else if (comparisionString == "<=")
        hasMore = next <= end;
    else if (comparisionString == "=")
        hasMore = next != end;
    else if (comparisionString == ">=")
        hasMore = next >= end;
    else
        hasMore = next > end;
    // Each check counts a pass: with maxCount 3, checks 1 to 3 may continue and the fourth stops,
    // setting stoppedAtLimit if the condition still held; maxCount 0 runs no pass.
    if (loopCount > maxCount) {
        stoppedAtLimit = hasMore;
        hasMore = false;
    }
}

void LoopField::loop()
{
    // The next number is checked before it is taken, so after the final pass the value stays where
    // that pass left it.
    checkEnd(number() + increment);
    if (hasMore)
        setNumber(number() + increment);
    // The increment is evaluated again after every step, so it may depend on the current value.
    increment = calculate(incrementString);
}

std::optional<double> LoopField::numberForKey(const std::string& key) const
{
    if (key == "value")
        return number();
    if (key == "increment")
        return increment;
    if (key == "start")
        return start;
    if (key == "end")
        return end;
    if (key == "maxCount")
        return maxCount;
    return std::nullopt;
}

std::optional<std::string> LoopField::stringForKey(const std::string& key)
{
    // Keys not handled here give nothing rather than falling to Field::stringForKey, so
    // "formatted" and "now" get no answer.
    if (key == "fieldid")
        return fieldId;
    if (key == "_loop" || key == "loop") {
        startLoop();
        return hasMore ? "YES" : "NO";
    }
    if (key == "_next" || key == "next") {
        loop();
        return hasMore ? "YES" : "NO";
    }
    if (key == "_resultNum" || key == "resultNum" || key == "count")
        return formatC("%d", loopCount);
    if (key == "value")
        return rawString();
    if (const auto number = numberForKey(key))
        return formatNumber("%f", *number);
    if (key == "stoppedAtLimit")
        return stoppedAtLimit ? "1" : "0";
    return std::nullopt;
}

} // namespace fb
