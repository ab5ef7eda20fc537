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

// Each arithmetic operator comes in three forms: both operands on the stack,
// or the right one taken straight from the instruction's number or variable
// (the common "rate/1200" or "width*depth") without a push and a pop.
enum class Op : std::uint8_t {
    Number, // push number
    Load,   // push variable index
    Store,  // variable index = top (which stays)
    Negate,
    Call,   // top = function index (top)
    Add, AddNumber, AddVariable,
    Subtract, SubtractNumber, SubtractVariable,
    Multiply, MultiplyNumber, MultiplyVariable,
    Divide, DivideNumber, DivideVariable,
    Power, PowerNumber, PowerVariable,
    Remainder, RemainderNumber, RemainderVariable,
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
    // op is the stack form of the operator (Add, Subtract, ...).
    void binary(Op op);
    void call(std::uint32_t function);
    void fail(Failure failure) { failure_ = failure; }
    void reserve(std::size_t instructions) { code_.reserve(instructions); }

    Failure failure() const { return failure_; }
    // One past the highest variable id the code reads or writes.
    std::uint32_t variableEnd() const { return variableEnd_; }

    // Runs the code over variables (indexed by id, at least variableEnd()
    // of them) and returns the value left on top.
    double run(double* variables) const;

private:
    void push(Instruction instruction, int stackChange);
    void useVariable(std::uint32_t variable);

    std::vector<Instruction> code_;
    Failure failure_ = Failure::None;
    std::size_t depth_ = 0;
    std::size_t stackDepth_ = 0; // the most values held at once
    std::uint32_t variableEnd_ = 0;
};

// Parses text into code; defined with the grammar.
Program compile(const std::string& text);

} // namespace fb::expr
