// search: one keystroke in the header's search field. The typed text runs
// through the whole pipeline (saving the search term with the user state as
// the program does) and the three lists are printed; --open then chooses one
// of the results as a tap on its row would.
#include "app/cli/Command.h"
#include "app/cli/Json.h"
#include "core/library/Library.h"
#include "core/search/TopicSearch.h"

#include <algorithm>
#include <ostream>

namespace fb::cli {
namespace {

// The topic id to open is empty unless --open was given. text holds the single typed search
// string.
struct SearchCall {
    std::optional<std::string> openTopicId;
    std::string text;
};

// "--" ends option parsing, so everything after it is positional even when it starts with "--".
// For example, "search -- --open" searches for "--open". Only a "--" prefix marks an option, so
// "-x" counts as text.
SearchCall parseSearch(const std::vector<std::string>& args)
{
    SearchCall call;
    std::vector<std::string> positional;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--open") {
            if (i + 1 >= args.size())
                throw UsageError{"--open needs a topic id"};
            call.openTopicId = args[++i];
        } else if (args[i] == "--") {
            positional.insert(positional.end(), args.begin() + std::ptrdiff_t(i) + 1, args.end());
            break;
        } else if (args[i].rfind("--", 0) == 0) {
            throw UsageError{"unknown option " + args[i]};
        } else {
            positional.push_back(args[i]);
        }
    }
    // Exactly one positional argument is required, so text with spaces must be quoted into one
    // argument.
    if (positional.size() != 1)
        throw UsageError{"search needs the typed text as one argument (quote it when it holds spaces)"};
    call.text = positional.front();
    return call;
}

// Pairs each result id with its title, keeping the order of the results.
Json topicsJson(const Library& library, const std::vector<std::string>& topicIds)
{
    Json list = Json::array();
    for (const auto& id : topicIds)
        list.push(Json::object().set("topicId", id).set("title", library.topicTitleForTopic(id)));
    return list;
}

Json hitsJson(const std::vector<SearchHit>& hits)
{
    Json list = Json::array();
    for (const auto& hit : hits)
        list.push(Json::object().set("searchTerm", hit.searchTerm).set("topicId", hit.topicId).set("counter", hit.counter));
    return list;
}

// Prints the four parts of the search state as tab-separated, indented lines, in the same order as
// the JSON report.
void printText(std::ostream& out, const Library& library, const TopicSearch& search)
{
    out << "term: " << search.currentTerm << "\nresults:\n";
    for (const auto& id : search.topicIds)
        out << "  " << id << "\t" << library.topicTitleForTopic(id) << "\n";
    out << "keywords:\n";
    for (const auto& keyword : search.keywords)
        out << "  " << keyword << "\n";
    out << "hits:\n";
    for (const auto& hit : search.searchHits)
        out << "  " << hit.searchTerm << "\t" << hit.topicId << "\t" << hit.counter << "\n";
}

int runSearch(CliContext& ctx, const std::vector<std::string>& args)
{
    const SearchCall call = parseSearch(args);
    Library library(ctx.env);
    reportStateFile(ctx, library);
    TopicSearch search(&library);
    // Runs the typed text through the search, which fills currentTerm, topicIds, keywords and
    // searchHits read below.
    search.handleSearchForTerm(call.text);

    std::ostream& out = *ctx.out;
    // The report is built before any result is chosen, so its lists show the state right after the
    // keystroke.
    Json report = Json::object()
                      .set("term", search.currentTerm)
                      .set("results", topicsJson(library, search.topicIds))
                      .set("keywords", Json(Json::Array(search.keywords.begin(), search.keywords.end())))
                      .set("hits", hitsJson(search.searchHits));
    // In text mode the lists are printed before --open is checked, so a failing --open still
    // leaves them on standard output.
    if (!ctx.json)
        printText(out, library, search);
    if (!call.openTopicId) {
        if (ctx.json)
            out << report << "\n";
        return 0;
    }

    const std::string& topicId = *call.openTopicId;
    // Only a topic id listed in the results can be opened. Otherwise the command exits with 1, and
    // in JSON mode no report is written.
    if (std::find(search.topicIds.begin(), search.topicIds.end(), topicId) == search.topicIds.end()) {
        *ctx.err << "fieldbook-cli search: topic " << topicId << " is not among the results\n";
        return 1;
    }
    // The returned optional is empty when the chosen topic cannot be shown, which the text output
    // reports as no longer existing.
    const auto opened = search.chooseResult(topicId);
    // Showing the topic saves the user state, and the counted hit with it.
    if (opened && !library.saveStates())
        return 1;
    if (ctx.json) {
        // "opened" is the opened topic id, or null when nothing was opened.
        out << report.set("opened", opened) << "\n";
    } else if (opened) {
        out << "opened: " << *opened << "\t" << library.topicTitleForTopic(*opened) << "\n";
    } else {
        out << "opened: nothing (topic " << topicId << " no longer exists)\n";
    }
    return 0;
}

CommandRegistration search({"search", "[--open TOPICID] TEXT",
                            "one keystroke of the search field: cleaned term, results, completions and remembered "
                            "hits; --open chooses a result",
                            runSearch});

} // namespace
} // namespace fb::cli
