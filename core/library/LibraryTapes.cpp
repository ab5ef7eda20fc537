// The list of calculator tapes kept in the user state.
#include "core/library/Library.h"

#include <algorithm>
#include <set>

namespace fb {
namespace {

std::string newTapeTitle(const DictRef& savedTapes)
{
    // The first tape is the calculator tape; the ones after it get names a
    // person can tell apart in the list of tapes: "Tape 2", "Tape 3", and so
    // on, skipping a name some tape has.
    if (!savedTapes || savedTapes->size() == 0)
        return "Calculator Tape";
    std::set<std::string> titles;
    for (const auto& [key, value] : *savedTapes)
        if (DictRef tape = value.dict())
            titles.insert(tape->stringOr("title", ""));
    for (int n = 2;; ++n)
        if (std::string title = "Tape " + std::to_string(n); !titles.count(title))
            return title;
}

} // namespace

DictRef Library::newTapeDict() const
{
    // Ids are creation seconds; two tapes made within one second (or after
    // the clock was set back) must not share one, or the newer would replace
    // the older with everything saved on it.
    const double now = clock().now();
    double stamp = now;
    while (savedTapes && savedTapes->contains(tapeIdForTime(stamp)))
        stamp += 1;
    auto tape = PlistDict::make();
    tape->set("tapeId", tapeIdForTime(stamp));
    tape->set("title", newTapeTitle(savedTapes));
    tape->set("lastChanged", PlistDate{now});
    tape->set("savedTopics", PlistArray::make());
    return tape;
}

void Library::setCurrentTape(std::unique_ptr<Tape> tape)
{
    currentTape_ = std::move(tape);
}

void Library::currentTape(const std::string& tapeId)
{
    if (DictRef tape = savedTapes->getDict(tapeId))
        currentTape_ = std::make_unique<Tape>(this, tape);
}

DictRef Library::stateDictForTape(const std::string& tapeId)
{
    DictRef tape = savedTapes->getDict(tapeId);
    if (!tape) {
        tape = PlistDict::make();
        savedTapes->set(tapeId, tape);
    }
    return tape;
}

std::string Library::newTape()
{
    DictRef tape = newTapeDict();
    std::string tapeId = *tape->getString("tapeId");
    savedTapes->set(tapeId, tape);
    saveStates();
    return tapeId;
}

void Library::deleteTape(const std::string& tapeId)
{
    if (savedTapes->size() <= 1)
        return;
    savedTapes->remove(tapeId);
    if (currentTape_ && currentTape_->tapeId == tapeId) {
        auto remaining = sortedTapeIds();
        if (!remaining.empty())
            currentTape(remaining.front());
    }
}

std::vector<std::string> Library::sortedTapeIds() const
{
    std::vector<std::pair<std::string, std::string>> titled; // (title, id)
    for (const auto& [key, value] : *savedTapes) {
        DictRef tape = value.dict();
        auto id = tape ? tape->getString("tapeId") : std::nullopt;
        if (id)
            titled.emplace_back(tape->stringOr("title", ""), *id);
    }
    std::stable_sort(titled.begin(), titled.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<std::string> ids;
    for (auto& entry : titled)
        ids.push_back(std::move(entry.second));
    return ids;
}

} // namespace fb
