// Checking a built library: every kind of problem is found with its place,
// and the sample library is clean.
#include "app/content/ContentCheck.h"
#include "app/content/LibraryBuild.h"
#include "platform/plist/LibplistIO.h"
#include "tests/content/Describe.h"
#include "tests/support/RunCli.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

using namespace fb;
using namespace fb::content;
using fb::test::TempDir;

namespace {

// One topic per kind of problem, beside a topic that is correct.
const char* const kBrokenLibrary = R"(library:
  title: Broken
  books: [1, 5]
unitTypes:
  "2":
    unitTypeId: 2
    title: Lengths
    defaultUnitsId: 11
    units:
      "11": {unitsId: 11, title: Feet, entry: feet, factor: 3.2808399, metricUnitsId: 1}
      "12": {unitsId: 12, title: Inches, entry: inch, factor: 39.37}
      "14": {unitsId: 14, title: Feet (map), entry: mapLength, factor: 3.2808399}
      "13": {unitsId: 13, title: Decimal Feet, label: Feet, entry: numeric, factor: 3.2808399}
tourPages:
  - [lost-tour.png, "<a@cc:1>Start</a>"]
books:
  "1": {bookId: 1, title: Book, chapters: [1, 8]}
chapters:
  "1":
    chapterId: 1
    title: Chapter
    topics:
      - topicId: 1
        title: Fine
        icon: missing-icon.png
        fields:
          - {fieldId: w, fieldType: entry, unitTypeId: 2, defaultUnitsId: 11}
          - {fieldId: twice, fieldType: calc, unitTypeId: 2, defaultUnitsId: 11, equation: w*2}
          - {fieldId: half, fieldType: calc, unitTypeId: 2, defaultUnitsId: 11, oldStyle: "NO", equation: "[[w._if.value]][[w.value]]/2[[w._else]]0/0[[w._endif]]"}
          - {fieldId: t, fieldType: text, text: "[[w.value]] [[topic.title]] <a@cc:2@w=3>ok</a> <a@back>back</a>"}
      - topicId: 2
        title: Problems
        fields:
          - {fieldId: slider, fieldType: slider}
          - {fieldId: w, fieldType: entry, unitTypeId: 9, defaultUnitsId: 1}
          - {fieldId: w, fieldType: entry, unitTypeId: 2, defaultUnitsId: 7}
          - {fieldId: bad, fieldType: calc, unitTypeId: 2, defaultUnitsId: 11, equation: "2*(w"}
          - {fieldId: typo, fieldType: calc, unitTypeId: 2, defaultUnitsId: 11, equation: wdith*2}
          - {fieldId: spot, fieldType: entry, unitTypeId: 2, defaultUnitsId: 14}
          - {fieldId: businessDays, fieldType: entry, unitTypeId: 2, defaultUnitsId: 11}
          - {fieldId: fence, fieldType: calc, unitTypeId: 2, defaultUnitsId: 11, equation: spot*2}
          - {fieldId: choose, fieldType: calc, unitTypeId: 2, defaultUnitsId: 11, oldStyle: "NO", equation: "[[w._if.value]][[w.value]]*2[[w._else]]2*([[w._endif]]"}
          - {fieldId: newStyle, fieldType: calc, unitTypeId: 2, defaultUnitsId: 11, oldStyle: "NO", equation: "[[wdith.value]]*2"}
          - {fieldId: n, fieldType: loop, start: "1+", end: "[[w.value]]", increment: "1", comparison: "<=", maxCount: "9"}
          - {fieldId: few, fieldType: loop, start: "1", end: "3", increment: "1", comparison: "<", maxCount: ten}
          - {fieldId: q, fieldType: db, sql: "SELECT * FROM missing_table"}
          - {fieldId: pick, fieldType: list, fromDb: "YES", keyValues: "SELECT id FROM [[w.value]] WHERE"}
          - {fieldId: kind, fieldType: list, label: "<imgCaption@lost-label.png@20></imgCaption>Kind", keyValues: "a|<img@lost-list.png@20> A"}
          - {fieldId: grade, fieldType: lookup, unitTypeId: 2, defaultUnitsId: 11, equation: w, valueRanges: "low|5|a\n5|@high|b\n1,000|c"}
          - {fieldId: open, fieldType: text, text: "[[w._if.value]]a[[n._endif]][[n._loop]]b"}
          - {fieldId: t, fieldType: text, text: "[[nope.value]] <a@cc:99>gone</a> <a@cc:1@nofield=2>x</a> <img@ghost.png@50> <img:shade.png> <a@ftp:x>y</a>"}
      - 77
)";

// The place must match exactly; the message only has to contain this text.
struct Expected {
    const char* place;
    const char* message;
};

// Order does not matter. Each entry is looked up on its own, and the count is compared, so any
// extra problem fails.
const Expected kExpected[] = {
    {"library", "book 5 is listed but has no record"},
    {"book 1", "chapter 8 is listed but has no record"},
    {"chapter 1", "topic 77 is listed but has no record"},
    {"tour page 1", "the image lost-tour.png is missing"},
    {"unit type 2, units 11", "metricUnitsId names units 1, which do not exist"},
    {"unit type 2, units 12", "unknown entry type \"inch\""},
    // A label missing falls back to the title, which another unit has as its label.
    {"unit type 2", "units 11 and 13 share the label \"Feet\"; the units picker cannot tell them apart"},
    {"topic 1", "the image missing-icon.png is missing"},
    {"topic 2, field slider", "unknown field type \"slider\""},
    {"topic 2, field w", "the field id w is used twice in the topic"},
    {"topic 2, field w", "unit type 9 does not exist"},
    {"topic 2, field w", "units 7 do not exist in unit type 2"},
    {"topic 2, field bad", "the equation \"2*(w\" does not parse (error = parse error)"},
    {"topic 2, field typo", "the equation uses wdith, which is no field of the topic"},
    {"topic 2, field businessDays", "the field id businessDays hides the calendar tag [[businessDays...]]"},
    {"topic 2, field fence", "the equation uses spot, whose mapLength value reads as 0 in old-style equations"},
    {"topic 2, field choose", "does not parse (error = parse error)"},
    {"topic 2, field newStyle", "the tag [[wdith.value]] names wdith, which is no field of the topic"},
    {"topic 2, field n", "the equation \"1+\" does not parse"},
    {"topic 2, field few", "the loop's maxCount \"ten\" is no number, so the loop never runs"},
    {"topic 2, field q", "the SQL does not prepare: no such table: missing_table"},
    {"topic 2, field pick", "the SQL does not prepare"},
    {"topic 2, field kind", "the image lost-label.png is missing"},
    {"topic 2, field kind", "the image lost-list.png is missing"},
    {"topic 2, field grade", "the range bound \"low\" is no number and reads as 0"},
    {"topic 2, field grade", "the range bound @high names no field of the topic"},
    {"topic 2, field open", "the tag [[n._endif]] belongs to no open condition on n"},
    {"topic 2, field open", "a condition on w has no end tag"},
    {"topic 2, field open", "a loop on n has no next tag"},
    {"topic 2, field t", "the tag [[nope.value]] names nope, which is no field of the topic"},
    {"topic 2, field t", "the link cc:99 names topic 99, which does not exist"},
    {"topic 2, field t", "the link cc:1@nofield=2 presets nofield, which is no field of topic 1"},
    {"topic 2, field t", "the image ghost.png is missing"},
    {"topic 2, field t", "the image shade.png is missing"},
    {"topic 2, field t", "the link ftp:x leads nowhere"},
};

// The broken library must build without errors, because these problems are found only by
// checkLibrary, not by the build.
class CheckTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        src.write("library.yaml", kBrokenLibrary);
        // A real table in the database lets the check tell a missing table apart from one that
        // exists.
        src.write("tables/parts.csv", "id:INTEGER,name\n1,bolt\n");
        ASSERT_TRUE(buildLibrary(src.path(), out.path(), plist).empty());
    }

    TempDir src, out;
    LibplistIO plist;
};

TEST_F(CheckTest, FindsEveryProblemWithItsPlaceAndNothingElse)
{
    auto problems = checkLibrary(out.path(), plist);
    for (const auto& expected : kExpected) {
        bool found = false;
        for (const auto& p : problems)
            found = found || (p.place == expected.place && p.message.find(expected.message) != std::string::npos);
        EXPECT_TRUE(found) << expected.place << ": " << expected.message << "\nfound:\n" << describe(problems);
    }
    // Comparing counts also catches a problem that is reported twice.
    EXPECT_EQ(problems.size(), std::size(kExpected)) << describe(problems);
}

TEST_F(CheckTest, ProblemsInTopicsCarryTopicAndFieldIds)
{
    for (const auto& p : checkLibrary(out.path(), plist)) {
        // rfind with start position 0 is a prefix test; only field-level problems of topic 2 are
        // checked.
        if (p.place.rfind("topic 2, field ", 0) == 0) {
            EXPECT_EQ(p.topicId, "2");
            // Rebuilding the place from fieldId shows that the id fields agree with the text of
            // the place.
            EXPECT_EQ("topic 2, field " + p.fieldId, p.place);
        }
    }
}

TEST_F(CheckTest, CommandExitsWithOneAndListsTheProblems)
{
    // The check command reads the built library given after "check". It exits with 1 when there
    // are problems, lists them as "place: message", and ends with their count.
    auto run = fb::test::runCli({"--documents", out.path(), "check", out.path()});
    EXPECT_EQ(run.status, 1) << run.err;
    EXPECT_NE(run.out.find("topic 2, field q: the SQL does not prepare"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find(std::to_string(std::size(kExpected)) + " problems"), std::string::npos) << run.out;
}

TEST(CheckMissingLibrary, IsOneProblem)
{
    TempDir empty;
    LibplistIO plist;
    // A directory with no library.plist gives a single problem rather than one for each thing it
    // lacks.
    auto problems = checkLibrary(empty.path(), plist);
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0].place, "library.plist");
}

TEST(SampleLibrary, ChecksClean)
{
    TempDir documents;
    // The sample is passed with --resources and no path follows "check", so the command checks the
    // resources library.
    auto run = fb::test::runCli({"--resources", FIELDBOOK_SAMPLE_DIR, "--documents", documents.path(), "check"});
    EXPECT_EQ(run.status, 0) << run.out << run.err;
    // Output must be exactly the zero count, so no problem lines may appear.
    EXPECT_EQ(run.out, "0 problems\n");
}

} // namespace
