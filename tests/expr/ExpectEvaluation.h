// Comparing an evaluation with an expected number or error, NaN included.
#pragma once

#include "core/expr/Evaluator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <optional>
#include <string>

namespace fb::test {

inline constexpr const char* kParseError = "error = parse error";
inline constexpr const char* kOverflow = "error = parser stack overflow";

// Same number bit for bit (so -0 differs from 0), or both NaN.
inline bool sameNumber(double a, double b)
{
    // This check comes first because NaN never compares equal, even to itself; any two NaNs match,
    // whatever their bits.
    if (std::isnan(a) || std::isnan(b))
        return std::isnan(a) && std::isnan(b);
    // Comparing bytes keeps 0 and -0 apart, which == would treat as equal.
    return std::memcmp(&a, &b, sizeof a) == 0;
}

inline ::testing::AssertionResult evaluatesTo(const Evaluation& got, double want)
{
    // An error fails the check even when the value happens to match.
    if (got.error)
        return ::testing::AssertionFailure() << "failed with " << *got.error << ", want " << want;
    if (!sameNumber(got.value, want))
        return ::testing::AssertionFailure() << "gave " << got.value << ", want " << want;
    return ::testing::AssertionSuccess();
}

inline ::testing::AssertionResult failsWith(const Evaluation& got, const std::string& message)
{
    // An evaluation with no error never equals the message, so the failure then reports the number
    // it gave instead.
    if (got.error == message)
        return ::testing::AssertionSuccess();
    auto failure = ::testing::AssertionFailure();
    if (got.error)
        return failure << "failed with " << *got.error << ", want " << message;
    return failure << "gave " << got.value << ", want " << message;
}

} // namespace fb::test
