#include "core/expr/Program.h"

#include <algorithm>

namespace fb::expr {

void Program::push(Instruction instruction, int stackChange)
{
    code_.push_back(instruction);
    depth_ = std::size_t(std::ptrdiff_t(depth_) + stackChange);
    stackDepth_ = std::max(stackDepth_, depth_);
}

void Program::useVariable(std::uint32_t variable)
{
    variableEnd_ = std::max(variableEnd_, variable + 1);
}

void Program::number(double value)
{
    push({Op::Number, 0, value}, +1);
}

void Program::load(std::uint32_t variable)
{
    useVariable(variable);
    push({Op::Load, variable}, +1);
}

void Program::store(std::uint32_t variable)
{
    useVariable(variable);
    push({Op::Store, variable}, 0);
}

void Program::negate()
{
    push({Op::Negate}, 0);
}

void Program::binary(Op op)
{
    push({op}, -1);
}

void Program::call(std::uint32_t function)
{
    push({Op::Call, function}, 0);
}

} // namespace fb::expr
