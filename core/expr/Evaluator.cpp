#include "core/expr/Evaluator.h"

#include "core/expr/Functions.h"
#include "core/expr/ProgramCache.h"
#include "core/expr/SymbolTable.h"

#include <charconv>
#include <cmath>
#include <iterator>
#include <numbers>

#if !defined(__GNUC__)
#error "the evaluator's dispatch needs labels as values (GCC, Clang)"
#endif

namespace fb {

using expr::Failure;
using expr::SymbolTable;

namespace {

[[gnu::noinline]] Evaluation failed(Failure failure)
{
    const char* reason = failure == Failure::StackOverflow ? "parser stack overflow" : "parse error";
    return {0, std::string("error = ") + reason};
}

// Places for a stack deeper than evaluate() keeps at hand: one array per
// thread, grown as needed (a run calls nothing that runs again).
[[gnu::noinline]] double* deepStack(std::size_t size)
{
    thread_local std::vector<double> stack;
    if (stack.size() < size)
        stack.resize(size);
    return stack.data();
}

// The variable id of name when it can be written as a variable.
std::optional<std::uint32_t> variableId(std::string_view name)
{
    if (!expr::isName(name))
        return std::nullopt;
    const expr::Symbol symbol = SymbolTable::shared().intern(name);
    if (symbol.function)
        return std::nullopt;
    return symbol.index;
}

} // namespace

Evaluator::Evaluator()
{
    clearVariables();
}

void Evaluator::clearVariables()
{
    static_assert(SymbolTable::kPi == 0);
    values_.assign(1, std::numbers::pi);
}

bool Evaluator::setVariable(std::string_view name, double value)
{
    const auto id = variableId(name);
    if (!id)
        return false;
    store(*id, value);
    return true;
}

void Evaluator::store(std::uint32_t id, double value)
{
    if (values_.size() <= id)
        grow(id + 1);
    values_[id] = value;
}

double Evaluator::variable(std::string_view name) const
{
    const auto symbol = SymbolTable::shared().find(name);
    if (!symbol || symbol->function || symbol->index >= values_.size())
        return 0;
    return values_[symbol->index];
}

// The machine of Program.h, here rather than in a function of its own: a
// function whose labels are taken is never inlined, and the call would cost
// as much as a short equation's instructions.
Evaluation Evaluator::evaluate(std::string_view text)
{
    using expr::Arithmetic;
    using expr::compute;
    using expr::Form;
    using expr::kFunctions;
    using expr::Op;

    const expr::Entry& program = expr::ProgramCache::forThisThread().get(text);
    if (values_.size() < program.variableEnd) [[unlikely]]
        grow(program.variableEnd);
    double* const variables = values_.data();

    // The top of the stack is kept apart, in a register; the rest below it.
    // Most expressions need a handful of places; deep nesting gets more.
    double local[32];
    double* below = program.stackDepth < std::size(local) ? local : deepStack(program.stackDepth + 1);
    const expr::Instruction* in = program.code;
    double top = 0;

    // Threaded dispatch: each instruction jumps straight to the next one's
    // code, so that every jump is predicted on its own.
#define FB_EACH_FUNCTION(X)                                                                                  \
    X(0) X(1) X(2) X(3) X(4) X(5) X(6) X(7) X(8) X(9) X(10) X(11) X(12) X(13) X(14) X(15) X(16) X(17) X(18) \
        X(19) X(20) X(21) X(22) X(23) X(24) X(25)
    static_assert(std::size(kFunctions) == expr::kFunctionCount);
#define FB_ARITHMETIC_LABELS(name) \
    &&name##ST, &&name##TN, &&name##TV, &&name##NT, &&name##VT, &&name##VW, &&name##VN, &&name##NV
#define FB_CALL_LABEL(i) &&Call##i,
#define FB_CALL_VARIABLE_LABEL(i) &&CallVariable##i,
    static void* const kLabels[] = {
        &&End, &&Number, &&Load, &&LoadNegated, &&Store, &&Negate, &&Square, &&SquareVariable,
        FB_ARITHMETIC_LABELS(Add), FB_ARITHMETIC_LABELS(Subtract), FB_ARITHMETIC_LABELS(Multiply),
        FB_ARITHMETIC_LABELS(Divide), FB_ARITHMETIC_LABELS(Power), FB_ARITHMETIC_LABELS(Remainder),
        FB_EACH_FUNCTION(FB_CALL_LABEL) FB_EACH_FUNCTION(FB_CALL_VARIABLE_LABEL)
    };
    static_assert(std::size(kLabels) == expr::kOpCount);
    static_assert(int(Op::End) == 0 && int(Op::SquareVariable) == 7 && int(Op::FirstArithmetic) == 8);
#undef FB_CALL_VARIABLE_LABEL
#undef FB_CALL_LABEL
#undef FB_ARITHMETIC_LABELS

#define FB_NEXT goto* kLabels[int((++in)->op)]
#define FB_ARITHMETIC(name)                                                                 \
    name##ST : top = compute<Arithmetic::name>(*--below, top);                              \
    FB_NEXT;                                                                                \
    name##TN : top = compute<Arithmetic::name>(top, in->number);                            \
    FB_NEXT;                                                                                \
    name##TV : top = compute<Arithmetic::name>(top, variables[in->variable]);               \
    FB_NEXT;                                                                                \
    name##NT : top = compute<Arithmetic::name>(in->number, top);                            \
    FB_NEXT;                                                                                \
    name##VT : top = compute<Arithmetic::name>(variables[in->variable], top);               \
    FB_NEXT;                                                                                \
    name##VW : *below++ = top;                                                              \
    top = compute<Arithmetic::name>(variables[in->variable], variables[in->second]);        \
    FB_NEXT;                                                                                \
    name##VN : *below++ = top;                                                              \
    top = compute<Arithmetic::name>(variables[in->variable], in->number);                   \
    FB_NEXT;                                                                                \
    name##NV : *below++ = top;                                                              \
    top = compute<Arithmetic::name>(in->number, variables[in->variable]);                   \
    FB_NEXT;
    // The function is known at each label, so it is called directly (or
    // compiled in, as abs and sqrt are).
#define FB_CALL(i)                                                                          \
    Call##i : top = kFunctions[i].apply(top);                                               \
    FB_NEXT;                                                                                \
    CallVariable##i : *below++ = top;                                                       \
    top = kFunctions[i].apply(variables[in->variable]);                                     \
    FB_NEXT;

    goto* kLabels[int(in->op)];
Number:
    *below++ = top;
    top = in->number;
    FB_NEXT;
Load:
    *below++ = top;
    top = variables[in->variable];
    FB_NEXT;
LoadNegated:
    *below++ = top;
    top = -variables[in->variable];
    FB_NEXT;
Store:
    variables[in->variable] = top;
    FB_NEXT;
Negate:
    top = -top;
    FB_NEXT;
Square:
    top = expr::square(top, in->number);
    FB_NEXT;
SquareVariable:
    *below++ = top;
    top = expr::square(variables[in->variable], in->number);
    FB_NEXT;
    FB_ARITHMETIC(Add)
    FB_ARITHMETIC(Subtract)
    FB_ARITHMETIC(Multiply)
    FB_ARITHMETIC(Divide)
    FB_ARITHMETIC(Power)
    FB_ARITHMETIC(Remainder)
    FB_EACH_FUNCTION(FB_CALL)
End:
    if (program.failure != Failure::None) [[unlikely]]
        return failed(program.failure);
    return {top, std::nullopt};
#undef FB_CALL
#undef FB_ARITHMETIC
#undef FB_NEXT
#undef FB_EACH_FUNCTION
}

Evaluation Evaluator::assign(std::string_view name, double value)
{
    // Infinity and NaN print as names ("inf", "-nan"), which the assignment
    // then reads as variables; only the full evaluation gets that right.
    if (std::isfinite(value)) {
        if (const auto id = variableId(name)) {
            store(*id, value);
            return {value, std::nullopt};
        }
    }
    // The shortest digits that read back as value, without an exponent: up to
    // 309 integer digits, or a point and 325 decimals, and a sign.
    char printed[340];
    const auto end = std::to_chars(printed, printed + sizeof printed, value, std::chars_format::fixed).ptr;
    std::string text(name);
    text += " = ";
    text.append(printed, end);
    return evaluate(text);
}

void Evaluator::grow(std::size_t size)
{
    values_.resize(size);
}

} // namespace fb
