// The fixed function table of the expression language.
#pragma once

#include "core/base/NumberNoise.h"

#include <cmath>
#include <cstdint>
#include <numbers>
#include <span>
#include <string_view>

namespace fb::expr {

struct Function {
    std::string_view name;
    double (*apply)(double);
};

// The 26 functions, in a fixed order; a function's position is its index in
// compiled code. Lambdas rather than &std::sin: the standard functions are
// overloaded and may not have their address taken. Defined here so that
// compiled code calls them without a lookup.
inline constexpr Function kFunctions[] = {
    {"sin", [](double x) { return std::sin(x); }},
    {"cos", [](double x) { return std::cos(x); }},
    {"tan", [](double x) { return std::tan(x); }},
    {"asin", [](double x) { return std::asin(x); }},
    {"acos", [](double x) { return std::acos(x); }},
    {"atan", [](double x) { return std::atan(x); }},
    {"sinh", [](double x) { return std::sinh(x); }},
    {"cosh", [](double x) { return std::cosh(x); }},
    {"tanh", [](double x) { return std::tanh(x); }},
    {"asinh", [](double x) { return std::asinh(x); }},
    {"acosh", [](double x) { return std::acosh(x); }},
    {"atanh", [](double x) { return std::atanh(x); }},
    {"log", [](double x) { return std::log10(x); }},
    {"log2", [](double x) { return std::log2(x); }},
    {"ln", [](double x) { return std::log(x); }},
    {"exp", [](double x) { return std::exp(x); }},
    {"abs", [](double x) { return std::fabs(x); }},
    {"sqrt", [](double x) { return std::sqrt(x); }},
    // The functions that cut to a whole number first settle float noise, so
    // that 86.4 / 0.3, stored as 288.00000000000006, counts 288 bags, not 289.
    {"ceil", [](double x) { return std::ceil(settled(x)); }},
    {"floor", [](double x) { return std::floor(settled(x)); }},
    {"trunc", [](double x) { return std::trunc(settled(x)); }},
    {"round", [](double x) { return std::round(settled(x)); }},
    {"rint", [](double x) { return std::rint(settled(x)); }},
    {"near", [](double x) { return std::nearbyint(settled(x)); }},
    // Divided first, then scaled: the other order can differ in the last bit.
    {"dtor", [](double x) { return x / 180 * std::numbers::pi; }},
    {"rtod", [](double x) { return x / std::numbers::pi * 180; }},
};

inline std::span<const Function> functions()
{
    return kFunctions;
}

inline double applyFunction(std::uint32_t index, double x)
{
    return kFunctions[index].apply(x);
}

} // namespace fb::expr
