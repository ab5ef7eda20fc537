// State-file reading: the input is librarystate.plist beside a small
// content file. The library is opened over it and used the way the program
// uses it on start-up (start position, history, favourites, tapes, search
// hits), then saved, and the saved file opened again.
#include "core/calc/Topic.h"
#include "core/library/Library.h"
#include "core/library/Tape.h"
#include "fuzz/FuzzSupport.h"

#include <cstdlib>
#include <string>

using namespace fb;

namespace {

void use(Library& library)
{
    library.isNewVersion();
    const std::string start = library.startPosition();
    library.pushHistory(start);
    library.backHistory();
    library.hasBack();
    library.popHistory();
    library.favorites->favoriteTopicIds();
    library.favorites->nextTopicForTopic("t");
    library.favorites->addTopic("1");
    library.favorites->moveTopicFromIndex(0, 5);
    for (const std::string& id : library.sortedTapeIds())
        library.stateDictForTape(id);
    // The calculator reads its fields' saved states, and the tape's records
    // show their topics again.
    {
        Topic topic("t", &library);
        topic.refreshFields();
    }
    if (Tape* tape = library.currentTape(); tape && tape->savedTopics) {
        for (std::size_t i = 0; i < tape->savedTopics->size() && i < 8; ++i)
            if (DictRef record = tape->savedTopics->dictAt(i))
                Topic(record->stringOr("topicId", "t"), &library, *record);
        tape->removeSavedTopicAtIndex(7);
    }
    library.searchHitsForPhrase("a");
    library.searchHitsForPhrase("");
    library.topicIdsFromSearchHits();
    library.incrementHitCounterForTerm("fuzz", "t");
    library.stateDictForTopic("t");
    library.currentTape(library.newTape());
    if (const auto ids = library.sortedTapeIds(); !ids.empty())
        library.deleteTape(ids.front());
    library.pushClipboard(PlistDict::make());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static fuzz::World world;
    world.plist.clearFiles();
    world.plist.putBytes(fuzz::World::kStatePath, std::string(fuzz::asText(data, size)));
    {
        const auto library = world.open();
        use(*library);
        library->saveStates();
    }
    // What was saved reads back whole.
    if (!world.plist.bytes(fuzz::World::kStatePath))
        std::abort();
    const auto again = world.open();
    use(*again);
    again->saveStates();
    return 0;
}
