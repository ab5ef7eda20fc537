/*
 * Tests TopicSearch over a Library opened from a fixture that writes topic texts and keyword rows
 * into a database. The Searching fixture builds the database, opens the Library and wraps it in a
 * TopicSearch. run() feeds typed text through handleSearchForTerm and returns the ranked topicIds,
 * while hitKeys() flattens the remembered hits the search shows. The tests cover ranking,
 * completion prefixes, saving of the typed text, remembered hits kept by the Library's counters, a
 * missing database, and typed text that is malformed as a full-text query or looks like SQL.
 */
#include "core/search/TopicSearch.h"
#include "tests/search/SearchFixture.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace fb {
namespace {

using Ids = std::vector<std::string>;

// Members are built in declaration order and destroyed in reverse, so the Library outlives the
// TopicSearch that holds its raw pointer.
struct Searching : testing::Test {
    test::SearchFixture f;
    std::unique_ptr<Library> library;
    std::unique_ptr<TopicSearch> search;

    Searching()
    {
        // Only topics with a content record count as results: "4" gets one here, while "77" below
        // has none and so never appears, though it matches "torque" four times.
        f.content.topic("4", "c2");
        // The first list holds five topic id and text rows and the second six keyword rows;
        // OddText checks those two counts to prove nothing was changed.
        f.writeDatabase(
            {
                {"1", "torque torque torque wrench"},
                {"2", "torque"},
                {"3", "Torque wrenches and torque for a car"},
                {"77", "torque torque torque torque"}, // no topic record
                {"4", "car"},
            },
            {
                {"wrench", 2, 2},
                {"torsion", 1, 1},
                {"torque", 3, 7},
                {"torx", 1, 2},
                {"the torque-wrench", 1, 1},
                {"écrou", 1, 1},
            });
        library = f.open();
        search = std::make_unique<TopicSearch>(library.get());
    }

    Ids run(const std::string& text)
    {
        // The tests expect each call to replace topicIds, keywords, searchHits and currentTerm
        // from this one text, so the returned copy reflects only the latest search.
        search->handleSearchForTerm(text);
        return search->topicIds;
    }

    std::vector<std::string> hitKeys() const
    {
        std::vector<std::string> keys;
        // Keys come out as term, "::" and topic id, so a hit for "torque" on topic 3 counted three
        // times reads "torque::3=3".
        for (const auto& hit : search->searchHits)
            keys.push_back(searchHitKey(hit.searchTerm, hit.topicId) + "=" + std::to_string(hit.counter));
        return keys;
    }
};

TEST_F(Searching, ResultsComeMostMatchesFirstAndOnlyForTopicsTheContentHas)
{
    // Topic 1 holds "torque" three times, 3 twice and 2 once, giving 1, 3, 2; 77 matches most
    // often but has no topic record.
    EXPECT_EQ(run("torque"), (Ids{"1", "3", "2"}));
    EXPECT_EQ(search->currentTerm, "torque");
    // The index stems: "wrench" finds "wrenches".
    EXPECT_EQ(run("Wrench"), (Ids{"1", "3"}));
    // The stop words "the", "of" and "a" are dropped and the hyphen splits words, leaving three
    // words that must all occur: only topic 3 has torque, wrench(es) and car, while 4 has only
    // car.
    EXPECT_EQ(run("The Torque-Wrench of a car"), Ids{"3"});
    EXPECT_EQ(search->currentTerm, "torque wrench car");
    // Only stop words: the query runs with nothing to match.
    EXPECT_EQ(run("the a"), Ids{});
    EXPECT_EQ(search->currentTerm, "");
}

TEST_F(Searching, CompletionsBeginWithTheTypedTextMeasuredAsTyped)
{
    run("TOR");
    // The typed "TOR" is lowercased before matching, and only the three keyword rows beginning
    // with "tor" are offered, so "the torque-wrench" is left out.
    EXPECT_EQ(search->keywords, (Ids{"torque", "torx", "torsion"}));
    // The raw text, not the cleaned term, is the prefix.
    run("The Torque-Wrench");
    // Were the cleaned term "torque wrench" the prefix, "the torque-wrench" could not match; the
    // raw lowercased text does.
    EXPECT_EQ(search->keywords, Ids{"the torque-wrench"});
    run("The tor");
    // "The tor" keeps its stop word and space, so it is a prefix only of "the torque-wrench".
    EXPECT_EQ(search->keywords, Ids{"the torque-wrench"});
    // One character typed is one unit long, however many bytes it takes.
    run("é");
    // "é" is two bytes in UTF-8 but one character of prefix, so one character of each keyword is
    // compared and "écrou" matches.
    EXPECT_EQ(search->keywords, Ids{"écrou"});
    // Capitals of other alphabets are made small as well.
    run("ÉCR");
    EXPECT_EQ(search->keywords, Ids{"écrou"});
    run("torques");
    // "torques" is longer than the keyword it would have to begin, so no completion is offered.
    EXPECT_EQ(search->keywords, Ids{});
}

TEST_F(Searching, EveryKeystrokeSavesTheTypedText)
{
    run("Torque-W");
    // The text is written to the state file at once; readState reads it back from disk.
    ASSERT_TRUE(f.readState());
    EXPECT_EQ(f.readState()->getString("search"), "Torque-W");
    run("");
    // An empty field is saved as well, as an empty string.
    EXPECT_EQ(f.readState()->getString("search"), "");
}

TEST_F(Searching, ChosenResultsAreRememberedForLaterSearches)
{
    run("torque");
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(search->chooseResult("3"), "3");
    EXPECT_EQ(search->chooseResult("1"), "1");
    // Choosing a result hides the result list.
    EXPECT_FALSE(search->showingResults);

    run("TOR");
    // Typing "TOR" brings back the remembered hits for "torque", most counted first; "wrench" has
    // none, so the list is emptied.
    EXPECT_EQ(hitKeys(), (Ids{"torque::3=3", "torque::1=1"}));
    run("wrench");
    EXPECT_EQ(hitKeys(), Ids{});

    // With the field emptied, every remembered topic shows, most opened first.
    EXPECT_EQ(run(""), (Ids{"3", "1"}));
    EXPECT_EQ(search->currentTerm, "");
    EXPECT_TRUE(search->keywords.empty());
    EXPECT_FALSE(search->showAutocomplete);
}

TEST_F(Searching, AtMostFiveRememberedHitsShow)
{
    // Six topics are counted once each for "torque", "gone" among them with no record, yet only
    // five hits are shown.
    for (const char* topicId : {"1", "2", "3", "4", "77", "gone"})
        library->incrementHitCounterForTerm("torque", topicId);
    run("torque");
    EXPECT_EQ(search->searchHits.size(), 5u);
}

TEST_F(Searching, AResultWhoseTopicIsGoneOpensNothingAndCountsNothing)
{
    run("torque");
    // Set by hand so the test can see that a failed choice leaves it unchanged.
    search->showingResults = true;
    EXPECT_EQ(search->chooseResult("77"), std::nullopt);
    EXPECT_TRUE(search->showingResults);
    // No counter is created for 77, so choosing a result whose topic is missing leaves no
    // remembered hit.
    EXPECT_TRUE(library->searchHits.empty());
}

TEST_F(Searching, ChoosingAKeywordShowsItsResults)
{
    run("tor");
    // Set by hand to show that choosing a keyword hides the completion list.
    search->showAutocomplete = true;
    search->chooseKeyword("torque");
    EXPECT_TRUE(search->showingResults);
    EXPECT_FALSE(search->showAutocomplete);
    EXPECT_EQ(search->topicIds, (Ids{"1", "3", "2"}));
    // The chosen keyword becomes the Library's search term, replacing the typed "tor".
    EXPECT_EQ(library->searchTerm, "torque");
}

TEST_F(Searching, ChoosingARememberedHitCountsItWhereItIsShownAndKept)
{
    // The counts are 2 for "gone" and 1 for topic 2, so "gone" is shown at index 0 and topic 2 at
    // index 1.
    library->incrementHitCounterForTerm("torque", "2");
    library->incrementHitCounterForTerm("torque", "gone");
    library->incrementHitCounterForTerm("torque", "gone");
    run("tor");
    ASSERT_EQ(hitKeys(), (Ids{"torque::gone=2", "torque::2=1"}));

    // Index 1 opens topic 2 and adds one to its counter, both in the shown list and in the
    // Library.
    EXPECT_EQ(search->chooseSearchHit(1), "2");
    // Index 0 is the "gone" topic, which has no record: nothing opens and its count stays 2.
    EXPECT_EQ(search->chooseSearchHit(0), std::nullopt);
    // Index 2 lies past the two shown hits, so it also returns nothing.
    EXPECT_EQ(search->chooseSearchHit(2), std::nullopt);
    // After the count both hits stand at 2, and "gone" stays first.
    EXPECT_EQ(hitKeys(), (Ids{"torque::gone=2", "torque::2=2"}));
    EXPECT_EQ(library->searchHits.at("torque::2").counter, 2);
    EXPECT_EQ(library->searchHits.at("torque::gone").counter, 2);
}

TEST_F(Searching, WithoutADatabaseOnlyTheRememberedHitsAnswer)
{
    // The database is removed after the Library opened; a new TopicSearch then finds neither
    // results nor completions but still shows the one hit counted in the Library.
    std::filesystem::remove(f.databasePath());
    library->incrementHitCounterForTerm("torque", "2");
    TopicSearch blind(library.get());
    blind.handleSearchForTerm("torque");
    EXPECT_TRUE(blind.topicIds.empty());
    EXPECT_TRUE(blind.keywords.empty());
    EXPECT_EQ(blind.searchHits.size(), 1u);
}

// Typed text that is not a valid full-text expression, or that looks like
// SQL, finds nothing, leaves the database as it was and spoils no later search.
class OddText : public Searching, public testing::WithParamInterface<const char*> {};

TEST_P(OddText, FindsNothingAndChangesNothing)
{
    EXPECT_EQ(run(GetParam()), Ids{});
    EXPECT_EQ(search->keywords, Ids{});
    // The typed text is still stored as the search term exactly as given.
    EXPECT_EQ(library->searchTerm, GetParam());

    sqlite3* db = nullptr;
    // The database is opened read-only, apart from the Library, to count rows: six keyword rows
    // and five text rows, as the fixture wrote them.
    ASSERT_EQ(sqlite3_open_v2(f.databasePath().c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    for (const auto& [sql, rows] : {std::pair{"SELECT count(*) FROM keywords", 6}, {"SELECT count(*) FROM text_search", 5}}) {
        sqlite3_stmt* statement = nullptr;
        ASSERT_EQ(sqlite3_prepare_v2(db, sql, -1, &statement, nullptr), SQLITE_OK) << sql;
        ASSERT_EQ(sqlite3_step(statement), SQLITE_ROW);
        EXPECT_EQ(sqlite3_column_int(statement, 0), rows) << sql;
        sqlite3_finalize(statement);
    }
    sqlite3_close(db);

    // A normal search afterwards still ranks 1, 3, 2 and completes to "torque", so the odd text
    // left nothing broken behind.
    EXPECT_EQ(run("torque"), (Ids{"1", "3", "2"}));
    EXPECT_EQ(search->keywords, Ids{"torque"});
}

// The cases cover unbalanced quotes and parentheses, the full-text NEAR operator alone or
// trailing, a bare star, and text shaped like SQL that would drop or empty a table.
INSTANTIATE_TEST_SUITE_P(Cases, OddText,
                         testing::Values("\"", "torque\"", "(torque", "torque)", "NEAR", "torque NEAR", "*",
                                         "'; DROP TABLE keywords; --", "x' OR '1'='1",
                                         "torque'); DELETE FROM text_search; --"));

} // namespace
} // namespace fb
