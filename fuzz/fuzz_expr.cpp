// The expression parser and evaluator: each line of the input is evaluated
// in turn by one evaluator, so that later lines read the variables earlier
// ones assigned. Each line is also used as a variable name for assign, which
// must give what evaluating the printed assignment gives.
#include "core/expr/Evaluator.h"
#include "fuzz/FuzzSupport.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

bool sameNumber(double a, double b)
{
    if (std::isnan(a) || std::isnan(b))
        return std::isnan(a) && std::isnan(b);
    return std::memcmp(&a, &b, sizeof a) == 0;
}

bool sameEvaluation(const fb::Evaluation& a, const fb::Evaluation& b)
{
    return a.error == b.error && (a.error || sameNumber(a.value, b.value));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fb::Evaluator evaluator;
    double last = 0;
    int lines = 0;
    for (const std::string_view line : fb::fuzz::split(fb::fuzz::asText(data, size), "\n")) {
        if (++lines > 64)
            break;
        const fb::Evaluation result = evaluator.evaluate(line);
        if (result.error && *result.error != "error = parse error" && *result.error != "error = parser stack overflow")
            std::abort();

        // assign(name, value) is evaluating "name = value" printed with %f.
        if (std::isfinite(last) && line.size() < 40) {
            fb::Evaluator quick, slow;
            const fb::Evaluation assigned = quick.assign(line, last);
            char number[400];
            std::snprintf(number, sizeof number, "%f", last);
            const fb::Evaluation evaluated = slow.evaluate(std::string(line) + " = " + number);
            if (!sameEvaluation(assigned, evaluated) || !sameNumber(quick.variable(line), slow.variable(line)))
                std::abort();
        }
        if (!result.error)
            last = result.value;
    }
    evaluator.setVariable("x", last);
    evaluator.clearVariables();
    return 0;
}
