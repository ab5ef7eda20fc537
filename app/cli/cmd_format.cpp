// format: the display text a field shows for a value of the given type and
// text, in a unit with the given symbol (for dates, the date pattern).
#include "app/cli/Command.h"
#include "app/cli/ValueJson.h"
#include "core/value/CalcValue.h"
#include "core/value/FieldDisplay.h"

#include <ostream>

namespace fb::cli {
namespace {

int runFormat(CliContext& ctx, const std::vector<std::string>& args)
{
    std::vector<std::string> positional;
    std::optional<std::string> symbol;
    std::string label;
    // Only --symbol and --label are options, each taking the next word; anything else, even a word
    // starting with --, counts as positional, and a repeated option keeps the last.
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--symbol" || args[i] == "--label") {
            if (i + 1 >= args.size())
                throw UsageError{args[i] + " needs a value"};
            if (args[i] == "--symbol")
                symbol = args[i + 1];
            else
                label = args[i + 1];
            ++i;
        } else {
            positional.push_back(args[i]);
        }
    }
    if (positional.size() != 2)
        throw UsageError{"format takes a type and a text"};

    // The command's order is TYPE TEXT, while initWithString takes the text first.
    const CalcValue value = CalcValue::initWithString(positional[1], positional[0]);
    display::FieldUnits units;
    units.symbol = symbol.value_or("");
    units.label = label;
    // The symbol doubles as the date pattern; without --symbol the symbol is empty and the pattern
    // stays as FieldUnits sets it.
    if (symbol)
        units.datePattern = *symbol;
    const std::string shown = display::convertedStringValue(value, units, *ctx.env.dateFormatter);

    std::ostream& out = *ctx.out;
    if (ctx.json) {
        // The converted text is appended after valueJson's four keys, as a fifth.
        out << valueJson(value).set("convertedStringValue", shown) << "\n";
        return 0;
    }
    out << shown << "\n";
    return 0;
}

CommandRegistration format({"format", "TYPE TEXT [--symbol S] [--label L]",
                            "the display text of a value of type TYPE typed as TEXT, in a unit with symbol S "
                            "(for dates, the date pattern) and label L",
                            runFormat});

} // namespace
} // namespace fb::cli
