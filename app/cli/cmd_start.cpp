// start: the program's start-up without a screen. The library is created
// (content, then the user state) and asked where to open, which records and
// saves that position exactly as a real start would.
#include "app/cli/Command.h"
#include "app/cli/Json.h"
#include "core/library/Library.h"

#include <ostream>

namespace fb::cli {
namespace {

std::vector<std::string> splitPosition(const std::string& position)
{
    std::vector<std::string> parts;
    std::size_t from = 0;
    for (std::size_t colon; (colon = position.find(':', from)) != std::string::npos; from = colon + 1)
        parts.push_back(position.substr(from, colon - from));
    parts.push_back(position.substr(from));
    return parts;
}

int runStart(CliContext& ctx, const std::vector<std::string>& args)
{
    if (!args.empty())
        throw UsageError{"start takes no arguments"};
    Library library(ctx.env);
    reportStateFile(ctx, library);
    const std::string position = library.startPosition();
    auto parts = splitPosition(position);
    parts.resize(4);
    const std::string& topicId = parts[3];
    const std::string title = library.topicTitleForTopic(topicId);

    std::ostream& out = *ctx.out;
    if (ctx.json) {
        out << Json::object()
                   .set("position", position)
                   .set("bookId", parts[1])
                   .set("chapterId", parts[2])
                   .set("topicId", topicId)
                   .set("title", title)
                   .set("historyIndex", library.historyIndex)
                   .set("hasBack", library.hasBack())
            << "\n";
        return 0;
    }
    out << position << "\ntopic " << topicId << ": " << title << "\n";
    return 0;
}

CommandRegistration start({"start", "", "open the library as the program does and print the start position", runStart});

} // namespace
} // namespace fb::cli
