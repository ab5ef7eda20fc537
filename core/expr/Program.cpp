#include "core/expr/Program.h"

#include "core/expr/Functions.h"

#include <algorithm>

namespace fb::expr {
namespace {

// An operator applied to two numbers at compile time.
double fold(Arithmetic arithmetic, double left, double right)
{
    switch (arithmetic) {
    case Arithmetic::Add: return compute<Arithmetic::Add>(left, right);
    case Arithmetic::Subtract: return compute<Arithmetic::Subtract>(left, right);
    case Arithmetic::Multiply: return compute<Arithmetic::Multiply>(left, right);
    case Arithmetic::Divide: return compute<Arithmetic::Divide>(left, right);
    case Arithmetic::Power: return compute<Arithmetic::Power>(left, right);
    case Arithmetic::Remainder: return compute<Arithmetic::Remainder>(left, right);
    }
    return 0;
}

// What a step's operand is while the stream is being written: a value already
// computed into the machine (the top, or below it), or a number or variable
// not yet read, which the instruction that uses it will name.
struct Operand {
    enum Kind : std::uint8_t { Computed, Number, Variable };
    Kind kind = Computed;
    std::uint32_t variable = 0;
    double number = 0;
};

class Writer {
public:
    // Each step writes at most one instruction, but for a store of a number
    // or variable (two, where the number or variable wrote none); the end
    // writes up to two.
    Writer(std::vector<Instruction>& code, std::size_t steps, std::vector<Operand>& operands)
        : code_(code), operands_(operands)
    {
        code_.reserve(steps + 2);
        operands_.clear();
    }

    std::size_t stackDepth() const { return maxDepth_; }

    void number(double value) { operands_.push_back({Operand::Number, 0, value}); }

    // A variable the program assigns is read now; any other when it is used.
    void load(std::uint32_t variable, bool assigned)
    {
        if (assigned)
            produce(loadInstruction(variable));
        else
            operands_.push_back({Operand::Variable, variable});
    }

    void store(std::uint32_t variable)
    {
        materialize(pop());
        Instruction in;
        in.op = Op::Store;
        in.variable = variable;
        code_.push_back(in);
        operands_.push_back({Operand::Computed});
    }

    void negate()
    {
        const Operand x = pop();
        if (x.kind == Operand::Number) {
            number(-x.number);
        } else if (x.kind == Operand::Variable) {
            Instruction in;
            in.op = Op::LoadNegated;
            in.variable = x.variable;
            produce(in);
        } else {
            code_.push_back(instruction(Op::Negate));
            operands_.push_back({Operand::Computed});
        }
    }

    void call(std::uint32_t function)
    {
        const Operand x = pop();
        if (x.kind == Operand::Number) {
            number(applyFunction(function, x.number));
        } else if (x.kind == Operand::Variable) {
            Instruction in;
            in.op = Op(int(Op::FirstCallVariable) + int(function));
            in.variable = x.variable;
            produce(in);
        } else {
            code_.push_back(instruction(Op(int(Op::FirstCall) + int(function))));
            operands_.push_back({Operand::Computed});
        }
    }

    void binary(Arithmetic arithmetic)
    {
        const Operand right = pop();
        const Operand left = pop();
        using K = Operand::Kind;
        Instruction in;
        switch (left.kind * 3 + right.kind) {
        case K::Number * 3 + K::Number:
            number(fold(arithmetic, left.number, right.number));
            return;
        case K::Computed * 3 + K::Computed:
            in.op = arithmeticOp(arithmetic, Form::ST);
            --depth_;
            break;
        case K::Computed * 3 + K::Number:
            in.op = arithmetic == Arithmetic::Power && right.number == 2 ? Op::Square
                                                                         : arithmeticOp(arithmetic, Form::TN);
            in.number = right.number;
            break;
        case K::Computed * 3 + K::Variable:
            in.op = arithmeticOp(arithmetic, Form::TV);
            in.variable = right.variable;
            break;
        case K::Number * 3 + K::Computed:
            in.op = arithmeticOp(arithmetic, Form::NT);
            in.number = left.number;
            break;
        case K::Variable * 3 + K::Computed:
            in.op = arithmeticOp(arithmetic, Form::VT);
            in.variable = left.variable;
            break;
        case K::Variable * 3 + K::Variable:
            in.op = arithmeticOp(arithmetic, Form::VW);
            in.variable = left.variable;
            in.second = right.variable;
            produce(in);
            return;
        case K::Variable * 3 + K::Number:
            in.op = arithmetic == Arithmetic::Power && right.number == 2 ? Op::SquareVariable
                                                                         : arithmeticOp(arithmetic, Form::VN);
            in.variable = left.variable;
            in.number = right.number;
            produce(in);
            return;
        case K::Number * 3 + K::Variable:
            in.op = arithmeticOp(arithmetic, Form::NV);
            in.number = left.number;
            in.variable = right.variable;
            produce(in);
            return;
        }
        code_.push_back(in);
        operands_.push_back({Operand::Computed});
    }

    // The value of a complete expression ends on top. After a syntax error
    // the operands left are the expressions completed before it, whose
    // stores have been written; their values are not wanted.
    void end(bool complete)
    {
        if (complete && operands_.size() == 1)
            materialize(operands_.back());
        code_.push_back(instruction(Op::End));
    }

private:
    static Instruction instruction(Op op)
    {
        Instruction in;
        in.op = op;
        return in;
    }

    static Instruction loadInstruction(std::uint32_t variable)
    {
        Instruction in;
        in.op = Op::Load;
        in.variable = variable;
        return in;
    }

    Operand pop()
    {
        const Operand x = operands_.back();
        operands_.pop_back();
        return x;
    }

    // Appends an instruction that pushes the top and puts a new value there.
    void produce(const Instruction& in)
    {
        code_.push_back(in);
        operands_.push_back({Operand::Computed});
        maxDepth_ = std::max(maxDepth_, ++depth_);
    }

    // Puts a number or variable operand on top; a computed one is there.
    void materialize(const Operand& x)
    {
        if (x.kind == Operand::Number) {
            Instruction in;
            in.op = Op::Number;
            in.number = x.number;
            produce(in);
            operands_.pop_back();
        } else if (x.kind == Operand::Variable) {
            produce(loadInstruction(x.variable));
            operands_.pop_back();
        }
    }

    std::vector<Instruction>& code_;
    std::vector<Operand>& operands_;
    std::size_t depth_ = 0; // computed values held: the top and those below it
    std::size_t maxDepth_ = 0;
};

} // namespace

std::vector<Program::Step>& Program::stepsOfThisThread()
{
    // Kept from one compilation to the next, as compilations are many when
    // texts embed changing numbers.
    thread_local std::vector<Step> steps;
    return steps;
}

void Program::start(std::size_t steps)
{
    steps_ = &stepsOfThisThread();
    steps_->clear();
    steps_->reserve(steps);
}

void Program::finish()
{
    thread_local std::vector<std::uint32_t> assigned;
    thread_local std::vector<Operand> operands;

    assigned.clear();
    const std::vector<Step>& steps = *steps_;
    for (const Step& step : steps) {
        if (step.kind == Step::Load || step.kind == Step::Store)
            variableEnd_ = std::max(variableEnd_, step.index + 1);
        if (step.kind == Step::Store)
            assigned.push_back(step.index);
    }
    std::sort(assigned.begin(), assigned.end());

    Writer writer(code_, steps.size(), operands);
    for (const Step& step : steps) {
        switch (step.kind) {
        case Step::Number: writer.number(step.number); break;
        case Step::Load:
            writer.load(step.index, std::binary_search(assigned.begin(), assigned.end(), step.index));
            break;
        case Step::Store: writer.store(step.index); break;
        case Step::Negate: writer.negate(); break;
        case Step::Call: writer.call(step.index); break;
        case Step::Binary: writer.binary(step.arithmetic); break;
        }
    }
    writer.end(failure_ == Failure::None);
    stackDepth_ = writer.stackDepth();
    steps_ = nullptr;
}

} // namespace fb::expr
