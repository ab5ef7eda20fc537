// tape: the calculator tapes of the user state. Lists, creates, chooses,
// deletes and renames tapes; sends a topic's results to the current tape,
// removes a record from it and prints the markup report of its records.
#include "app/cli/Command.h"
#include "app/cli/Json.h"
#include "app/cli/TopicArguments.h"
#include "core/calc/Topic.h"
#include "core/library/Library.h"
#include "core/tape/SavedTopic.h"
#include "core/tape/TapeReport.h"
#include "core/value/NumberText.h"

#include <charconv>
#include <ctime>
#include <map>
#include <ostream>

namespace fb::cli {
namespace {

// Seconds from 1 January 1970 to 1 January 2001, both UTC.
constexpr double kReferenceEpoch = 978307200;

// Plist dates count seconds from the 2001 reference date, so the epoch offset turns them into Unix
// time before UTC formatting. For example, 0 seconds becomes "2001-01-01T00:00:00Z". A missing
// date, or a time gmtime_r cannot convert, gives an empty string.
std::string isoTime(const std::optional<PlistDate>& date)
{
    if (!date)
        return "";
    // Converting to time_t drops any fractional seconds.
    const std::time_t seconds = std::time_t(date->seconds + kReferenceEpoch);
    std::tm parts{};
    if (!gmtime_r(&seconds, &parts))
        return "";
    // The formatted stamp is 20 characters plus the terminator, well within 32.
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &parts);
    return text;
}

// args[0] is the action word, so an action with count arguments needs count + 1 entries. For
// example, rename expects {"rename", id, title}, which has 3 entries.
void expectWords(const std::vector<std::string>& args, std::size_t count, const std::string& usage)
{
    if (args.size() != count + 1)
        throw UsageError{"tape " + usage};
}

// Accepts only plain decimal digits. Signs, spaces, trailing characters and the empty string are
// usage errors, and a value too large for size_t fails with ec set.
std::size_t parseIndex(const std::string& text)
{
    std::size_t index = 0;
    const auto end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, index);
    if (text.empty() || ec != std::errc() || ptr != end)
        throw UsageError{"INDEX is a record position from 0 (the newest)"};
    return index;
}

// A missing current tape is treated as a usage error, so every action that calls this stops there.
Tape& currentTape(Library& library)
{
    Tape* tape = library.currentTape();
    if (!tape)
        throw UsageError{"the user state has no current tape"};
    return *tape;
}

// The stored tape with that id, or nothing after saying there is none.
DictRef storedTape(CliContext& ctx, Library& library, const std::string& tapeId)
{
    // Lookup fails both when there are no saved tapes at all and when the id is absent. Callers
    // turn a null result into exit status 1.
    DictRef dict = library.savedTapes ? library.savedTapes->getDict(tapeId) : nullptr;
    if (!dict)
        *ctx.err << "fieldbook-cli tape: no tape '" << tapeId << "'\n";
    return dict;
}

// lastChanged is written as raw seconds since the reference date, not as an ISO time, and is null
// when unset.
Json tapeJson(const Tape& tape, bool current)
{
    return Json::object()
        .set("tapeId", tape.tapeId)
        .set("title", tape.title)
        .set("savedTopicCount", tape.savedTopicCount())
        .set("lastChanged", tape.lastChanged ? Json(tape.lastChanged->seconds) : Json())
        .set("current", current);
}

// Listing still requires a current tape. Tapes come in sortedTapeIds order, and in text mode "* "
// marks the current one.
int listTapes(CliContext& ctx, Library& library, const std::vector<std::string>& args)
{
    expectWords(args, 0, "list takes no arguments");
    const std::string currentId = currentTape(library).tapeId.value_or("");
    Json list = Json::array();
    for (const std::string& tapeId : library.sortedTapeIds()) {
        const Tape tape(&library, library.savedTapes->getDict(tapeId));
        const bool current = tapeId == currentId;
        if (ctx.json)
            list.push(tapeJson(tape, current));
        else
            *ctx.out << (current ? "* " : "  ") << tapeId << "\t" << tape.title.value_or("") << "\t"
                     << countText(tape.savedTopicCount(), "item", "items") << "\t" << isoTime(tape.lastChanged) << "\n";
    }
    if (ctx.json)
        *ctx.out << list << "\n";
    return 0;
}

int newTape(CliContext& ctx, Library& library, const std::vector<std::string>& args)
{
    expectWords(args, 0, "new takes no arguments");
    // Whether the creation was stored is read afterwards from ctx.stateNotSaved, which decides the
    // exit status.
    const std::string tapeId = library.newTape();
    if (ctx.stateNotSaved)
        return 1;
    if (ctx.json)
        *ctx.out << Json::object().set("tapeId", tapeId) << "\n";
    else
        *ctx.out << tapeId << "\n";
    return 0;
}

int selectTape(CliContext& ctx, Library& library, const std::vector<std::string>& args)
{
    expectWords(args, 1, "select takes a TAPEID");
    // The tape must exist before it is made current and the state is saved.
    if (!storedTape(ctx, library, args[1]))
        return 1;
    library.currentTape(args[1]);
    if (!library.saveStates())
        return 1;
    if (ctx.json)
        *ctx.out << tapeJson(currentTape(library), true) << "\n";
    else
        *ctx.out << "current tape " << args[1] << "\n";
    return 0;
}

int deleteTape(CliContext& ctx, Library& library, const std::vector<std::string>& args)
{
    expectWords(args, 1, "delete takes a TAPEID");
    if (!storedTape(ctx, library, args[1]))
        return 1;
    // At least one tape must remain, so deleting the last stored tape is refused.
    if (library.savedTapes->size() <= 1) {
        *ctx.err << "fieldbook-cli tape: the only tape cannot be deleted\n";
        return 1;
    }
    library.deleteTape(args[1]);
    if (!library.saveStates())
        return 1;
    // After deletion, this reports whichever tape the library now treats as current.
    const std::string currentId = currentTape(library).tapeId.value_or("");
    if (ctx.json)
        *ctx.out << Json::object().set("deleted", args[1]).set("currentTapeId", currentId) << "\n";
    else
        *ctx.out << "deleted " << args[1] << "; current tape " << currentId << "\n";
    return 0;
}

int renameTape(CliContext& ctx, Library& library, const std::vector<std::string>& args)
{
    expectWords(args, 2, "rename takes a TAPEID and a TITLE");
    DictRef dict = storedTape(ctx, library, args[1]);
    if (!dict)
        return 1;
    // The current tape is renamed through the library's own object, whose
    // next save would otherwise write the old title back.
    Tape& current = currentTape(library);
    Tape other(&library, dict);
    // Tape ids are compared as optionals, so the current tape is chosen only when its id is set
    // and equal to the argument.
    Tape& tape = current.tapeId == args[1] ? current : other;
    tape.title = args[2];
    // Saving writes the new title. A failure shows up in ctx.stateNotSaved, which is checked next.
    tape.save();
    if (ctx.stateNotSaved)
        return 1;
    if (ctx.json)
        *ctx.out << tapeJson(tape, &tape == &current) << "\n";
    else
        *ctx.out << args[1] << "\t" << args[2] << "\n";
    return 0;
}

int addTopic(CliContext& ctx, Library& library, const std::vector<std::string>& args)
{
    // Everything after the action word is parsed like the topic command's arguments, and exactly
    // one LINK word must remain.
    const TopicArguments parsed = parseTopicArguments({args.begin() + 1, args.end()});
    if (parsed.words.size() != 1)
        throw UsageError{"add takes one LINK"};
    const std::unique_ptr<Topic> topic = buildTopic(library, parsed.words.front(), parsed);
    if (topic->topicId == "???") {
        *ctx.err << "fieldbook-cli tape: no topic '" << parsed.words.front() << "'\n";
        return 1;
    }
    Tape& tape = currentTape(library);
    // added is false when none of the topic's fields go to the tape. That still exits with 0 and
    // only prints a note.
    const bool added = addSavedTopic(tape, *topic);
    if (ctx.stateNotSaved)
        return 1;
    if (ctx.json)
        *ctx.out << Json::object()
                        .set("added", added)
                        .set("topicId", topic->topicId)
                        .set("tapeId", tape.tapeId)
                        .set("savedTopicCount", tape.savedTopicCount())
                 << "\n";
    else if (added)
        *ctx.out << "added " << topic->topicId << " to tape " << tape.tapeId.value_or("") << " ("
                 << countText(tape.savedTopicCount(), "item", "items") << ")\n";
    else
        *ctx.out << "nothing added: no field of " << topic->topicId << " goes to the tape\n";
    return 0;
}

int removeRecord(CliContext& ctx, Library& library, const std::vector<std::string>& args)
{
    expectWords(args, 1, "remove takes an INDEX");
    const std::size_t index = parseIndex(args[1]);
    Tape& tape = currentTape(library);
    // Index 0 is the newest record, so valid indices run from 0 to savedTopicCount() - 1.
    if (index >= tape.savedTopicCount()) {
        *ctx.err << "fieldbook-cli tape: no record " << index << " on a tape of " << tape.savedTopicCount()
                 << "\n";
        return 1;
    }
    tape.removeSavedTopicAtIndex(index);
    if (ctx.stateNotSaved)
        return 1;
    if (ctx.json)
        *ctx.out << Json::object().set("removed", index).set("savedTopicCount", tape.savedTopicCount()) << "\n";
    else
        *ctx.out << "removed " << index << " (" << countText(tape.savedTopicCount(), "item", "items") << " left)\n";
    return 0;
}

// Without an index, every record in tape order, each followed by the gap
// the tape's PDF puts between records.
int reportRecords(CliContext& ctx, Library& library, const std::vector<std::string>& args)
{
    if (args.size() > 2)
        throw UsageError{"tape report takes at most an INDEX"};
    const Tape& tape = currentTape(library);
    // Records are reported for the half-open range [first, last). For example, with 3 records,
    // "report" covers 0–2 and "report 1" covers only record 1.
    std::size_t first = 0, last = tape.savedTopicCount();
    if (args.size() == 2) {
        first = parseIndex(args[1]);
        if (first >= last) {
            *ctx.err << "fieldbook-cli tape: no record " << first << " on a tape of " << last << "\n";
            return 1;
        }
        last = first + 1;
    }
    const TapeReport report(&library);
    Json records = Json::array();
    for (std::size_t i = first; i < last; ++i) {
        std::string markup;
        report.generateRichTextWithString(markup, *tape.savedTopics, i);
        if (ctx.json)
            records.push(Json::object()
                             .set("index", i)
                             .set("topicId", tape.savedTopics->dictAt(i)->getString("topicId"))
                             .set("markup", markup));
        else
            *ctx.out << markup << (args.size() == 2 ? "" : "<p2>\n");
    }
    if (ctx.json)
        *ctx.out << records << "\n";
    return 0;
}

using Action = int (*)(CliContext&, Library&, const std::vector<std::string>&);

// The action name is checked before the library is loaded, so an unknown action fails early. Each
// action receives the full args with its own name at index 0.
int runTape(CliContext& ctx, const std::vector<std::string>& args)
{
    static const std::map<std::string, Action> actions = {
        {"list", listTapes},     {"new", newTape},       {"select", selectTape},   {"delete", deleteTape},
        {"rename", renameTape},  {"add", addTopic},      {"remove", removeRecord}, {"report", reportRecords},
    };
    if (args.empty())
        throw UsageError{"tape needs an action"};
    const auto action = actions.find(args.front());
    if (action == actions.end())
        throw UsageError{"unknown tape action '" + args.front() + "'"};
    Library library(ctx.env);
    reportStateFile(ctx, library);
    return action->second(ctx, library, args);
}

CommandRegistration tapeCommand({"tape",
                                 "list | new | select TAPEID | delete TAPEID | rename TAPEID TITLE | "
                                 "add LINK [--set FIELD=TEXT]... [--passes N] | remove INDEX | report [INDEX]",
                                 "the calculator tapes: list, create, choose, delete and rename them; send a topic's "
                                 "results to the current tape, remove a record (0 is the newest), print the "
                                 "markup report of one record or of all",
                                 runTape});

} // namespace
} // namespace fb::cli
