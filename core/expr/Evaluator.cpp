#include "core/expr/Evaluator.h"

#include "core/expr/ProgramCache.h"
#include "core/expr/SymbolTable.h"

#include <charconv>
#include <cmath>
#include <numbers>

namespace fb {

using expr::Failure;
using expr::SymbolTable;

namespace {

[[gnu::noinline]] Evaluation failed(Failure failure)
{
    const char* reason = failure == Failure::StackOverflow ? "parser stack overflow" : "parse error";
    return {0, std::string("error = ") + reason};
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

Evaluation Evaluator::evaluate(std::string_view text)
{
    const expr::Program& program = expr::ProgramCache::forThisThread().get(text);
    if (values_.size() < program.variableEnd()) [[unlikely]]
        grow(program.variableEnd());
    const double value = program.run(values_.data());
    if (program.failure() != Failure::None) [[unlikely]]
        return failed(program.failure());
    return {value, std::nullopt};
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

void Evaluator::grow(std::size_t size)
{
    values_.resize(size);
}

} // namespace fb
