/*
 * Tests how a Library keeps search hits. Each opening of a topic for a term raises one counter,
 * kept under a key built from the term and the topic id. Hits are looked up by a typed phrase and
 * ranked, and remembered topics are ranked by their summed counts. Hits are saved as plist records
 * and read back, including odd counters. StateFixture opens libraries over a temporary state file
 * and reads or writes that file directly, while RankedHits puts hits straight into the map without
 * counting them.
 */
#include "tests/state/StateFixture.h"

#include <gtest/gtest.h>

#include <climits>

namespace fb {
namespace {

using test::StateFixture;

// Turns hits into their keys, so that a test compares both which hits came back and their order as
// plain strings.
std::vector<std::string> hitKeys(const std::vector<SearchHit>& hits)
{
    std::vector<std::string> keys;
    for (const auto& hit : hits)
        keys.push_back(searchHitKey(hit.searchTerm, hit.topicId));
    return keys;
}

TEST(SearchHits, EveryOpeningForOneTermCountsOnOneHit)
{
    StateFixture f;
    auto library = f.open();
    for (int i = 0; i < 3; ++i)
        library->incrementHitCounterForTerm("torque", "2");
    // An empty topic id adds no hit, so the three openings above stay the only hit.
    library->incrementHitCounterForTerm("torque", "");

    ASSERT_EQ(library->searchHits.size(), 1u);
    const SearchHit& hit = library->searchHits.at("torque::2");
    EXPECT_EQ(hit.searchTerm, "torque");
    EXPECT_EQ(hit.topicId, "2");
    EXPECT_EQ(hit.counter, 3);
    EXPECT_EQ(hitKeys(library->searchHitsForPhrase("TOR")), std::vector<std::string>{"torque::2"});
}

struct RankedHits : testing::Test {
    StateFixture f;
    std::unique_ptr<Library> library = f.open();

    void hit(const std::string& term, const std::string& topicId, int counter)
    {
        // emplace keeps an entry that already has the key; the seven keys set up below all differ.
        library->searchHits.emplace(searchHitKey(term, topicId), SearchHit{term, topicId, counter});
    }

    RankedHits()
    {
        hit("torque", "2", 1);
        hit("Torque wrench", "2", 4);
        hit("torsion", "3", 2);
        hit("torque", "1", 3);
        // "to" is shorter than "tor", so it never matches that phrase, even though its counter is
        // the highest.
        hit("to", "1", 6);
        hit("tape", "gone", 7); // a topic the content no longer has
        hit("écrou", "4", 1);
    }
};

TEST_F(RankedHits, PhraseGivesTheBestHitOfEachTopicFirst)
{
    // Topic 2's best hit is "Torque wrench" (4), which beats its "torque" (1). Then come torque::1
    // (3) and torsion::3 (2), ordered by counter.
    EXPECT_EQ(hitKeys(library->searchHitsForPhrase("tor")),
              (std::vector<std::string>{"Torque wrench::2", "torque::1", "torsion::3"}));
    // Case is ignored both ways, and a term shorter than the phrase never matches.
    EXPECT_EQ(hitKeys(library->searchHitsForPhrase("TORQUE W")), std::vector<std::string>{"Torque wrench::2"});
    // Case folding reaches beyond A to Z: "ÉC" finds "écrou".
    EXPECT_EQ(hitKeys(library->searchHitsForPhrase("ÉC")), std::vector<std::string>{"écrou::4"});
    EXPECT_TRUE(library->searchHitsForPhrase("torques").empty());
    // "wrench" appears inside "Torque wrench" but not at its start, so matching is by prefix.
    EXPECT_TRUE(library->searchHitsForPhrase("wrench").empty());
}

// "gone" is ranked like any other topic, even though the content lacks it.
TEST_F(RankedHits, RememberedTopicsComeMostOpenedFirstOverAllTheirTerms)
{
    // 1: 3 + 6, gone: 7, 2: 1 + 4, 3: 2, 4: 1.
    EXPECT_EQ(library->topicIdsFromSearchHits(), (std::vector<std::string>{"1", "gone", "2", "3", "4"}));
}

TEST(SearchHits, AreSavedAsRecordsAndReadBackAsHits)
{
    StateFixture f;
    {
        auto library = f.open();
        library->incrementHitCounterForTerm("torque", "2");
        library->incrementHitCounterForTerm("torque", "2");
        // The library goes out of scope when the block ends, before readState reads the saved
        // file.
        library->saveStates();
    }
    DictRef file = f.readState();
    ASSERT_TRUE(file);
    PlistDict record;
    record.set("searchTerm", "torque");
    record.set("topicId", "2");
    // The counter is stored as the string "2", not as a number.
    record.set("counter", "2");
    ASSERT_TRUE(file->getDict("searchHits"));
    EXPECT_EQ(file->getDict("searchHits")->keys(), std::vector<std::string>{"torque::2"});
    EXPECT_EQ(*file->getDict("searchHits")->getDict("torque::2"), record);

    // A new library reads the record back, and counting goes on from 2 to 3.
    auto library = f.open();
    library->incrementHitCounterForTerm("torque", "2");
    EXPECT_EQ(library->searchHits.at("torque::2").counter, 3);
}

TEST(SearchHits, OddCountersReadAsCountersThatCanStillBeCounted)
{
    StateFixture f;
    auto hits = PlistDict::make();
    auto record = [&](const std::string& term, PlistValue counter) {
        auto hit = PlistDict::make();
        hit->set("searchTerm", term);
        hit->set("topicId", "1");
        hit->set("counter", counter);
        hits->set(searchHitKey(term, "1"), hit);
    };
    // "many" is not a number and reads as 0. The integer 4 reads as 4.
    record("words", "many");
    record("number", 4);
    // This counter does not fit in an int. After one more increment it stands at INT_MAX rather
    // than wrapping.
    record("huge", "99999999999");
    auto state = PlistDict::make();
    state->set("searchHits", hits);
    f.writeState(state);

    auto library = f.open();
    EXPECT_EQ(library->searchHits.at("words::1").counter, 0);
    EXPECT_EQ(library->searchHits.at("number::1").counter, 4);
    library->incrementHitCounterForTerm("huge", "1");
    EXPECT_EQ(library->searchHits.at("huge::1").counter, INT_MAX);
}

} // namespace
} // namespace fb
