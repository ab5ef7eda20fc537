/*
 * Tests how the Library loads and saves its state file in the documents folder through
 * StateFixture. Loading fills every member with a default or the stored value and writes nothing,
 * and saveStates writes the whole tree through a temporary file. A file that cannot be taken as it
 * stands loads as defaults and is moved aside under an "unreadable-" name before the first save
 * replaces it, unless the move fails; failed saves keep the state in memory, log an error and
 * raise a notice once per run of failures. Opening also removes leftover temporaries of earlier
 * writes, but only regular files the user owns that no write holds locked.
 */
#include "tests/state/StateFixture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace fb {
namespace {

using test::StateFixture;
using test::strings;

// Lists one folder level, sorted, so tests can compare its whole contents.
std::vector<std::string> folderEntries(const std::string& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

TEST(StateFile, FirstRunTakesEveryDefault)
{
    StateFixture f;
    auto library = f.open();

    // No topic has state yet.
    EXPECT_TRUE(library->topicStates->empty());
    // The members are the very objects the saved tree holds, so changing one changes what the next
    // save writes.
    EXPECT_EQ(library->libraryState->getDict("topics"), library->topicStates);
    EXPECT_EQ(library->libraryState->getDict("global"), library->globalStates);
    EXPECT_EQ(library->libraryState->getArray("history"), library->history);
    EXPECT_EQ(library->libraryState->getArray("clipboard"), library->clipboard);
    EXPECT_EQ(library->libraryState->getArray("favorites"), library->favorites->topics);
    EXPECT_EQ(library->historyIndex, 0u);
    EXPECT_TRUE(library->searchHits.empty());
    EXPECT_FALSE(library->searchTerm);
    EXPECT_FALSE(library->version);
    EXPECT_EQ(library->angleCalibrationOffset, 0.0f);
    EXPECT_EQ(library->useCounter, 0);
    EXPECT_EQ(library->favoritesList, 0);
    EXPECT_EQ(library->unitsPref, "us");
    EXPECT_EQ(library->moneyPref, "1");
    EXPECT_EQ(library->mapType, 2u);
    EXPECT_EQ(library->lastRegion, MapRegion{});
    EXPECT_TRUE(library->showMapInstructions);
    EXPECT_TRUE(library->showAngleInstructions);

    // The stored measurement starts as the length 0 with one decimal.
    PlistDict lastMap;
    lastMap.set("dataType", "mapLength");
    lastMap.set("value", "0.0");
    EXPECT_EQ(*library->lastMapDict, lastMap);

    // One new tape, current, stored under its id.
    ASSERT_TRUE(library->currentTape());
    EXPECT_EQ(library->currentTape()->tapeId, "100");
    EXPECT_EQ(library->savedTapes->keys(), std::vector<std::string>{"100"});
    EXPECT_EQ(library->libraryState->getDict("tapes"), library->savedTapes);

    // Loading writes nothing.
    EXPECT_FALSE(std::filesystem::exists(f.statePath()));
}

TEST(StateFile, SavedValuesReadBackAndAreWrittenAsTheFileHoldsThem)
{
    StateFixture f;
    {
        // The library is scoped so it is destroyed before the file is read; saveStates writes the
        // values set here.
        auto library = f.open();
        library->searchTerm = "torque";
        library->version = "41";
        library->angleCalibrationOffset = 1.5f;
        library->useCounter = 7;
        library->favoritesList = 2;
        library->unitsPref = "metric";
        library->moneyPref = "3";
        library->mapType = 1;
        library->lastRegion = MapRegion{{45.5, -122.25}, {0.5, 0.75}};
        library->showMapInstructions = false;
        library->historyIndex = 3;
        library->searchHits.emplace("torque::2", SearchHit{"torque", "2", 3});
        library->saveStates();
    }

    DictRef file = f.readState();
    ASSERT_TRUE(file);
    // Floats are stored as strings with six decimals, flags as "YES" or "NO" and counts as
    // strings.
    EXPECT_EQ(file->getString("angleCalibration"), "1.500000");
    EXPECT_EQ(file->getString("useCounter"), "7");
    EXPECT_EQ(file->getString("historyIndex"), "3");
    EXPECT_EQ(file->getString("showMapInstructions"), "NO");
    EXPECT_EQ(file->getString("showAngleInstructions"), "YES");
    EXPECT_EQ(file->getString("currentTapeId"), "100");
    EXPECT_EQ(file->get("mapType"), PlistValue(1)); // a number, not a string
    // The region is stored as a dictionary; the span's second value is its "lonSpan".
    EXPECT_EQ(file->getDict("lastRegion")->getString("lonSpan"), "0.750000");

    // A new Library reads every value back from the file.
    auto library = f.open();
    EXPECT_EQ(library->searchTerm, "torque");
    EXPECT_EQ(library->version, "41");
    EXPECT_EQ(library->angleCalibrationOffset, 1.5f);
    EXPECT_EQ(library->useCounter, 7);
    EXPECT_EQ(library->favoritesList, 2);
    EXPECT_EQ(library->unitsPref, "metric");
    EXPECT_EQ(library->moneyPref, "3");
    EXPECT_EQ(library->mapType, 1u);
    EXPECT_EQ(library->lastRegion, (MapRegion{{45.5, -122.25}, {0.5, 0.75}}));
    EXPECT_FALSE(library->showMapInstructions);
    EXPECT_EQ(library->historyIndex, 3u);
    EXPECT_EQ(library->searchHits.at("torque::2").counter, 3);
    EXPECT_EQ(library->currentTape()->tapeId, "100");
}

TEST(StateFile, StoredValuesAreReadLikeThePlatformReadsThem)
{
    StateFixture f;
    auto state = PlistDict::make();
    // Numbers are taken from their leading digits: "3.9" gives 3, "many" gives 0, and a leading
    // space is skipped.
    state->set("useCounter", "3.9");
    state->set("favoritesList", "many");
    state->set("angleCalibration", " -2.25");
    state->set("showMapInstructions", "no"); // only "NO" turns a flag off
    state->set("showAngleInstructions", "NO");
    // "-1" wraps to the largest size_t rather than being refused.
    state->set("historyIndex", "-1");
    state->set("history", strings({"0:1:c1:1", "0:1:c1:2"}));
    f.writeState(state);

    auto library = f.open();
    EXPECT_EQ(library->useCounter, 3);
    EXPECT_EQ(library->favoritesList, 0);
    EXPECT_EQ(library->angleCalibrationOffset, -2.25f);
    EXPECT_TRUE(library->showMapInstructions);
    EXPECT_FALSE(library->showAngleInstructions);
    EXPECT_EQ(library->historyIndex, std::size_t(-1));
}

TEST(StateFile, TextZoomOutsideItsRangeReadsAsTheDesktopSize)
{
    // Values from 0.5 to 2 are kept; 0.4, 7, "nan", "-1" and "big" all read as 1.0. Each case then
    // saves 1.2 and reads it back, so a bad stored value does not stick.
    const std::pair<const char*, double> cases[] = {
        {"1.3", 1.3}, {"0.5", 0.5}, {"2", 2.0}, {"0.4", 1.0}, {"7", 1.0}, {"nan", 1.0}, {"-1", 1.0}, {"big", 1.0}};
    for (const auto& [stored, expected] : cases) {
        StateFixture f;
        auto state = PlistDict::make();
        state->set("textZoom", stored);
        f.writeState(state);
        auto library = f.open();
        EXPECT_EQ(library->textZoom, expected) << stored;
        library->textZoom = 1.2;
        library->saveStates();
        EXPECT_EQ(f.open()->textZoom, 1.2) << stored;
    }
}

TEST(StateFile, HistoryIndexDefaultsToTheNewestEntry)
{
    StateFixture f;
    // Without a stored historyIndex the index points at the last of the three entries.
    auto state = PlistDict::make();
    state->set("history", strings({"0:1:c1:1", "0:1:c1:2", "0:1:c2:3"}));
    f.writeState(state);
    EXPECT_EQ(f.open()->historyIndex, 2u);
}

TEST(StateFile, FavoritesOfRemovedTopicsAreDropped)
{
    StateFixture f;
    auto state = PlistDict::make();
    state->set("favorites", strings({"3", "gone", "1"}));
    f.writeState(state);
    auto library = f.open();
    // "gone" is dropped with the order kept, and the filtered array is the one the saved tree
    // holds.
    EXPECT_EQ(library->favorites->topics->strings(), (std::vector<std::string>{"3", "1"}));
    EXPECT_EQ(library->libraryState->getArray("favorites"), library->favorites->topics);
}

// A minimal tape record with an id, a title and no saved topics.
DictRef tapeDict(const char* id, const char* title)
{
    auto tape = PlistDict::make();
    tape->set("tapeId", id);
    tape->set("title", title);
    tape->set("savedTopics", PlistArray::make());
    return tape;
}

TEST(StateFile, CurrentTapeIsTheStoredOneOrTheFirst)
{
    struct Case {
        const char* currentTapeId; // nullptr: absent
        const char* expected;
    };
    // A stored id naming a tape selects it; an unknown id "99", or none, selects tape "10",
    // although "20" was inserted first.
    const Case cases[] = {{"20", "20"}, {"99", "10"}, {nullptr, "10"}};
    for (const auto& c : cases) {
        StateFixture f;
        auto tapes = PlistDict::make();
        tapes->set("20", tapeDict("20", "B"));
        tapes->set("10", tapeDict("10", "A"));
        auto state = PlistDict::make();
        state->set("tapes", tapes);
        if (c.currentTapeId)
            state->set("currentTapeId", c.currentTapeId);
        f.writeState(state);
        auto library = f.open();
        EXPECT_EQ(library->currentTape()->tapeId, c.expected) << (c.currentTapeId ? c.currentTapeId : "absent");
        // Neither case adds or removes a tape.
        EXPECT_EQ(library->savedTapes->size(), 2u);
    }
}

TEST(StateFile, AnEmptyTapeListGetsANewTape)
{
    StateFixture f;
    auto state = PlistDict::make();
    state->set("tapes", PlistDict::make());
    f.writeState(state);
    auto library = f.open();
    // An empty tapes dictionary counts as none, so a new tape "100" with the default title is
    // made.
    EXPECT_EQ(library->savedTapes->keys(), std::vector<std::string>{"100"});
    EXPECT_EQ(library->currentTape()->title, "Calculator Tape");
}

TEST(StateFile, TheOldSingleTapeBecomesTheFirstTape)
{
    StateFixture f;
    // The old layout held a single array under "tape" instead of a dictionary of tapes.
    auto record = PlistDict::make();
    record->set("topicId", "2");
    auto old = PlistArray::make();
    old->append(record);
    auto state = PlistDict::make();
    state->set("tape", old);
    f.writeState(state);

    auto library = f.open();
    // The old key is removed from the tree once taken over.
    EXPECT_FALSE(library->libraryState->contains("tape"));
    Tape* tape = library->currentTape();
    ASSERT_EQ(tape->savedTopicCount(), 1u);
    EXPECT_EQ(tape->savedTopics->dictAt(0)->getString("topicId"), "2");
    // The old array becomes tape "100"'s savedTopics itself, stored under "tapes".
    EXPECT_EQ(library->savedTapes->getDict("100")->getArray("savedTopics"), tape->savedTopics);
}

TEST(StateFile, ClipboardKeepsTheFiftyNewestNewestFirst)
{
    StateFixture f;
    auto library = f.open();
    // 52 pushes into a clipboard of fifty: the two oldest, 0 and 1, fall off the end and the
    // newest, 51, is first.
    for (int i = 0; i < 52; ++i) {
        auto entry = PlistDict::make();
        entry->set("value", std::to_string(i));
        library->pushClipboard(entry);
    }
    ASSERT_EQ(library->clipboard->size(), 50u);
    EXPECT_EQ(library->clipboard->dictAt(0)->getString("value"), "51");
    EXPECT_EQ(library->clipboard->dictAt(49)->getString("value"), "2");
    // Pushing alone does not write the file.
    EXPECT_FALSE(std::filesystem::exists(f.statePath()));
}

TEST(StateFile, TopicStatesAreCreatedInTheTree)
{
    StateFixture f;
    auto library = f.open();
    // The first call creates an empty dictionary under topics and "2"; later calls return that
    // same object, so edits to it land in the tree.
    DictRef state = library->stateDictForTopic("2");
    state->set("useCounter", "1");
    EXPECT_EQ(library->stateDictForTopic("2"), state);
    EXPECT_EQ(library->libraryState->getDict("topics")->getDict("2"), state);
}

// Every form of state file that cannot be taken as it stands: it loads with
// the defaults, and its bytes are moved aside before the first save.
TEST(StateFile, BrokenFilesLoadWithDefaultsAndAreKeptAside)
{
    // A valid state serialized with LibplistIO, cut in half below for the truncated case.
    const std::string valid = LibplistIO::toXml([] {
        auto state = PlistDict::make();
        state->set("useCounter", "5");
        state->set("history", strings({"0:1:c1:2"}));
        return state;
    }());
    struct Case {
        const char* name;
        std::string bytes;
    };
    // Each case either cannot be parsed as a property list dictionary or holds a known key with a
    // value of the wrong type, which makes the whole file count as unreadable and be set aside
    // like the others.
    const Case cases[] = {
        {"empty", ""},
        {"truncated", valid.substr(0, valid.size() / 2)},
        {"binary", std::string("bplist00\xd1\x01\x02\x53\x61\x62\x63", 15)},
        {"random bytes", std::string("\x00\xff\x13\x37garbage", 11)},
        {"wrong root type", "<?xml version=\"1.0\"?><plist version=\"1.0\"><array><string>x</string></array></plist>"},
        {"topics is a string", "<plist version=\"1.0\"><dict><key>topics</key><string>x</string></dict></plist>"},
        {"history is a dictionary", "<plist version=\"1.0\"><dict><key>history</key><dict/></dict></plist>"},
        {"a tape is a string", "<plist version=\"1.0\"><dict><key>tapes</key><dict><key>1</key><string>x</string>"
                               "</dict></dict></plist>"},
        {"useCounter is a list", "<plist version=\"1.0\"><dict><key>useCounter</key><array/></dict></plist>"},
        {"a favourite is a number", "<plist version=\"1.0\"><dict><key>favorites</key><array><integer>1</integer>"
                                    "</array></dict></plist>"},
        {"a flag is a boolean", "<plist version=\"1.0\"><dict><key>showMapInstructions</key><false/></dict></plist>"},
        {"lastRegion holds a list", "<plist version=\"1.0\"><dict><key>lastRegion</key><dict><key>lat</key><array/>"
                                    "</dict></dict></plist>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        StateFixture f;
        f.documents.write("librarystate.plist", c.bytes);
        auto library = f.open();
        // Every case yields the first-run defaults.
        EXPECT_EQ(library->useCounter, 0);
        EXPECT_TRUE(library->history->empty());
        EXPECT_TRUE(library->topicStates);
        EXPECT_TRUE(library->showMapInstructions);
        ASSERT_TRUE(library->currentTape());
        // Loading leaves the file alone.
        EXPECT_EQ(f.documents.read("librarystate.plist"), c.bytes);

        std::vector<Library::StateFileNotice> notices;
        library->stateFileNotices = [&](const Library::StateFileNotice& n) { notices.push_back(n); };
        f.clock.seconds = 818865000; // 13 December 2026 14:30:00 UTC
        // The first save renames the file as found to an "unreadable-" name built from
        // f.clock.seconds, then writes a fresh, readable state file.
        EXPECT_TRUE(library->saveStates());
        const std::string aside = "librarystate.plist.unreadable-20261213-143000";
        EXPECT_EQ(folderEntries(f.documents.path()), (std::vector<std::string>{"librarystate.plist", aside}));
        EXPECT_EQ(f.documents.read(aside), c.bytes);
        EXPECT_TRUE(f.readState());

        // Only the file as it was found is set aside, once, and the user
        // hears once where it went.
        f.clock.seconds += 60;
        // The file now on disk is the one this Library wrote, so a second save a minute later
        // moves nothing and raises no second notice.
        library->saveStates();
        EXPECT_EQ(folderEntries(f.documents.path()).size(), 2u);
        ASSERT_EQ(notices.size(), 1u);
        EXPECT_EQ(notices[0].kind, Library::StateFileNotice::KeptAside);
        // The notice carries the full path of the set-aside copy.
        EXPECT_EQ(notices[0].path, f.documents.file(aside));
    }
}

TEST(StateFile, ASoundFileIsNeverSetAside)
{
    StateFixture f;
    // Each open reads the file the previous save wrote, which is sound, so nothing is set aside.
    f.open()->saveStates();
    f.open()->saveStates();
    EXPECT_EQ(folderEntries(f.documents.path()), std::vector<std::string>{"librarystate.plist"});
}

TEST(StateFile, EarlierSetAsideFilesAreNotReplaced)
{
    StateFixture f;
    // This name is what the fixture's unchanged clock gives, so the new copy takes "-2" instead of
    // replacing "first".
    const std::string aside = "librarystate.plist.unreadable-20010101-000140";
    f.documents.write(aside, "first");
    f.documents.write("librarystate.plist", "second");
    f.open()->saveStates();
    EXPECT_EQ(f.documents.read(aside), "first");
    EXPECT_EQ(f.documents.read(aside + "-2"), "second");
}

// Moves nothing aside, as on a folder where renaming is refused.
class NoMoveIO final : public PropertyListIO {
public:
    LibplistIO io;
    std::optional<PlistValue> read(const std::string& path) override { return io.read(path); }
    bool write(const std::string& path, const PlistValue& root) override { return io.write(path, root); }
    bool exists(const std::string& path) override { return io.exists(path); }
    bool moveAside(const std::string&, const std::string&) override { return false; }
};

TEST(StateFile, AFileThatCannotBeSetAsideIsNotOverwritten)
{
    StateFixture f;
    NoMoveIO io;
    // Installed before opening so the Library uses it for all its file work.
    f.env.plist = &io;
    f.documents.write("librarystate.plist", "not a property list");
    auto library = f.open();
    testing::internal::CaptureStderr();
    library->saveStates();
    // Without a move the save gives up, logs this line and leaves the unreadable file's bytes in
    // place.
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Error Saving States\n");
    EXPECT_EQ(f.documents.read("librarystate.plist"), "not a property list");
}

// The documents folder cannot be written (its path runs through a file, so
// not even root can make it): every save says so, the user is told once per
// run of failures, and the state stays in memory for the next try.
TEST(StateFile, FailedSavesAreToldOnceAndRetriedUntilOneSucceeds)
{
    StateFixture f;
    f.documents.write("blocked", "a file where a folder should be");
    // A regular file stands where a folder of the path must be, so the folder cannot be created.
    f.env.documentsDir = f.documents.file("blocked") + "/documents";
    auto library = f.open();
    std::vector<Library::StateFileNotice> notices;
    library->stateFileNotices = [&](const Library::StateFileNotice& n) { notices.push_back(n); };

    // Each change saves at once; this save fails, marks saving as failing and raises the first
    // notice.
    library->favorites->addTopic("2");
    EXPECT_TRUE(library->stateSaveFailing());
    // A further failure in the same run raises no second notice.
    EXPECT_FALSE(library->saveStates());
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0].kind, Library::StateFileNotice::SaveFailed);
    EXPECT_EQ(notices[0].path, f.env.documentsDir + "/librarystate.plist");

    // The folder comes back: the next change writes everything kept so far.
    std::remove(f.documents.file("blocked").c_str());
    std::filesystem::create_directories(f.env.documentsDir);
    // This change's save succeeds, writing "2", kept only in memory until now, along with "3", and
    // clears the failing mark without a notice.
    library->favorites->addTopic("3");
    EXPECT_FALSE(library->stateSaveFailing());
    auto root = LibplistIO().read(f.env.documentsDir + "/librarystate.plist");
    ASSERT_TRUE(root && root->dict());
    EXPECT_EQ(root->dict()->getArray("favorites")->strings(), (std::vector<std::string>{"2", "3"}));
    EXPECT_EQ(notices.size(), 1u);

    // Failing again after a success is told again.
    std::filesystem::remove_all(f.documents.file("blocked"));
    f.documents.write("blocked", "a file again");
    EXPECT_FALSE(library->saveStates());
    EXPECT_EQ(notices.size(), 2u);
}

TEST(StateFile, AFailedWriteIsLoggedAndTheStateKept)
{
    StateFixture f;
    // The folder does not exist, so the save fails, logs and keeps the value in memory.
    f.env.documentsDir = f.documents.file("missing-folder");
    auto library = f.open();
    library->useCounter = 4;
    testing::internal::CaptureStderr();
    library->saveStates();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Error Saving States\n");
    EXPECT_EQ(library->useCounter, 4);
}

// A write of the state file cut short by a kill leaves its temporary file:
// the state file's name, ".tmp-" and six letters or digits, as mkstemp makes
// them. The next start removes those; everything else in the folder stays,
// and the state file is read as before.
TEST(StateFile, LeftoverTemporariesAreRemovedAtStart)
{
    StateFixture f;
    auto state = PlistDict::make();
    state->set("useCounter", "5");
    f.writeState(state);

    const std::string partial = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n<key>";
    // Each name is the state file's name, ".tmp-" and exactly six ASCII letters or digits, the
    // literal "XXXXXX" mkstemp starts from included, so all are removed.
    for (const char* name : {"librarystate.plist.tmp-a1B2c3", "librarystate.plist.tmp-XXXXXX", "librarystate.plist.tmp-000000"})
        f.documents.write(name, partial);
    // An empty temporary is removed as well.
    f.documents.write("librarystate.plist.tmp-Zz9Yy8", "");
    // A temporary made by mkstemp itself, to match the real pattern.
    std::string made = f.statePath() + ".tmp-XXXXXX";
    const int fd = ::mkstemp(made.data());
    ASSERT_GE(fd, 0);
    ::close(fd);

    // Near misses of the pattern, which must stay: other suffixes, other lengths or characters,
    // other separators, another case of the name, another prefix or base name, and earlier
    // set-aside files.
    std::vector<std::string> kept = {
        "librarystate.plist",
        "librarystate.plist.unreadable-20010101-000140",
        "librarystate.plist.unreadable-20010101-000140-2",
        "librarystate.plist.backup",         // a copy of the user's own
        "librarystate.plist.a1B2c3",         // no marker
        "librarystate.plist.tmp-a1B2c",      // five characters
        "librarystate.plist.tmp-a1B2c3d",    // seven
        "librarystate.plist.tmp-a1B-c3",     // not only letters and digits
        "librarystate.plist.tmp-a1B2\xC3\xA9", // nor ASCII
        "librarystate.plist.tmp-a1B2c3.bak",
        "librarystate.plist.tmp_a1B2c3",
        "librarystate.plist-tmp-a1B2c3",
        "Librarystate.plist.tmp-a1B2c3",
        "old-librarystate.plist.tmp-a1B2c3",
        "library.plist.tmp-a1B2c3",
    };
    for (const auto& name : kept)
        if (name != "librarystate.plist")
            f.documents.write(name, partial);
    // Only regular files go: not a folder, a link (nor what it points to) or a pipe.
    f.documents.write("librarystate.plist.tmp-dir123/inside", "x");
    f.resources.write("elsewhere", "x");
    // A symbolic link named as a temporary, pointing at a file outside the documents folder;
    // neither is removed.
    std::filesystem::create_symlink(f.resources.file("elsewhere"), f.documents.file("librarystate.plist.tmp-lnk123"));
    // A named pipe with a temporary's name.
    ASSERT_EQ(::mkfifo(f.documents.file("librarystate.plist.tmp-fifo12").c_str(), 0600), 0);
    for (const char* name : {"librarystate.plist.tmp-dir123", "librarystate.plist.tmp-lnk123", "librarystate.plist.tmp-fifo12"})
        kept.push_back(name);
    std::sort(kept.begin(), kept.end());

    auto library = f.open();
    // The state file itself is read as usual after the cleanup.
    EXPECT_EQ(library->useCounter, 5);
    EXPECT_EQ(folderEntries(f.documents.path()), kept);
    // The folder's contents and the link's target survive.
    EXPECT_EQ(f.documents.read("librarystate.plist.tmp-dir123/inside"), "x");
    EXPECT_EQ(f.resources.read("elsewhere"), "x");

    // A save leaves no temporary file of its own.
    library->useCounter = 6;
    library->saveStates();
    // The save's own temporary is gone once it finishes, so the folder is unchanged apart from the
    // state file's contents.
    EXPECT_EQ(folderEntries(f.documents.path()), kept);
    EXPECT_EQ(f.readState()->getString("useCounter"), "6");
}

// Another program may be writing the same state file: the temporary file
// its write holds locked is not a leftover.
TEST(StateFile, ATemporaryFileAWriteHoldsStays)
{
    StateFixture f;
    const std::string name = "librarystate.plist.tmp-InUse1";
    f.documents.write(name, "<?xml");
    // A read-only descriptor is enough for flock.
    const int fd = ::open(f.documents.file(name).c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    // The exclusive lock stands for another write in progress; opening the Library must skip the
    // file it guards.
    ASSERT_EQ(::flock(fd, LOCK_EX), 0);
    f.open();
    EXPECT_TRUE(std::filesystem::exists(f.documents.file(name)));
    ::close(fd);
    // With the descriptor closed the lock is released, and the next open removes the file.
    f.open();
    EXPECT_FALSE(std::filesystem::exists(f.documents.file(name)));
}

// A folder shared with other users: only the user's own files are removed.
TEST(StateFile, OtherUsersTemporaryFilesStay)
{
    // Changing a file's owner needs root, so other users skip the test.
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root can give a file to another user";
    StateFixture f;
    f.documents.write("librarystate.plist.tmp-Other1", "<?xml");
    f.documents.write("librarystate.plist.tmp-Owned1", "<?xml");
    // Gives one temporary to another user and group id; opening removes only the one still owned.
    ASSERT_EQ(::chown(f.documents.file("librarystate.plist.tmp-Other1").c_str(), 65534, 65534), 0);
    f.open();
    EXPECT_EQ(folderEntries(f.documents.path()), std::vector<std::string>{"librarystate.plist.tmp-Other1"});
}

} // namespace
} // namespace fb
