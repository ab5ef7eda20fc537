// pdf: the files the share actions write. "pdf topic" is the topic screen's
// export of one topic, "pdf tape" the tape list's export of the current
// tape. With --export in place of OUT the file goes where the share action
// puts it, in the temporary folder under its export name.
#include "app/cli/Command.h"
#include "app/cli/Json.h"
#include "app/cli/ReportServices.h"
#include "app/cli/TopicArguments.h"
#include "core/calc/Topic.h"
#include "core/library/Library.h"
#include "core/tape/TapeExport.h"
#include "core/tape/TopicExport.h"

#include <algorithm>
#include <ostream>

namespace fb::cli {
namespace {

// Takes --export out of the arguments; answers whether it was there.
bool takeExportFlag(std::vector<std::string>& args)
{
    const auto flag = std::remove(args.begin(), args.end(), "--export");
    const bool found = flag != args.end();
    args.erase(flag, args.end());
    return found;
}

template <typename Export>
int writePdf(CliContext& ctx, const Export& product, const std::optional<std::string>& out)
{
    const std::string path = out ? *out : product.exportURL();
    const int pages = product.generatePDF(path);
    if (pages == 0) {
        *ctx.err << "fieldbook-cli pdf: cannot write " << path << "\n";
        return 1;
    }
    if (ctx.json)
        *ctx.out << Json::object().set("path", path).set("pages", pages) << "\n";
    else
        *ctx.out << path << "\npages " << pages << "\n";
    return 0;
}

// The one OUT word, or none with --export; anything else is a usage error.
std::optional<std::string> outputPath(const std::vector<std::string>& words, std::size_t outAt, bool exported)
{
    const std::size_t expected = outAt + (exported ? 0 : 1);
    if (words.size() != expected)
        throw UsageError{"give OUT or --export, and nothing else"};
    return exported ? std::nullopt : std::optional(words[outAt]);
}

int topicPdf(CliContext& ctx, std::vector<std::string> args)
{
    const bool exported = takeExportFlag(args);
    const TopicArguments parsed = parseTopicArguments(args);
    if (parsed.words.empty())
        throw UsageError{"pdf topic needs a LINK"};
    const auto out = outputPath(parsed.words, 1, exported);

    Library library(ctx.env);
    const std::unique_ptr<Topic> topic = buildTopic(library, parsed.words.front(), parsed);
    if (topic->topicId == "???") {
        *ctx.err << "fieldbook-cli pdf: no topic '" << parsed.words.front() << "'\n";
        return 1;
    }
    const ReportServices services(&library);
    return writePdf(ctx, TopicExport(topic.get(), services.services()), out);
}

int tapePdf(CliContext& ctx, std::vector<std::string> args)
{
    const bool exported = takeExportFlag(args);
    for (const std::string& a : args)
        if (a.rfind("--", 0) == 0)
            throw UsageError{"unknown option " + a};
    const auto out = outputPath(args, 0, exported);

    Library library(ctx.env);
    const Tape* tape = library.currentTape();
    if (!tape) {
        *ctx.err << "fieldbook-cli pdf: the user state has no current tape\n";
        return 1;
    }
    const ReportServices services(&library);
    return writePdf(ctx, TapeExport(&library, tape, services.services()), out);
}

int runPdf(CliContext& ctx, const std::vector<std::string>& args)
{
    if (args.empty())
        throw UsageError{"pdf needs topic or tape"};
    std::vector<std::string> rest(args.begin() + 1, args.end());
    if (args.front() == "topic")
        return topicPdf(ctx, std::move(rest));
    if (args.front() == "tape")
        return tapePdf(ctx, std::move(rest));
    throw UsageError{"pdf makes a topic or a tape, not '" + args.front() + "'"};
}

CommandRegistration pdfCommand({"pdf",
                                "topic LINK (OUT | --export) [--set FIELD=TEXT]... [--passes N] | "
                                "tape (OUT | --export)",
                                "write the PDF file the topic screen or the tape list shares; --export writes it "
                                "to the temporary folder under its export name and prints the path",
                                runPdf});

} // namespace
} // namespace fb::cli
