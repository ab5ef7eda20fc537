// The evaluator of the expression language: arithmetic over numbers, named
// variables and a fixed set of functions. Each evaluator holds its own
// variables, starting with "pi"; variables assigned by one evaluation stay for
// the evaluator's later ones.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace fb {

// A number, or the message of the error that ended the evaluation
// ("error = parse error", "error = parser stack overflow").
struct Evaluation {
    double value = 0;
    std::optional<std::string> error;
};

class Evaluator {
public:
    Evaluator();

    // Evaluates one expression. Compilations are kept for every evaluator of
    // the thread, so an equation met again costs only its running.
    Evaluation evaluate(std::string_view text);

    // The outcome of evaluating the assignment of value to name, value written
    // in full (a name that is not a variable fails as a parse error), without
    // printing and parsing when name is a plain variable.
    Evaluation assign(std::string_view name, double value);

    // Sets a variable to exactly value; false, and nothing set, when name
    // could not be written as a variable in an expression.
    bool setVariable(std::string_view name, double value);
    // A variable's value; 0 when it has not been assigned.
    double variable(std::string_view name) const;
    // Back to the variables of a new evaluator: only "pi".
    void clearVariables();

private:
    void store(std::uint32_t id, double value);
    [[gnu::noinline]] void grow(std::size_t size);

    std::vector<double> values_; // by variable id; ids past the end read as 0
};

} // namespace fb
