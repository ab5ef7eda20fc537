// An expression compiled to code for a small stack machine.
//
// The grammar's actions append one postfix step per reduction (number, load,
// store, negate, call, arithmetic), in the order the parser reduced them;
// after a syntax error the steps are those of the actions taken before the
// error. finish() then turns the steps into the instruction stream that
// runs, which does what running the steps one by one would do: the same
// stores, in the same order, and the same value, bit for bit.
//
// The instruction stream keeps the value being computed in a register (the
// top) and the values waiting for it in a stack below. Numbers and variables
// are not pushed as values of their own but named in the instruction that
// uses them, on either side of an operator ("width*depth" is one
// instruction, "1-x" with x computed is one). Variables are named by their
// process-wide id, which is their slot in every evaluator's array. Steps
// over numbers alone are done once, at compile time, with the functions the
// stream would call (like the reading of the numbers themselves, this takes
// the rounding mode of the compilation to hold when the code runs; nothing
// in Fieldbook changes it). A variable the program assigns is read exactly
// where its load step stands; any other variable is read where it is used,
// which is the same value, since nothing else changes variables during a
// run.
#pragma once

#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace fb::expr {

enum class Arithmetic : std::uint8_t { Add, Subtract, Multiply, Divide, Power, Remainder };

// The one definition of each operator, used both to fold numbers at compile
// time and to run code. (Of two NaN operands, which one's sign and payload
// come out is left to the compiler, as in any C++ arithmetic.)
template <Arithmetic arithmetic>
inline double compute(double left, double right)
{
    if constexpr (arithmetic == Arithmetic::Add)
        return left + right;
    else if constexpr (arithmetic == Arithmetic::Subtract)
        return left - right;
    else if constexpr (arithmetic == Arithmetic::Multiply)
        return left * right;
    else if constexpr (arithmetic == Arithmetic::Divide)
        return left / right;
    else if constexpr (arithmetic == Arithmetic::Power)
        return std::pow(left, right);
    else
        return std::fmod(left, right);
}

// Each arithmetic operator comes in eight forms, by where its operands are:
// T the top, S the value below the top, N the instruction's number, V the
// variable with the instruction's id (W the second id).
//   ST  top = S op top (popping S)    TN  top = top op N     TV  top = top op V
//   NT  top = N op top                VT  top = V op top
//   VW  push, top = V op W            VN  push, top = V op N   NV  push, top = N op V
// "push" moves the top onto the stack below first, as a new value does.
enum class Form : std::uint8_t { ST, TN, TV, NT, VT, VW, VN, NV };
inline constexpr int kForms = 8;

// Each function has two instructions of its own, so that the call goes
// straight to it:
//   Call     top = function (top)
//   CallVariable   push, top = function (V)
inline constexpr int kFunctionCount = 26;

enum class Op : std::uint8_t {
    End,             // the run is over; the value is the top
    Number,          // push, top = N
    Load,            // push, top = V
    LoadNegated,     // push, top = -V
    Store,           // V = top (which stays)
    Negate,          // top = -top
    Square,          // top = top ^ N, N being 2 (square())
    SquareVariable,  // push, top = V ^ N, N being 2
    FirstArithmetic, // then kForms forms of each Arithmetic, in order
    FirstCall = FirstArithmetic + 6 * kForms,   // then Call of each function
    FirstCallVariable = FirstCall + kFunctionCount, // then CallVariable of each
};
inline constexpr int kOpCount = int(Op::FirstCallVariable) + kFunctionCount;

constexpr Op arithmeticOp(Arithmetic arithmetic, Form form)
{
    return Op(int(Op::FirstArithmetic) + int(arithmetic) * kForms + int(form));
}

struct Instruction {
    Op op = Op::End;
    std::uint32_t variable = 0; // V
    union {
        double number = 0;       // N
        std::uint32_t second;    // W
    };
};
static_assert(sizeof(Instruction) == 16);

enum class Failure : std::uint8_t { None, Syntax, StackOverflow };

// x ^ 2 as std::pow(x, 2) gives it, without the call when the square is
// exact: then pow, within one unit in the last place of every result (glibc
// documents 0.52), can only return it, the one double that near. The square
// is exact when x's significand, without its trailing zero bits, is below
// 2^26.5, so that its square fits 53 bits, and the square is a normal
// number. (A square that must be rounded can differ from pow's: x * x is not
// used for those.) two is 2, passed where the compiler cannot see it, so
// that it does not turn pow(x, 2) into x * x.
inline double square(double x, double two)
{
    const double product = x * x;
    const std::uint64_t bits = std::bit_cast<std::uint64_t>(x);
    const std::uint64_t significand = (bits & 0x000fffffffffffffULL) | 0x0010000000000000ULL;
    const std::uint64_t productExponent = (std::bit_cast<std::uint64_t>(product) >> 52) & 0x7ff;
    // A normal square of a normal x: the exponent field of neither is 0 or
    // all ones (x's is checked through the product's, except that x = 0 and
    // subnormal x give a product of 0 or less than normal).
    if ((significand >> std::countr_zero(significand)) <= 94906265 && productExponent != 0 && productExponent != 0x7ff)
        return product;
    return std::pow(x, two);
}

// What running a program needs, apart from the program: where its code
// starts, how many variable slots it reaches and how deep its stack goes.
// The evaluator runs the code (Evaluator.cpp).
struct Entry {
    const Instruction* code = nullptr;
    std::uint32_t variableEnd = 0;
    std::uint32_t stackDepth = 0; // the most values held below the top
    Failure failure = Failure::None;
};

class Program {
public:
    // Starts compiling, with room for about steps steps: one program at a
    // time in each thread, until finish().
    void start(std::size_t steps);
    // The postfix steps, as the grammar reduces.
    void number(double value) { steps_->push_back({Step::Number, 0, {}, value}); }
    void load(std::uint32_t variable) { steps_->push_back({Step::Load, variable}); }
    void store(std::uint32_t variable) { steps_->push_back({Step::Store, variable}); }
    void negate() { steps_->push_back({Step::Negate}); }
    void binary(Arithmetic arithmetic) { steps_->push_back({Step::Binary, 0, arithmetic}); }
    void call(std::uint32_t function) { steps_->push_back({Step::Call, function}); }
    void fail(Failure failure) { failure_ = failure; }
    // Turns the steps into the instruction stream; once, after parsing.
    void finish();

    // Valid while the program lives, unchanged.
    Entry entry() const { return {code_.data(), variableEnd_, std::uint32_t(stackDepth_), failure_}; }

private:
    struct Step {
        enum Kind : std::uint8_t { Number, Load, Store, Negate, Call, Binary };
        Kind kind;
        std::uint32_t index = 0; // variable id or function index
        Arithmetic arithmetic = Arithmetic::Add;
        double number = 0;
    };

    static std::vector<Step>& stepsOfThisThread();

    std::vector<Step>* steps_ = nullptr; // the thread's, from start() to finish()
    std::vector<Instruction> code_;
    Failure failure_ = Failure::None;
    std::size_t stackDepth_ = 0; // the most values held below the top at once
    std::uint32_t variableEnd_ = 0; // one past the highest variable id used
};

// Parses text into code; defined with the grammar.
Program compile(const std::string& text);

} // namespace fb::expr
