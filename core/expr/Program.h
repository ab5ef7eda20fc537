// An expression compiled to postfix code. The grammar's actions append one
// instruction per reduction, so running the code performs the actions in the
// order the parser reduced them; after a syntax error the code holds the
// actions taken before the error, and running it leaves the same variables
// assigned as parsing and evaluating in one go would.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace fb::expr {

enum class Op : std::uint8_t {
    Number,   // push number
    Load,     // push variable index
    Store,    // variable index = top (which stays)
    Negate,
    Add,
    Subtract,
    Multiply,
    Divide,
    Power,
    Remainder,
    Call,     // top = function index (top)
};

struct Instruction {
    Op op;
    std::uint32_t index = 0;
    double number = 0;
};

enum class Failure { None, Syntax, StackOverflow };

class Program {
public:
    void number(double value);
    void load(std::uint32_t variable);
    void store(std::uint32_t variable);
    void negate();
    void binary(Op op);
    void call(std::uint32_t function);
    void fail(Failure failure) { failure_ = failure; }

    const std::vector<Instruction>& code() const { return code_; }
    Failure failure() const { return failure_; }
    // The most values held at once while running.
    std::size_t stackDepth() const { return stackDepth_; }
    // One past the highest variable id the code reads or writes.
    std::uint32_t variableEnd() const { return variableEnd_; }

private:
    void push(Instruction instruction, int stackChange);
    void useVariable(std::uint32_t variable);

    std::vector<Instruction> code_;
    Failure failure_ = Failure::None;
    std::size_t depth_ = 0;
    std::size_t stackDepth_ = 0;
    std::uint32_t variableEnd_ = 0;
};

// Parses text into code; defined with the grammar.
Program compile(const std::string& text);

} // namespace fb::expr
