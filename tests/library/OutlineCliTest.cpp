#include "tests/support/ContentBuilder.h"
#include "tests/support/RunCli.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

namespace fb {
namespace {

using test::runCli;

TEST(OutlineCli, PrintsChaptersAndReadingOrderAsJson)
{
    test::TempDir dir;
    test::ContentBuilder()
        .book("1", "Book", {"a", "b", "c"})
        .chapter("a", {"1", "s", "2"})
        .chapter("b", {})
        .chapter("c", {"3"})
        .topic("1", "a", "").topic("s", "a", "section").topic("2", "a").topic("3", "c", "content")
        .writeTo(dir.path());
    auto r = runCli({"--resources", dir.path(), "--documents", dir.path(), "--json", "outline"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out,
              R"({"title":"Test Library","chapters":[)"
              R"({"chapterId":"a","title":"Chapter a","section":null,"topics":[{"topicId":"1","type":"content","title":"Topic 1"},)"
              R"({"topicId":"s","type":"section","title":"Topic s"},{"topicId":"2","type":"calc","title":"Topic 2"}]},)"
              R"({"chapterId":"b","title":"Chapter b","section":null,"topics":[]},)"
              R"({"chapterId":"c","title":"Chapter c","section":null,"topics":[{"topicId":"3","type":"content","title":"Topic 3"}]}],)"
              R"("readingOrder":["1","2","3"]})"
              "\n");
}

TEST(OutlineCli, CorruptContentPrintsTheEmptyLibrary)
{
    test::TempDir dir;
    dir.write("library.plist", "<?xml version=\"1.0\"?><plist><dict><key>books</key><arr");
    auto r = runCli({"--resources", dir.path(), "--documents", dir.path(), "outline"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "???\n\nreading order:\n");
}

TEST(OutlineCli, UsageErrorsExitWithTwo)
{
    const std::vector<std::string> calls[] = {{}, {"nonsense"}, {"--resources"}, {"--bogus", "outline"}, {"outline", "extra"}};
    for (const auto& args : calls) {
        auto r = runCli(args);
        EXPECT_EQ(r.status, 2);
        EXPECT_FALSE(r.err.empty());
    }
    EXPECT_EQ(runCli({"--help"}).status, 0);
}

} // namespace
} // namespace fb
