// stem: the search stem of each word, one a line.
#include "app/cli/Command.h"
#include "app/cli/Json.h"
#include "core/richtext/PorterStemmer.h"

#include <ostream>

namespace fb::cli {
namespace {

// Each argument is stemmed on its own. JSON mode writes one array in argument order; text mode
// writes one stem per line.
int runStem(CliContext& ctx, const std::vector<std::string>& args)
{
    if (args.empty())
        throw UsageError{"stem needs at least one word"};
    if (ctx.json) {
        Json stems = Json::array();
        for (const auto& word : args)
            stems.push(stem(word));
        *ctx.out << stems << "\n";
        return 0;
    }
    for (const auto& word : args)
        *ctx.out << stem(word) << "\n";
    return 0;
}

CommandRegistration stemCommand({"stem", "WORD...", "the search stem of each word (Porter), one a line", runStem});

} // namespace
} // namespace fb::cli
