// check: looks through a built library for what a reader would run into,
// and lists each problem with its place. Exit status 1 when there is any.
#include "app/cli/Command.h"
#include "app/cli/Json.h"
#include "app/content/ContentCheck.h"

#include <ostream>

namespace fb::cli {
namespace {

int runCheck(CliContext& ctx, const std::vector<std::string>& args)
{
    if (args.size() > 1)
        throw UsageError{"check takes at most one folder"};
    const std::string folder = args.empty() ? ctx.env.resourceDir : args[0];
    const auto problems = content::checkLibrary(folder, *ctx.env.plist);
    if (ctx.json) {
        Json list = Json::array();
        for (const auto& p : problems)
            list.push(Json::object()
                          .set("place", p.place)
                          .set("topicId", p.topicId)
                          .set("fieldId", p.fieldId)
                          .set("message", p.message));
        *ctx.out << Json::object().set("problems", list) << "\n";
    } else {
        for (const auto& p : problems)
            *ctx.out << p.place << ": " << p.message << "\n";
        *ctx.out << problems.size() << (problems.size() == 1 ? " problem" : " problems") << "\n";
    }
    return problems.empty() ? 0 : 1;
}

CommandRegistration check({"check", "[DIR]", "report the problems of a built library (default: --resources)", runCheck});

} // namespace
} // namespace fb::cli
