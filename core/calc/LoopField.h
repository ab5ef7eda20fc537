// A counter that repeats a passage of text: its loop tag starts it, its next
// tag advances it, and every pass recalculates the topic's calculated fields.
// Start, end and increment are expressions, evaluated with tags filled in.
#pragma once

#include "core/calc/Field.h"

#include <cstdint>

namespace fb {

class LoopField : public Field {
public:
    LoopField(Topic* topic, const PlistDict& fieldDict, const DictRef& stateDict);

    // The value a loop expression answers while it is already being
    // evaluated; as a start, end or increment it stops the loop.
    static constexpr double kStopMark = -9999999;

    std::string maxCountString;
    double maxCount = 0; // the most passes a loop makes
    std::string startString, endString, incrementString;
    double start = 0, end = 0, increment = 0;
    std::string comparisionString; // "<", "<=", "=", ">=" or ">"
    bool hasMore = false;
    // The last run stopped at maxCount passes while its end was still ahead:
    // the text after the loop can say that the rest is left out.
    bool stoppedAtLimit = false;
    std::int32_t loopCount = 0;
    std::int32_t calcMode = 0;

    // An expression's value with its tags filled in ("0" for tags that
    // answer nothing); an evaluation error counts as 0.
    double calculate(const std::string& expression);
    void startLoop();
    // One step: counts the pass and moves the value on while the loop goes on.
    void loop();
    // Counts a pass and decides whether value, the one the pass would take,
    // is still inside the loop.
    void checkEnd(double value);

    std::optional<std::string> stringForKey(const std::string& key) override;
    std::optional<double> numberForKey(const std::string& key) const override;

private:
    void setNumber(double number);
    double number() const;
};

} // namespace fb
