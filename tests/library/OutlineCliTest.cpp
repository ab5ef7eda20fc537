/*
 * Runs the command-line tool's outline command on content written to a temporary folder and
 * compares its exact standard output and exit status. The cases cover JSON output for a built
 * library, a hand-written plist with numeric ids and a topic listed outside its own chapter, plain
 * output for a truncated file, and exit codes for bad arguments, help and version.
 */
#include "tests/support/ContentBuilder.h"
#include "tests/support/RunCli.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

namespace fb {
namespace {

using test::runCli;

TEST(OutlineCli, PrintsChaptersAndReadingOrderAsJson)
{
    // Topic s is a section row, chapter b is empty, and topic 2 is given no type.
    test::TempDir dir;
    test::ContentBuilder()
        .book("1", "Book", {"a", "b", "c"})
        .chapter("a", {"1", "s", "2"})
        .chapter("b", {})
        .chapter("c", {"3"})
        .topic("1", "a", "").topic("s", "a", "section").topic("2", "a").topic("3", "c", "content")
        .writeTo(dir.path());
    // Both the resources and the documents folders point at the same temporary folder; --json
    // comes before the command name.
    auto r = runCli({"--resources", dir.path(), "--documents", dir.path(), "--json", "outline"});
    ASSERT_EQ(r.status, 0) << r.err;
    // The output is one JSON line ending in a newline. Topic 2 prints as "calc". The reading order
    // leaves out the section row s and the empty chapter b, giving 1, 2, 3.
    EXPECT_EQ(r.out,
              R"({"title":"Test Library","chapters":[)"
              R"({"chapterId":"a","title":"Chapter a","section":null,"topics":[{"topicId":"1","type":"content","title":"Topic 1"},)"
              R"({"topicId":"s","type":"section","title":"Topic s"},{"topicId":"2","type":"calc","title":"Topic 2"}]},)"
              R"({"chapterId":"b","title":"Chapter b","section":null,"topics":[]},)"
              R"({"chapterId":"c","title":"Chapter c","section":null,"topics":[{"topicId":"3","type":"content","title":"Topic 3"}]}],)"
              R"("readingOrder":["1","2","3"]})"
              "\n");
}

// Ids typed as numbers are read as their digits; the reading order follows
// each topic's own chapterId, even where another chapter lists the topic.
TEST(OutlineCli, NumericIdsAndTopicsListedOutsideTheirChapter)
{
    test::TempDir dir;
    // Chapter and topic ids mix integer and string elements. Topic 12 is listed in chapter 1 but
    // records chapterId 2, and neither the library dictionary nor chapters 1 and 2 carry a title.
    dir.write("library.plist", R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
  <key>library</key><dict><key>books</key><array><integer>1</integer></array></dict>
  <key>books</key><dict><key>1</key><dict><key>bookId</key><integer>1</integer>
    <key>chapters</key><array><integer>1</integer><integer>2</integer><string>3</string></array></dict></dict>
  <key>chapters</key><dict>
    <key>1</key><dict><key>topics</key><array><integer>5</integer><string>12</string><string>7</string></array></dict>
    <key>2</key><dict><key>topics</key><array><integer>8</integer></array></dict>
    <key>3</key><dict><key>title</key><string>Three</string><key>topics</key><array><string>9</string></array></dict>
  </dict>
  <key>topics</key><dict>
    <key>5</key><dict><key>title</key><string>T5</string><key>chapterId</key><integer>1</integer></dict>
    <key>12</key><dict><key>title</key><string>T12</string><key>chapterId</key><string>2</string></dict>
    <key>7</key><dict><key>title</key><string>T7</string><key>chapterId</key><string>1</string></dict>
    <key>8</key><dict><key>title</key><string>T8</string><key>chapterId</key><string>2</string></dict>
    <key>9</key><dict><key>title</key><string>T9</string><key>chapterId</key><integer>3</integer></dict>
  </dict>
</dict></plist>)");
    auto r = runCli({"--resources", dir.path(), "--documents", dir.path(), "--json", "outline"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out,
              R"({"title":"???","chapters":[)"
              R"({"chapterId":"1","title":"???","section":null,"topics":[{"topicId":"5","type":"content","title":"T5"},)"
              R"({"topicId":"12","type":"content","title":"T12"},{"topicId":"7","type":"content","title":"T7"}]},)"
              R"({"chapterId":"2","title":"???","section":null,"topics":[{"topicId":"8","type":"content","title":"T8"}]},)"
              R"({"chapterId":"3","title":"Three","section":null,"topics":[{"topicId":"9","type":"content","title":"T9"}]}],)"
              R"("readingOrder":["5","12","9"]})"
              "\n");
}

TEST(OutlineCli, CorruptContentPrintsTheEmptyLibrary)
{
    test::TempDir dir;
    // The XML breaks off inside an array.
    dir.write("library.plist", "<?xml version=\"1.0\"?><plist><dict><key>books</key><arr");
    auto r = runCli({"--resources", dir.path(), "--documents", dir.path(), "outline"});
    EXPECT_EQ(r.status, 0) << r.err;
    // Without --json the plain form prints the title, a blank line and an empty "reading order:"
    // list, and the status is still 0.
    EXPECT_EQ(r.out, "???\n\nreading order:\n");
}

TEST(OutlineCli, UsageErrorsExitWithTwo)
{
    // The calls are: no arguments, an unknown command, an option missing its value, an unknown
    // option, and an extra argument after the command.
    const std::vector<std::string> calls[] = {{}, {"nonsense"}, {"--resources"}, {"--bogus", "outline"}, {"outline", "extra"}};
    for (const auto& args : calls) {
        auto r = runCli(args);
        EXPECT_EQ(r.status, 2);
        EXPECT_FALSE(r.err.empty());
    }
    EXPECT_EQ(runCli({"--help"}).status, 0);
    const auto version = runCli({"--version"});
    EXPECT_EQ(version.status, 0);
    // The expected text is built from the FIELDBOOK_VERSION macro, so it follows whatever version
    // the build defines.
    EXPECT_EQ(version.out, "fieldbook-cli " FIELDBOOK_VERSION "\n");
}

} // namespace
} // namespace fb
