#include "core/library/Library.h"
#include "platform/plist/LibplistIO.h"
#include "tests/support/ContentBuilder.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

namespace fb {
namespace {

using test::ContentBuilder;
using Opt = std::optional<std::string>;

// Book 1 reads c1, c2, cX (no record), c3 (empty list), c4 (no list), c5, c6 (only a section row).
// Book 2 holds c9, which the first book does not list; no book lists c8.
class LibraryOrderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ContentBuilder()
            .book("1", "First", {"c1", "c2", "cX", "c3", "c4", "c5", "c6"})
            .book("2", "Second", {"c9"})
            .chapter("c1", {"5", "6", "7"})
            .chapter("c2", {"s", "8", "99", "9", "8"})
            .chapter("c3", {})
            .chapter("c4", {}, true)
            .chapter("c5", {"10"})
            .chapter("c6", {"s2"})
            .chapter("c9", {"11", "12"})
            .chapter("c8", {"5", "s", "7", "s"})
            .topic("5", "c1").topic("6", "c1", "section").topic("7", "c1", "")
            .topic("s", "c2", "section").topic("8", "c2").topic("9", "c2", "content")
            .topic("10", "c5").topic("s2", "c6", "section")
            .topic("11", "c9").topic("12", "c9")
            .writeTo(dir.path());
        env.resourceDir = dir.path();
        env.documentsDir = dir.path();
        env.plist = &io;
        library = std::make_unique<Library>(env);
    }

    test::TempDir dir;
    LibplistIO io;
    Environment env;
    std::unique_ptr<Library> library;
};

TEST_F(LibraryOrderTest, NeighboursWithinAChapter)
{
    struct Case { const char* topic; const char* chapter; Opt next; Opt prev; };
    const Case cases[] = {
        {"5", "c1", "7", std::nullopt},      // the section row 6 is stepped over
        {"7", "c1", std::nullopt, "5"},
        {"8", "c2", "9", std::nullopt},      // 99 has no record; s is a section row
        {"9", "c2", "8", "8"},               // 8 is listed twice: the next is the second listing
        {"42", "c2", std::nullopt, std::nullopt}, // not in the list
        {"5", "nope", std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.topic) + " in " + c.chapter);
        EXPECT_EQ(library->nextTopicforTopicId(c.topic, c.chapter), c.next);
        EXPECT_EQ(library->prevTopicforTopicId(c.topic, c.chapter), c.prev);
    }
}

TEST_F(LibraryOrderTest, FirstAndLastTopicOfChapters)
{
    struct Case { const char* chapter; Opt first; Opt last; };
    const Case cases[] = {
        {"c1", "5", "7"},
        {"c2", "8", "8"},                 // first entry is a section row
        {"c3", "10", "8"},                // empty: hands over to the neighbouring chapters
        {"c4", "10", "8"},                // no list at all
        {"c6", std::nullopt, std::nullopt}, // only a section row: no hand-over
        {"c9", "11", "12"},
        {"c8", "5", "5"},                 // the closing section row first stands before 7
        {"unknown", std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.chapter);
        EXPECT_EQ(library->firstTopicInChapterId(c.chapter), c.first);
        EXPECT_EQ(library->lastTopicInChapterId(c.chapter), c.last);
    }
}

TEST_F(LibraryOrderTest, ReadingOrderAcrossChapters)
{
    struct Case { const char* topic; const char* chapter; Opt next; Opt prev; };
    const Case cases[] = {
        {"7", "c1", "8", "5"},
        {"8", "c2", "9", "7"},
        {"10", "c5", std::nullopt, "8"},     // after c5 comes only c6, which has no page
        {"12", "c9", std::nullopt, "11"},    // c9 is not in the first book: movement ends
        {"11", "c9", "12", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.topic);
        EXPECT_EQ(library->nextTopicForTopic(c.topic, c.chapter), c.next);
        EXPECT_EQ(library->prevTopicForTopic(c.topic, c.chapter), c.prev);
    }
}

TEST_F(LibraryOrderTest, ChapterNeighboursSkipMissingRecords)
{
    EXPECT_EQ(library->nextChapterforChapterId("c2", "1"), Opt("c3"));
    EXPECT_EQ(library->prevChapterforChapterId("c3", "1"), Opt("c2"));
    EXPECT_EQ(library->nextChapterforChapterId("c6", "1"), std::nullopt);
    EXPECT_EQ(library->nextChapterforChapterId("c9", "1"), std::nullopt);
}

TEST_F(LibraryOrderTest, RepeatedSectionRowsDoNotHang)
{
    library->chapterDictFor("c6")->set("topics", [] {
        auto list = PlistArray::make();
        for (const char* id : {"s2", "s2", "s2"})
            list->append(id);
        return list;
    }());
    EXPECT_EQ(library->nextTopicforTopicId("s2", "c6"), std::nullopt);
    EXPECT_EQ(library->firstTopicInChapterId("c6"), std::nullopt);
}

TEST_F(LibraryOrderTest, RecordObjectsFilterTheirLists)
{
    EXPECT_EQ(Book("1", library.get()).chapterIds(), (std::vector<std::string>{"c1", "c2", "c3", "c4", "c5", "c6"}));
    EXPECT_EQ(Book("nope", library.get()).bookId, "1");
    library->bookDictFor("1")->remove("bookId"); // the first book stands in under its own id
    EXPECT_EQ(Book("nope", library.get()).bookId, "1");
    Chapter c2("c2", library.get());
    EXPECT_EQ(c2.topicIds(), (std::vector<std::string>{"s", "8", "9", "8"}));
    EXPECT_EQ(c2.topicCount(), 4u);
    EXPECT_EQ(Chapter("c4", library.get()).topicCount(), 0u);
    EXPECT_EQ(Chapter("zz", library.get()).chapterId, "???");
    EXPECT_EQ(library->topicCountForChapterId("c2"), 5u);
}

} // namespace
} // namespace fb
