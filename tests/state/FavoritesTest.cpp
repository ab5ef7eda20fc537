/*
 * Tests Favorites, the list of favorite topic ids a Library holds, through StateFixture. Every
 * add, move and remove is written to the state file at once, and loading saved state drops topics
 * the content lacks unless the content itself cannot be read.
 */
#include "tests/state/StateFixture.h"

#include <gtest/gtest.h>

namespace fb {
namespace {

using test::StateFixture;
using Strings = std::vector<std::string>;

TEST(Favorites, ChangesAreSavedAtOnce)
{
    StateFixture f;
    auto library = f.open();
    Favorites& favorites = *library->favorites;
    favorites.addTopic("1");
    favorites.addTopic("3");
    // Adding an id already in the list changes nothing, so "1" stays first.
    favorites.addTopic("1");
    EXPECT_EQ(favorites.topics->strings(), (Strings{"1", "3"}));
    EXPECT_EQ(f.readState()->getArray("favorites")->strings(), (Strings{"1", "3"}));

    favorites.addTopic("2");
    // Moving from index 2 to 0 puts "2" in front and shifts the rest back by one.
    favorites.moveTopicFromIndex(2, 0);
    EXPECT_EQ(f.readState()->getArray("favorites")->strings(), (Strings{"2", "1", "3"}));
    favorites.moveTopicFromIndex(0, 3); // outside the list: nothing moves
    EXPECT_EQ(favorites.topics->strings(), (Strings{"2", "1", "3"}));

    favorites.removeTopic("1");
    EXPECT_EQ(f.readState()->getArray("favorites")->strings(), (Strings{"2", "3"}));
}

TEST(Favorites, RemoveTakesEveryDuplicate)
{
    StateFixture f;
    auto library = f.open();
    // Appending straight to the array skips addTopic's duplicate check, leaving "1" three times.
    for (const char* id : {"1", "2", "1", "1"})
        library->favorites->topics->append(id);
    library->favorites->removeTopic("1");
    EXPECT_EQ(library->favorites->topics->strings(), Strings{"2"});
    EXPECT_FALSE(library->favorites->containsTopic("1"));
}

TEST(Favorites, ListingAndNeighbours)
{
    StateFixture f;
    auto library = f.open();
    Favorites& favorites = *library->favorites;
    for (const char* id : {"3", "gone", "1"})
        favorites.topics->append(id);
    // The listing skips "gone", which the content lacks, but the count and the next and previous
    // lookups work on the stored list, "gone" included.
    EXPECT_EQ(favorites.favoriteTopicIds(), (Strings{"3", "1"}));
    EXPECT_EQ(favorites.topicCount(), 3u);
    EXPECT_EQ(favorites.nextTopicForTopic("3"), "gone");
    EXPECT_EQ(favorites.prevTopicForTopic("gone"), "3");
    // The last entry has no next, the first no previous, and an id not in the list has neither.
    EXPECT_FALSE(favorites.nextTopicForTopic("1"));
    EXPECT_FALSE(favorites.prevTopicForTopic("3"));
    EXPECT_FALSE(favorites.nextTopicForTopic("2"));
}

} // namespace
} // namespace fb

namespace fb {
namespace {

TEST(Favorites, LoadingKeepsThemWhenTheContentCannotBeRead)
{
    test::StateFixture f;
    auto state = PlistDict::make();
    state->set("favorites", test::strings({"1", "gone", "3"}));
    f.writeState(state);

    // Topics the content lacks are dropped...
    EXPECT_EQ(f.open()->favorites->topics->strings(), (std::vector<std::string>{"1", "3"}));

    // ...but a content file that cannot be read is no reason to drop any.
    f.writeState(state);
    // The content file is cut off mid-dictionary, so it cannot be read.
    f.resources.write("library.plist", "<plist><dict><key>topics</key>");
    // Built straight from the fixture's environment rather than through f.open().
    Library library(f.env);
    EXPECT_EQ(library.favorites->topics->strings(), (std::vector<std::string>{"1", "gone", "3"}));
}

} // namespace
} // namespace fb
