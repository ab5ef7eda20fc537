// The bundled sample library: what other parts of the program rely on it to
// hold, and that its passages are found by the search.
#include "platform/plist/LibplistIO.h"
#include "tests/support/RunCli.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>

using namespace fb;

namespace {

// The path is fixed when the tests are built, and every test here reads this library in place.
const std::string kSample = FIELDBOOK_SAMPLE_DIR;

// Returns null when the plist cannot be read or its root is not a dictionary, so callers must
// check before use.
DictRef sampleContent()
{
    LibplistIO plist;
    auto root = plist.read(kSample + "/library.plist");
    return root ? root->dict() : nullptr;
}

// Searches the sample's full-text table with the same ordering as the build test. If the database
// cannot be opened, the result is empty.
std::vector<std::string> search(const std::string& term)
{
    sqlite3* db = nullptr;
    std::vector<std::string> ids;
    if (sqlite3_open_v2((kSample + "/library_v2.db").c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* stmt = nullptr;
        sqlite3_prepare_v2(db, "SELECT id FROM text_search WHERE content MATCH ? ORDER BY length(offsets(text_search)) DESC",
                           -1, &stmt, nullptr);
        // SQLITE_TRANSIENT makes SQLite keep its own copy of the term.
        sqlite3_bind_text(stmt, 1, term.c_str(), -1, SQLITE_TRANSIENT);
        while (sqlite3_step(stmt) == SQLITE_ROW)
            ids.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)));
        sqlite3_finalize(stmt);
    }
    // Close runs even after a failed open, because SQLite can still return a handle that must be
    // freed.
    sqlite3_close(db);
    return ids;
}

// The program refers to these units by type and id, so each triple must exist with the given entry
// type.
TEST(SampleLibrary, HoldsTheUnitsTheProgramNamesById)
{
    auto root = sampleContent();
    ASSERT_TRUE(root);
    auto unitTypes = root->getDict("unitTypes");
    ASSERT_TRUE(unitTypes);
    struct Unit {
        const char* type;
        const char* units;
        const char* entry;
    };
    // Money, the lengths of the keypads and the map, the areas of the map,
    // plain numbers of the calculator's clipboard.
    for (const Unit& u : {Unit{"5", "1", "money"}, Unit{"2", "11", "feet"}, Unit{"2", "12", "inches"},
                          Unit{"2", "14", "mapLength"}, Unit{"2", "15", "mapLength"}, Unit{"1", "12", "mapArea"},
                          Unit{"1", "14", "mapArea"}, Unit{"44", "1", "numeric"}}) {
        auto family = unitTypes->getDict(u.type);
        ASSERT_TRUE(family) << u.type;
        bool found = false;
        // The dictionary keys are ignored; each unit is matched on its own unitsId and entry
        // fields.
        for (const auto& [key, value] : *family->getDict("units"))
            found = found || (value.dict()->stringOr("unitsId", "") == u.units && value.dict()->stringOr("entry", "") == u.entry);
        EXPECT_TRUE(found) << "unit type " << u.type << ", units " << u.units;
    }
    // The money type must offer at least three currencies.
    EXPECT_GE(unitTypes->getDict("5")->getDict("units")->size(), 3u) << "several currencies";
}

// Each name must be a regular file directly in the sample directory.
TEST(SampleLibrary, ShipsEveryImageTheProgramLoadsByName)
{
    for (const char* name : {"Icon-Back.png", "Icon-Calc.png", "Icon-Export.png", "Icon-Favorite-Text.png",
                             "Icon-Favorite.png", "Icon-FavoriteAdd.png", "Icon-Feedback.png", "Icon-Map.png",
                             "Icon-Nav.png", "Icon-RateIt.png", "Icon-Settings-Text.png", "Icon-StartFlag.png",
                             "Icon-Tape-Text.png", "Icon-TapeAdd.png", "Icon-Tour.png", "TourPage-blank.png",
                             "WhiteDot.png", "button_filler.png", "calculator.png", "clear_field.png", "database.png",
                             "document.png", "down_triangle.png", "expand_fullscreen.png", "iTunesArtwork.jpg",
                             "location_arrow.png", "movie.png", "page.png", "search.png", "shrink_fullscreen.png",
                             "up_triangle.png"})
        EXPECT_TRUE(std::filesystem::is_regular_file(kSample + "/" + name)) << name;
}

TEST(SampleLibrary, SearchFindsTopicsByTheWordsOfTheirPassages)
{
    struct Case {
        const char* term;
        const char* topicId;
    };
    for (const Case& c : {Case{"hardwood", "10"}, Case{"stringer", "21"}, Case{"amortization", "60"},
                          Case{"curing", "51"}, Case{"pilot holes", "70"}, Case{"stagger joints", "12"},
                          Case{"dressed", "13"}, Case{"frost", "51"}, Case{"mortar joint", "30"},
                          Case{"block courses", "31"}, Case{"bedding sand", "32"}, Case{"zoning", "74"}}) {
        // The expected topic has to be among the results but need not come first.
        auto ids = search(c.term);
        EXPECT_NE(std::find(ids.begin(), ids.end(), c.topicId), ids.end()) << c.term;
    }
    // A word found in no passage returns no topics.
    EXPECT_TRUE(search("xylophone").empty());
}

TEST(SampleLibrary, EveryTopicComputesWithoutErrorValues)
{
    auto topics = sampleContent()->getDict("topics");
    ASSERT_TRUE(topics);
    // Every non-section topic is run through the CLI, each with its own empty documents directory.
    for (const auto& topicId : topics->keys()) {
        if (topics->getDict(topicId)->stringOr("type", "") == "section")
            continue;
        fb::test::TempDir documents;
        auto run = fb::test::runCli({"--documents", documents.path(), "--json", "topic", topicId});
        EXPECT_EQ(run.status, 0) << topicId << ": " << run.err;
        // This pattern only finds an errorString key whose value is a string, so an absent or null
        // error passes.
        EXPECT_EQ(run.out.find("\"errorString\":\""), std::string::npos) << "topic " << topicId << ": " << run.out;
        // An empty field list fails too, because a topic that shows nothing would otherwise count
        // as clean.
        EXPECT_EQ(run.out.find("\"fields\":[]"), std::string::npos) << "topic " << topicId << " has no fields";
    }
}

} // namespace
