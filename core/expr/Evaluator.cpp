#include "core/expr/Evaluator.h"

#include "core/expr/Functions.h"
#include "core/expr/ProgramCache.h"
#include "core/expr/SymbolTable.h"

#include <charconv>
#include <cmath>
#include <memory>
#include <numbers>

namespace fb {

using expr::Failure;
using expr::Op;
using expr::SymbolTable;

namespace {

std::string errorMessage(Failure failure)
{
    const char* reason = failure == Failure::StackOverflow ? "parser stack overflow" : "parse error";
    return std::string("error = ") + reason;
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
        values_.resize(id + 1);
    values_[id] = value;
}

double Evaluator::variable(std::string_view name) const
{
    const auto symbol = SymbolTable::shared().find(name);
    if (!symbol || symbol->function || symbol->index >= values_.size())
        return 0;
    return values_[symbol->index];
}

Evaluation Evaluator::evaluate(std::string_view text)
{
    const auto program = expr::ProgramCache::shared().get(text);
    return run(*program);
}

Evaluation Evaluator::assign(std::string_view name, double value)
{
    // Room for "%f" of the largest double: 309 digits, sign, point and six decimals.
    char printed[328];
    const auto end = std::to_chars(printed, printed + sizeof printed, value, std::chars_format::fixed, 6).ptr;
    // Infinity and NaN print as names ("inf", "-nan"), which the assignment
    // then reads as variables; only the full evaluation gets that right.
    if (std::isfinite(value)) {
        if (const auto id = variableId(name)) {
            double read = 0;
            std::from_chars(printed, end, read);
            store(*id, read);
            return {read, std::nullopt};
        }
    }
    std::string text(name);
    text += " = ";
    text.append(printed, end);
    return evaluate(text);
}

Evaluation Evaluator::run(const expr::Program& program)
{
    if (values_.size() < program.variableEnd())
        values_.resize(program.variableEnd());
    double* const variables = values_.data();

    // Most expressions need a handful of slots; deep nesting gets the heap.
    double local[32];
    std::unique_ptr<double[]> heap;
    double* stack = local;
    if (program.stackDepth() > std::size(local)) {
        heap = std::make_unique<double[]>(program.stackDepth());
        stack = heap.get();
    }
    std::size_t n = 0;
    for (const expr::Instruction& in : program.code()) {
        switch (in.op) {
        case Op::Number: stack[n++] = in.number; break;
        case Op::Load: stack[n++] = variables[in.index]; break;
        case Op::Store: variables[in.index] = stack[n - 1]; break;
        case Op::Negate: stack[n - 1] = -stack[n - 1]; break;
        case Op::Add: --n; stack[n - 1] += stack[n]; break;
        case Op::Subtract: --n; stack[n - 1] -= stack[n]; break;
        case Op::Multiply: --n; stack[n - 1] *= stack[n]; break;
        case Op::Divide: --n; stack[n - 1] /= stack[n]; break;
        case Op::Power: --n; stack[n - 1] = std::pow(stack[n - 1], stack[n]); break;
        case Op::Remainder: --n; stack[n - 1] = std::fmod(stack[n - 1], stack[n]); break;
        case Op::Call: stack[n - 1] = expr::applyFunction(in.index, stack[n - 1]); break;
        }
    }
    if (program.failure() != Failure::None)
        return {0, errorMessage(program.failure())};
    return {stack[0], std::nullopt};
}

} // namespace fb
