// convert: a value from one unit of a family to another, as fields convert
// when the user picks a unit (or, with --rounded, when a preference changes).
#include "app/cli/Command.h"
#include "app/cli/ValueJson.h"
#include "core/library/Library.h"
#include "core/library/UnitType.h"
#include "core/value/NumberText.h"

#include <ostream>

namespace fb::cli {
namespace {

int runConvert(CliContext& ctx, const std::vector<std::string>& args)
{
    std::vector<std::string> positional;
    std::optional<std::string> format;
    bool rounded = false;
    // Options may come anywhere among the positional words; a repeated --format keeps the last,
    // and any other word starting with -- is refused.
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--rounded") {
            rounded = true;
        } else if (args[i] == "--format") {
            if (i + 1 >= args.size())
                throw UsageError{"--format needs a format such as 0.2"};
            format = args[++i];
        } else if (args[i].rfind("--", 0) == 0) {
            throw UsageError{"unknown option " + args[i]};
        } else {
            positional.push_back(args[i]);
        }
    }
    if (positional.size() != 4)
        throw UsageError{"convert needs a unit type id, a value and two units ids"};
    const std::string& unitTypeId = positional[0];
    const std::string& fromUnits = positional[2];
    const std::string& toUnits = positional[3];

    Library library(ctx.env);
    UnitType family(unitTypeId, &library);
    // The value as typed in its unit, the way an entry field holds it.
    const Units* source = family.unitsForUnitsId(fromUnits);
    // An unknown FROM unit gives no Units; that case, and a unit without an entry type, fall back
    // to numeric, so the value is read as a plain number.
    const std::string type = source && !source->entry.empty() ? source->entry : TypeName::numeric;
    const CalcValue value = CalcValue::initWithString(positional[1], type);
    // --rounded picks convertValue2 in place of convertValue; both take the optional format.
    const CalcValue result = rounded ? family.convertValue2(value, fromUnits, toUnits, format)
                                     : family.convertValue(value, fromUnits, toUnits, format);

    std::ostream& out = *ctx.out;
    if (ctx.json) {
        out << valueJson(result) << "\n";
    } else {
        // An absent string or type prints as nothing after its label, the number gets 17
        // significant digits, and errorString appears only when there is one.
        out << "stringValue: " << result.stringValue().value_or("") << "\n"
            << "numericValue: " << formatC("%.17g", result.numericValue()) << "\n"
            << "dataType: " << result.dataType().value_or("") << "\n";
        if (result.errorString())
            out << "errorString: " << *result.errorString() << "\n";
    }
    // The value is printed even for an error result; only the exit status tells the caller.
    return result.isError() ? 1 : 0;
}

CommandRegistration convert({"convert", "UNITTYPEID VALUE FROM TO [--format F] [--rounded]",
                             "convert a value between two units of a unit family", runConvert});

} // namespace
} // namespace fb::cli
