// Building a library from YAML, CSV and image sources.
#include "app/content/LibraryBuild.h"
#include "app/content/SearchText.h"
#include "platform/plist/LibplistIO.h"
#include "tests/content/Describe.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>

using namespace fb;
using namespace fb::content;
using fb::test::TempDir;

namespace {

// A small library written the way authors write one: settings in the root
// file, a book file with an inline chapter, a chapter file with inline
// topics, a CSV table and a drawing.
void writeSources(const TempDir& src)
{
    // Untagged scalars stay text in the plist, while !!int, !!float and !!bool give typed values.
    // tourPages names tour.png, which the build renders from images/tour.svg.
    src.write("library.yaml", R"(library:
  title: Workshop Notes
  version: "1.0"
  books: [1]
unitTypes:
  "2":
    unitTypeId: 2
    title: Lengths
    defaultUnitsId: 11
    units:
      feet: {unitsId: 11, title: Feet, label: ft, entry: feet, factor: 3.28084}
tourPages:
  - [tour.png, "<b>Welcome</b>"]
flags: {count: !!int 3, ratio: !!float 0.5, shown: !!bool true}
chapters:
  "7": {title: Extras, topics: [{topicId: 70, type: section, title: More}]}
)");
    // The book's chapter list mixes an inline record, chapter 1, with a bare id, 2, which is
    // filled in from chapters/wood.yaml.
    src.write("books/workshop.yaml", R"(bookId: 1
title: Workshop
chapters:
  - chapterId: 1
    title: Fasteners
    topics: [10]
  - 2
)");
    // The text field holds a link, a [[...]] tag and a <br>. The search-index test expects only
    // their plain words to remain.
    src.write("chapters/wood.yaml", R"(chapterId: 2
title: Wood
section: Materials
topics:
  - topicId: 20
    title: Drying <i>Lumber</i>
    shortTitle: Drying
    desc: How green boards season.
    fields:
      - fieldId: intro
        fieldType: text
        text: |
          Boards <a@cc:21>season</a> slowly; [[w.value]] inches
          of thickness take about a year.<br>Stack them with stickers.
      - fieldId: species
        fieldType: list
        label: Species
        keyValues: |-
          1|White oak
          2|Sugar maple
      - fieldId: ready
        fieldType: lookup
        valueRanges: |-
          0|20|<b>@value</b>% is kiln dry
          20|@w|1.5
  - topicId: 21
    type: section
    title: Sheet goods
)");
    // This file's chapterId 9 is listed by no book, yet the chapter is still filed. Its topic 10
    // names chapter 1 itself, which overrides the file's id.
    src.write("chapters/fasteners.yaml", R"(chapterId: 9
title: Orphan chapter
topics:
  - topicId: 10
    chapterId: 1
    type: calc
    title: Screw Sizes
    fields:
      - {fieldId: gauge, fieldType: db, sql: "SELECT * FROM screws"}
)");
    // Saved by a spreadsheet, behind a byte order mark.
    src.write("tables/screws.csv", "\xEF\xBB\xBF" "gauge:INTEGER,diameter:REAL,note\n6,0.138,\"common, fine\"\n8,0.164,\"two\nlines\"\n10,,\n");
    // The drawing is rendered to tour.png, while photo.png is copied without being decoded.
    src.write("images/tour.svg",
              R"(<svg xmlns="http://www.w3.org/2000/svg" width="8" height="8"><rect width="8" height="8" fill="#336600"/></svg>)");
    src.write("images/photo.png", "not really a png, copied as it is");
}

// Each row holds one string per column.
struct Rows {
    std::vector<std::vector<std::string>> rows;
};

// Opens the database read-only and returns every row as text. A statement that fails to prepare
// records a non-fatal failure and returns no rows.
Rows query(const std::string& dbPath, const std::string& sql)
{
    Rows result;
    sqlite3* db = nullptr;
    sqlite3_open_v2(dbPath.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr) == SQLITE_OK) {
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            std::vector<std::string> row;
            for (int i = 0; i < sqlite3_column_count(stmt); ++i) {
                auto text = sqlite3_column_text(stmt, i);
                // sqlite3_column_text gives null for SQL NULL, so the text "NULL" keeps it apart
                // from an empty string.
                row.push_back(text ? reinterpret_cast<const char*>(text) : "NULL");
            }
            result.rows.push_back(row);
        }
    } else {
        ADD_FAILURE() << sqlite3_errmsg(db);
    }
    // Both calls accept null, so this cleanup also runs after a failed prepare.
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return result;
}

// Each test gets a fresh build of the same sources into out/res, and then reads its plist and
// database.
class BuildTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        writeSources(src);
        // The output goes to a res directory that does not exist yet; BuildErrors checks that no
        // such directory is made when the build fails.
        auto errors = buildLibrary(src.path(), out.file("res"), plist);
        // ASSERT inside SetUp skips the test body, so later lookups never run on a failed build.
        ASSERT_TRUE(errors.empty()) << describe(errors);
        auto content = plist.read(out.file("res/library.plist"));
        ASSERT_TRUE(content && content->dict());
        root = content->dict();
    }

    std::string db() const { return out.file("res/library_v2.db"); }

    TempDir src, out;
    LibplistIO plist;
    DictRef root;
};

TEST_F(BuildTest, YamlKeysBecomeTheContentFileKeysOneToOne)
{
    // The version is quoted in the YAML, so it stays the text "1.0".
    EXPECT_EQ(root->getDict("library")->stringOr("version", ""), "1.0");
    auto units = root->getDict("unitTypes")->getDict("2");
    EXPECT_EQ(units->stringOr("defaultUnitsId", ""), "11");
    // Numbers stay the text the author wrote.
    EXPECT_EQ(units->getDict("units")->getDict("feet")->stringOr("factor", ""), "3.28084");
    // The first tour page is a two-item list: an image name and HTML text.
    EXPECT_EQ(root->getArray("tourPages")->at(0).array()->strings(), (std::vector<std::string>{"tour.png", "<b>Welcome</b>"}));

    // These three values are tagged in the YAML, so the plist holds a typed integer, real and
    // boolean.
    auto flags = root->getDict("flags");
    EXPECT_EQ(*flags->get("count").integer(), 3);
    EXPECT_EQ(*flags->get("ratio").real(), 0.5);
    EXPECT_EQ(*flags->get("shown").boolean(), true);
}

TEST_F(BuildTest, NestedRecordsAreFiledUnderTheirIdsAndListedById)
{
    auto book = root->getDict("books")->getDict("1");
    // The chapter list holds id strings whether the source gave an inline record or a bare id.
    EXPECT_EQ(book->getArray("chapters")->strings(), (std::vector<std::string>{"1", "2"}));
    auto chapters = root->getDict("chapters");
    EXPECT_EQ(chapters->getDict("1")->getArray("topics")->strings(), std::vector<std::string>{"10"});
    EXPECT_EQ(chapters->getDict("2")->stringOr("section", ""), "Materials");
    // Chapter 9 comes from a file that no book lists, and it is still filed.
    EXPECT_TRUE(chapters->getDict("9"));

    auto topics = root->getDict("topics");
    // A topic takes its chapter's id unless it names one itself.
    EXPECT_EQ(topics->getDict("20")->stringOr("chapterId", ""), "2");
    EXPECT_EQ(topics->getDict("10")->stringOr("chapterId", ""), "1");
    // Topic 70 is inline under root chapter "7", so it takes that id.
    EXPECT_EQ(topics->getDict("70")->stringOr("chapterId", ""), "7");
    auto fields = topics->getDict("20")->getArray("fields");
    ASSERT_EQ(fields->size(), 3u);
    // Block scalars keep their line breaks; "|-" drops the last one.
    EXPECT_EQ(fields->dictAt(1)->stringOr("keyValues", ""), "1|White oak\n2|Sugar maple");
    // The "|" block keeps the line break between "inches" and "of thickness".
    EXPECT_NE(fields->dictAt(0)->stringOr("text", "").find("\nof thickness"), std::string::npos);
}

TEST_F(BuildTest, CsvFilesBecomeTypedTables)
{
    // typeof shows the storage type that the header's name:TYPE gave each column; the untyped note
    // column is read back as text.
    auto rows = query(db(), "SELECT typeof(gauge), gauge, typeof(diameter), diameter, note FROM screws ORDER BY gauge").rows;
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0], (std::vector<std::string>{"integer", "6", "real", "0.138", "common, fine"}));
    // A quoted field may span lines, and its newline is kept.
    EXPECT_EQ(rows[1][4], "two\nlines");
    // An empty number is NULL, an empty text stays text.
    EXPECT_EQ(rows[2], (std::vector<std::string>{"integer", "10", "null", "NULL", ""}));
}

TEST_F(BuildTest, SearchIndexHoldsEveryTopicButSectionRowsAsPlainWords)
{
    // Only topics 10 and 20 appear. Section topics 21 and 70 have no row.
    auto rows = query(db(), "SELECT id, content FROM text_search ORDER BY rowid").rows;
    ASSERT_EQ(rows.size(), 2u);
    // Reading order: chapter 1 (topic 10) before chapter 2 (topic 20).
    EXPECT_EQ(rows[0][0], "10");
    EXPECT_EQ(rows[1][0], "20");
    // Markup, [[...]] tags, link targets, @value and list keys are gone. Titles, the short title,
    // the description, the text, the list label and values, and the lookup text remain.
    EXPECT_EQ(rows[1][1], "Drying Lumber Drying How green boards season. Boards season slowly; inches of thickness "
                          "take about a year. Stack them with stickers. Species White oak Sugar maple % is kiln dry");
}

TEST_F(BuildTest, FullTextQueriesFindTopicsByStemmedWords)
{
    // offsets() lists every match position, so a longer result means more matches, and the best
    // topic comes first.
    const std::string search = "SELECT id FROM text_search WHERE content MATCH ? ORDER BY length(offsets(text_search)) DESC";
    // Stemming makes "stacking" find "Stack" and "seasons" find "season". "screw sizes" matches
    // only topic 10's title.
    for (const char* term : {"stacking", "seasons", "maple", "kiln", "screw sizes"}) {
        sqlite3* conn = nullptr;
        // Each term opens its own connection, and it is closed before the next term.
        sqlite3_open_v2(db().c_str(), &conn, SQLITE_OPEN_READONLY, nullptr);
        sqlite3_stmt* stmt = nullptr;
        ASSERT_EQ(sqlite3_prepare_v2(conn, search.c_str(), -1, &stmt, nullptr), SQLITE_OK);
        // SQLITE_STATIC does not copy the text, which is fine because the term literal outlives
        // the statement.
        sqlite3_bind_text(stmt, 1, term, -1, SQLITE_STATIC);
        std::vector<std::string> ids;
        while (sqlite3_step(stmt) == SQLITE_ROW)
            ids.push_back(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)));
        sqlite3_finalize(stmt);
        sqlite3_close(conn);
        EXPECT_EQ(ids, std::vector<std::string>{std::string(term) == "screw sizes" ? "10" : "20"}) << term;
    }
}

TEST_F(BuildTest, KeywordsCountTopicsAndOccurrences)
{
    auto rows = query(db(), "SELECT keyword, topics, occurrences FROM keywords WHERE keyword IN ('drying', 'season', 'screw')"
                            " ORDER BY keyword").rows;
    // Words are lowercased. In topic 20, "drying" appears in the title and the short title, and
    // "season" in the description and the text, so each has two occurrences in one topic.
    EXPECT_EQ(rows, (std::vector<std::vector<std::string>>{{"drying", "1", "2"}, {"screw", "1", "1"}, {"season", "1", "2"}}));
}

// photo.png must match its source byte for byte. Bytes 1 to 3 of a PNG signature spell "PNG",
// which shows tour.png was rendered.
TEST_F(BuildTest, ImagesAreCopiedAndDrawingsRendered)
{
    EXPECT_EQ(out.read("res/photo.png"), "not really a png, copied as it is");
    EXPECT_EQ(out.read("res/tour.png").substr(1, 3), "PNG");
}

// A second build into a fresh directory, with no res level, must give identical bytes, so nothing
// that changes between runs may reach the output.
TEST_F(BuildTest, TheSameSourcesGiveTheSameBytes)
{
    TempDir again;
    ASSERT_TRUE(buildLibrary(src.path(), again.path(), plist).empty());
    for (const char* name : {"library.plist", "library_v2.db", "tour.png", "photo.png"}) {
        EXPECT_FALSE(again.read(name).empty()) << name;
        EXPECT_EQ(again.read(name), out.read(std::string("res/") + name)) << name;
    }
}

// Each case builds a source tree holding only that one file. It must give exactly one error, with
// its place, and leave no res directory behind.
TEST(BuildErrors, AreReportedWithTheirPlaceAndNothingIsWritten)
{
    struct Case {
        const char* file;
        const char* text;
        const char* place;
        const char* message;
    };
    // An empty message matches any text, since find("") returns 0. A place has a line number when
    // a line is at fault; a duplicate id is placed at its second use and names the first. The
    // place is the bare file name when the whole file fails.
    const Case cases[] = {
        {"library.yaml", "library: [unclosed\n", "library.yaml:2", ""},
        {"chapters/a.yaml", "title: no id\n", "chapters/a.yaml:1", "the record has no chapterId"},
        {"chapters/b.yaml", "chapterId: 1\ntopics:\n  - {topicId: 5}\n  - {topicId: 5}\n", "chapters/b.yaml:4",
         "the id 5 of topics is already used at chapters/b.yaml:3"},
        {"library.yaml", "sources: {}\nsources: {}\n", "library.yaml:2", "the root key sources is already set"},
        {"library.yaml", "count: !!int many\n", "library.yaml:1", "!!int needs a whole number"},
        {"library.yaml", "sources: &s\n  again: *s\n", "library.yaml:1", "an alias names a mapping or list that holds it"},
        {"chapters/c.yaml", "chapterId: 3\ntopics:\n  - &t {topicId: 5, self: *t}\n", "chapters/c.yaml:3",
         "an alias names a mapping"},
        {"tables/parts.csv", "a,b\n1,2,3\n", "tables/parts.csv:2", "the row has 3 fields, the header 2"},
        {"tables/parts.csv", "a,b\n\"1,2\n", "tables/parts.csv:2", "a quoted field is not closed"},
        {"tables/parts.csv", "a:DATE\n1\n", "tables/parts.csv:1", "unknown column type DATE"},
        {"tables/keywords.csv", "a\n1\n", "tables/keywords.csv", "cannot name a table"},
        {"images/broken.svg", "<svg", "images/broken.svg", "rsvg-convert failed on the drawing"},
    };
    for (const auto& c : cases) {
        TempDir src, out;
        src.write(c.file, c.text);
        LibplistIO plist;
        auto errors = buildLibrary(src.path(), out.file("res"), plist);
        ASSERT_EQ(errors.size(), 1u) << c.file << ": " << c.text << describe(errors);
        EXPECT_EQ(errors[0].place, c.place) << c.text;
        EXPECT_NE(errors[0].message.find(c.message), std::string::npos) << errors[0].message;
        EXPECT_FALSE(std::filesystem::exists(out.file("res"))) << c.text;
    }
}

} // namespace

namespace fb::content {
namespace {

// Capitals are folded beyond ASCII, punctuation splits words, and ß stays as it is.
TEST(SearchWords, FoldCapitalsAsTheSearchFoldsTypedText)
{
    EXPECT_EQ(searchWords("Über-Maß, ÉCROU and 3/8\" Bolt"),
              (std::vector<std::string>{"über", "maß", "écrou", "and", "3", "8", "bolt"}));
}

} // namespace
} // namespace fb::content
