// The field variables of old-style equations. Before every old-style
// evaluation each field value of the topic is assigned to the variable named
// by its id, longest ids first, as the text "id = number" with the number in
// full would assign it; an id that is not a valid name fails the calculation.
//
// Equations run many times per layout pass inside loops, so the assignment
// is kept cheap without changing what any equation can observe: the sorted
// names are rebuilt only when fields gain or lose names, and only the
// variables whose names the equation's text holds are set (the evaluator is
// new, and a variable the equation never names cannot reach its result).
// Whenever an assignment could do more than set its own variable (a name
// that is not a plain variable, or a number printed as a word), every
// assignment is made the literal way instead.
#pragma once

#include "core/calc/Field.h"

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace fb {

class Evaluator;
class Topic;

class OldStyleVariables {
public:
    explicit OldStyleVariables(Topic& topic) : topic_(topic) {}

    // Prepares a new evaluator for the equation; the message of the first
    // assignment that fails, or nothing.
    std::optional<std::string> assignTo(Evaluator& evaluator, const std::string& equation);

private:
    struct Slot {
        std::string name;
        // Every named value with this name; the last that has a value is the
        // one assigned.
        std::vector<NamedValue> sources;
        bool plainName = false;
    };

    void rebuild();
    // The value a slot assigns, or nullptr when it defines nothing.
    const CalcValue* definedValue(const Slot& slot) const;
    std::optional<std::string> assignAll(Evaluator& evaluator);
    // The plain-named slots whose names appear in the equation's text.
    const std::vector<std::size_t>& slotsNamedIn(const std::string& equation);

    Topic& topic_;
    std::optional<std::uint64_t> builtFor_; // the topic's namesVersion
    std::vector<Slot> slots_;               // longest names first
    std::unordered_map<std::string, std::size_t> slotOfName_; // the slots of plain names
    std::vector<std::size_t> irregular_;    // slots whose name is not a plain variable
    std::unordered_map<std::string, std::vector<std::size_t>> slotsOfEquation_;
};

// Whether a value defines its field's variable: a number-like type with a
// text that is neither empty nor a lone point.
bool definesVariable(const CalcValue& value);

} // namespace fb
