// build: turns a library's sources (YAML, CSV tables, images) into the
// resources the reader loads: library.plist, library_v2.db and the images.
#include "app/cli/Command.h"
#include "app/cli/Json.h"
#include "app/content/LibraryBuild.h"

#include <ostream>

namespace fb::cli {
namespace {

int runBuild(CliContext& ctx, const std::vector<std::string>& args)
{
    if (args.size() != 2)
        throw UsageError{"build needs a source folder and an output folder"};
    const auto errors = content::buildLibrary(args[0], args[1], *ctx.env.plist);
    if (ctx.json) {
        Json list = Json::array();
        for (const auto& e : errors)
            list.push(Json::object().set("place", e.place).set("message", e.message));
        *ctx.out << Json::object().set("errors", list) << "\n";
    } else {
        for (const auto& e : errors)
            *ctx.err << e.place << ": " << e.message << "\n";
    }
    return errors.empty() ? 0 : 1;
}

CommandRegistration build({"build", "SRC OUTDIR", "build a library's resources from its sources", runBuild});

} // namespace
} // namespace fb::cli
