// The field variables of old-style equations. Before every old-style
// evaluation each field value of the topic is assigned to the variable named
// by its id, longest ids first, as the text "id = number" with six decimals
// would assign it; an id that is not a valid name fails the calculation.
//
// Equations run many times per layout pass inside loops, so the assignment
// is kept cheap: the sorted order is rebuilt only when the names change, a
// number is rounded to six decimals only when it changes, and plain names are
// set directly instead of printing and parsing an assignment.
#pragma once

#include "core/calc/Field.h"

#include <optional>
#include <string>
#include <vector>

namespace fb {

class Evaluator;
class Topic;

class OldStyleVariables {
public:
    explicit OldStyleVariables(Topic& topic) : topic_(topic) {}

    // Assigns the topic's field values to a fresh evaluator; the message of
    // the first assignment that fails, or nothing.
    std::optional<std::string> assignTo(Evaluator& evaluator);

private:
    struct Slot {
        std::string name;
        // Every position among the named values with this name; the last that
        // has a value is the one assigned.
        std::vector<std::size_t> sources;
        bool plainName = false;
        // The last number seen and its six-decimal reading.
        double number = 0;
        double rounded = 0;
        bool roundedValid = false;
    };

    bool sameNames() const;
    void rebuild();
    std::optional<std::string> assign(Slot& slot, const CalcValue& value, Evaluator& evaluator);

    Topic& topic_;
    std::vector<NamedValue> current_;
    std::vector<std::string> names_; // the names of current_ when the slots were built
    std::vector<Slot> slots_;        // longest names first
};

// Whether a value defines its field's variable: a number-like type with a
// text that is neither empty nor a lone point.
bool definesVariable(const CalcValue& value);

} // namespace fb
