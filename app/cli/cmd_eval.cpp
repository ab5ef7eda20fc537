// eval: one expression in a fresh evaluator, as a calculated field would
// evaluate its equation.
#include "app/cli/Command.h"
#include "app/cli/Json.h"
#include "core/expr/Evaluator.h"

#include <cmath>
#include <cstdio>
#include <ostream>

namespace fb::cli {
namespace {

std::string printNumber(double value)
{
    // printf would write "-nan" for some NaNs; one spelling is enough.
    if (std::isnan(value))
        return "nan";
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.17g", value);
    return buf;
}

int runEval(CliContext& ctx, const std::vector<std::string>& args)
{
    if (args.size() != 1)
        throw UsageError{"eval takes one expression"};
    Evaluator evaluator;
    const Evaluation result = evaluator.evaluate(args.front());

    std::ostream& out = *ctx.out;
    if (ctx.json) {
        Json value = result.error ? Json() : Json(result.value);
        out << Json::object().set("value", value).set("error", result.error) << "\n";
        return 0;
    }
    out << (result.error ? *result.error : printNumber(result.value)) << "\n";
    return 0;
}

CommandRegistration eval({"eval", "EXPR", "evaluates an expression of the equation language", runEval});

} // namespace
} // namespace fb::cli
