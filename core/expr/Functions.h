// The fixed function table of the expression language.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace fb::expr {

struct Function {
    std::string_view name;
    double (*apply)(double);
};

// The 26 functions, in a fixed order; a function's position is its index in
// compiled code.
std::span<const Function> functions();

inline double applyFunction(std::uint32_t index, double x)
{
    return functions()[index].apply(x);
}

} // namespace fb::expr
