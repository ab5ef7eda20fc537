#include "core/expr/Program.h"

#include "core/expr/Functions.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace fb::expr {
namespace {

template <Op op>
double arithmetic(double left, double right)
{
    if constexpr (op == Op::Add)
        return left + right;
    else if constexpr (op == Op::Subtract)
        return left - right;
    else if constexpr (op == Op::Multiply)
        return left * right;
    else if constexpr (op == Op::Divide)
        return left / right;
    else if constexpr (op == Op::Power)
        return std::pow(left, right);
    else
        return std::fmod(left, right);
}

Op withOperand(Op stackForm, int offset)
{
    return Op(int(stackForm) + offset);
}

} // namespace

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
    // A right operand that is one number or variable is the last instruction
    // (any longer operand ends with its operator); it joins this one.
    Instruction& last = code_.back();
    if (last.op == Op::Number) {
        last.op = withOperand(op, 1);
        --depth_;
    } else if (last.op == Op::Load) {
        last.op = withOperand(op, 2);
        --depth_;
    } else {
        push({op}, -1);
    }
}

void Program::call(std::uint32_t function)
{
    push({Op::Call, function}, 0);
}

double Program::run(double* variables) const
{
    // The top of the stack is kept apart, in a register; the rest below it.
    // Most expressions need a handful of places; deep nesting gets the heap.
    double local[32];
    std::unique_ptr<double[]> heap;
    double* below = local;
    if (stackDepth_ >= std::size(local)) {
        heap = std::make_unique<double[]>(stackDepth_ + 1);
        below = heap.get();
    }
    double top = 0;
    for (const Instruction& in : code_) {
        switch (in.op) {
        case Op::Number: *below++ = top; top = in.number; break;
        case Op::Load: *below++ = top; top = variables[in.index]; break;
        case Op::Store: variables[in.index] = top; break;
        case Op::Negate: top = -top; break;
        case Op::Call: top = applyFunction(in.index, top); break;
        case Op::Add: top = arithmetic<Op::Add>(*--below, top); break;
        case Op::AddNumber: top = arithmetic<Op::Add>(top, in.number); break;
        case Op::AddVariable: top = arithmetic<Op::Add>(top, variables[in.index]); break;
        case Op::Subtract: top = arithmetic<Op::Subtract>(*--below, top); break;
        case Op::SubtractNumber: top = arithmetic<Op::Subtract>(top, in.number); break;
        case Op::SubtractVariable: top = arithmetic<Op::Subtract>(top, variables[in.index]); break;
        case Op::Multiply: top = arithmetic<Op::Multiply>(*--below, top); break;
        case Op::MultiplyNumber: top = arithmetic<Op::Multiply>(top, in.number); break;
        case Op::MultiplyVariable: top = arithmetic<Op::Multiply>(top, variables[in.index]); break;
        case Op::Divide: top = arithmetic<Op::Divide>(*--below, top); break;
        case Op::DivideNumber: top = arithmetic<Op::Divide>(top, in.number); break;
        case Op::DivideVariable: top = arithmetic<Op::Divide>(top, variables[in.index]); break;
        case Op::Power: top = arithmetic<Op::Power>(*--below, top); break;
        case Op::PowerNumber: top = arithmetic<Op::Power>(top, in.number); break;
        case Op::PowerVariable: top = arithmetic<Op::Power>(top, variables[in.index]); break;
        case Op::Remainder: top = arithmetic<Op::Remainder>(*--below, top); break;
        case Op::RemainderNumber: top = arithmetic<Op::Remainder>(top, in.number); break;
        case Op::RemainderVariable: top = arithmetic<Op::Remainder>(top, variables[in.index]); break;
        }
    }
    return top;
}

} // namespace fb::expr
