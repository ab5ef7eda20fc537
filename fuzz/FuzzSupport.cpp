/*
 * Builds the fixture that the fuzz targets share. Small helpers turn string pairs into
 * property-list dicts and arrays, and sampleContent assembles a content tree from them. World
 * stores that tree in a MemoryPlist under the resource folder, next to a SQLite file made in the
 * process's scratch folder, and fills an Environment with pointers to that plist and to its own
 * clock, calendar and formatter. MemoryPlist keeps trees that were put as trees and keeps written
 * files as XML bytes, and a write to a path drops any tree stored there.
 */
#include "fuzz/FuzzSupport.h"

#include "core/library/Library.h"
#include "platform/icu/IcuCalendarService.h"
#include "platform/icu/IcuDateFormatter.h"
#include "platform/plist/LibplistIO.h"
#include "tests/support/FixedClock.h"

#include <sqlite3.h>

#include <cstdlib>
#include <filesystem>
#include <initializer_list>
#include <stdexcept>
#include <utility>

namespace fb::fuzz {
namespace {

namespace fs = std::filesystem;

using Pairs = std::initializer_list<std::pair<const char*, const char*>>;

// Every value is set as text, so numbers and flags such as "YES" reach the content as strings.
DictRef record(Pairs pairs)
{
    auto dict = PlistDict::make();
    for (const auto& [key, value] : pairs)
        dict->set(key, value);
    return dict;
}

ArrayRef list(std::initializer_list<const char*> items)
{
    auto array = PlistArray::make();
    for (const char* item : items)
        array->append(item);
    return array;
}

// Units are keyed by their position rather than by their own unitsId, so three members get the
// keys "1" to "3" and maxUnitsId "3". The default unit is always "1".
void addUnitType(const DictRef& unitTypes, const char* id, std::initializer_list<Pairs> members)
{
    auto family = record({{"unitTypeId", id}, {"title", "Family"}, {"defaultUnitsId", "1"}});
    family->set("maxUnitsId", std::to_string(members.size()));
    auto units = PlistDict::make();
    int n = 0;
    for (const Pairs& unit : members)
        units->set(std::to_string(++n), record(unit));
    family->set("units", units);
    unitTypes->set(id, family);
}

// mkdtemp rewrites the trailing XXXXXX in place, which is why it is given the string's own buffer.
// The destructor ignores removal errors so that it never throws.
class Scratch {
public:
    Scratch()
    {
        std::string pattern = (fs::temp_directory_path() / "fieldbook-fuzz-XXXXXX").string();
        if (!::mkdtemp(pattern.data()))
            throw std::runtime_error("cannot make a scratch folder");
        path = pattern;
    }
    ~Scratch()
    {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
    std::string path;
};

// The table is dropped first, so an existing file is filled again from scratch. The rows cover
// awkward values: a NULL size, the text "(null)", a placeholder-looking note, 1e300, an empty note
// and embedded quotes.
void makeDatabase(const std::string& path)
{
    sqlite3* db = nullptr;
    if (sqlite3_open(path.c_str(), &db) != SQLITE_OK)
        throw std::runtime_error("cannot create " + path);
    const char* sql = "DROP TABLE IF EXISTS items;"
                      "CREATE TABLE items (name TEXT, size REAL, sort INTEGER, note TEXT);"
                      "INSERT INTO items VALUES ('two by four', 3.5, 1, 'common'), ('one by six', 5.5, 2, NULL),"
                      "('sheet', 48, 3, '(null)'), ('it''s \"quoted\"', -1, 4, '[[a.value]]'),"
                      "('wide', 1e300, 5, ''), ('nothing', NULL, 6, 'x');";
    char* message = nullptr;
    // The handle is closed before any throw, and the error message is freed whatever the status.
    const int status = sqlite3_exec(db, sql, nullptr, nullptr, &message);
    sqlite3_free(message);
    sqlite3_close(db);
    if (status != SQLITE_OK)
        throw std::runtime_error("cannot fill " + path);
}

} // namespace

// The pieces on either side of each separator are kept, so "a,,b" split on "," gives "a", "" and
// "b", and a trailing separator gives an empty last piece. An empty separator returns the whole
// text as one piece, since find would otherwise match at 0 forever.
std::vector<std::string_view> split(std::string_view text, std::string_view separator)
{
    std::vector<std::string_view> pieces;
    for (;;) {
        const std::size_t at = text.find(separator);
        if (at == std::string_view::npos || separator.empty()) {
            pieces.push_back(text);
            return pieces;
        }
        pieces.push_back(text.substr(0, at));
        text.remove_prefix(at + separator.size());
    }
}

// Trees are checked first and handed out as deep copies, so a caller that changes the result
// leaves the stored tree as it was. Byte files are parsed again on every read.
std::optional<PlistValue> MemoryPlist::read(const std::string& path)
{
    if (auto tree = trees_.find(path); tree != trees_.end())
        return PlistValue(tree->second).deepCopy();
    auto file = files_.find(path);
    if (file == files_.end())
        return std::nullopt;
    return LibplistIO::parse(file->second);
}

// Erasing the tree makes later reads see the XML just written instead of the tree that was put.
bool MemoryPlist::write(const std::string& path, const PlistValue& root)
{
    trees_.erase(path);
    files_[path] = LibplistIO::toXml(root);
    return true;
}

bool MemoryPlist::exists(const std::string& path)
{
    return files_.count(path) || trees_.count(path);
}

// Only byte files move. The move fails when the source is missing or the target already holds
// bytes, and trees stay where they are.
bool MemoryPlist::moveAside(const std::string& path, const std::string& newPath)
{
    auto file = files_.find(path);
    if (file == files_.end() || files_.count(newPath))
        return false;
    files_[newPath] = std::move(file->second);
    files_.erase(file);
    return true;
}

// The pointer points into the map and stays good only until that entry is written, moved or
// cleared.
const std::string* MemoryPlist::bytes(const std::string& path) const
{
    auto file = files_.find(path);
    return file == files_.end() ? nullptr : &file->second;
}

// The folder is made on the first call and removed when the program exits. A failure throws from
// this first call.
const std::string& scratchFolder()
{
    static const Scratch scratch;
    return scratch.path;
}

// The ids cross-refer: the library lists book "b", the book lists chapters "c1" and "c2", each
// chapter lists its topic ids, and every topic names its chapter back.
DictRef sampleContent()
{
    auto root = PlistDict::make();
    auto settings = record({{"title", "Fuzz Library"}, {"libraryId", "fuzz"}, {"version", "1"}});
    settings->set("books", list({"b"}));
    root->set("library", settings);

    auto books = PlistDict::make();
    auto book = record({{"bookId", "b"}, {"title", "Book"}});
    book->set("chapters", list({"c1", "c2"}));
    books->set("b", book);
    root->set("books", books);

    auto chapters = PlistDict::make();
    auto c1 = record({{"chapterId", "c1"}, {"title", "One"}, {"section", "First"}});
    c1->set("topics", list({"1", "2", "t"}));
    chapters->set("c1", c1);
    auto c2 = record({{"chapterId", "c2"}, {"title", "Two"}});
    c2->set("topics", list({"3"}));
    chapters->set("c2", c2);
    root->set("chapters", chapters);

    auto topics = PlistDict::make();
    topics->set("1", record({{"topicId", "1"}, {"chapterId", "c1"}, {"title", "Page"}, {"type", "page"}}));
    topics->set("2", record({{"topicId", "2"}, {"chapterId", "c1"}, {"title", "Section"}, {"type", "section"}}));
    topics->set("3", record({{"topicId", "3"}, {"chapterId", "c2"}, {"title", "Other"}, {"type", "calc"}}));
    auto calc = record({{"topicId", "t"}, {"chapterId", "c1"}, {"title", "Calculator"}, {"type", "calc"},
                        {"shortTitle", "Calc"}, {"desc", "All the fields"}});
    auto fields = PlistArray::make();
    // Each unitTypeId and defaultUnitsId refers to a unit type added below. For example, "len"
    // takes type "2", unit "3", whose entry is "feet".
    for (Pairs field : std::initializer_list<Pairs>{
             {{"fieldId", "a"}, {"fieldType", "entry"}, {"unitTypeId", "1"}, {"defaultUnitsId", "1"}, {"defaultValue", "3"},
              {"sendToTape", "YES"}},
             {{"fieldId", "b"}, {"fieldType", "entry"}, {"unitTypeId", "1"}, {"defaultUnitsId", "1"}, {"defaultValue", "0"}},
             {{"fieldId", "len"}, {"fieldType", "entry"}, {"unitTypeId", "2"}, {"defaultUnitsId", "3"}, {"defaultValue", "8"}},
             {{"fieldId", "name"}, {"fieldType", "entry"}, {"unitTypeId", "3"}, {"defaultUnitsId", "1"}, {"defaultValue", "Ann"}},
             {{"fieldId", "price"}, {"fieldType", "entry"}, {"unitTypeId", "5"}, {"defaultUnitsId", "1"}, {"defaultValue", "4.50"}},
             {{"fieldId", "day"}, {"fieldType", "entry"}, {"unitTypeId", "6"}, {"defaultUnitsId", "1"}, {"defaultValue", "now"}},
             {{"fieldId", "to"}, {"fieldType", "entry"}, {"unitTypeId", "6"}, {"defaultUnitsId", "1"}, {"defaultValue", "2020-02-03"}},
             {{"fieldId", "i"}, {"fieldType", "loop"}, {"start", "1"}, {"end", "3"}, {"increment", "1"}, {"comparison", "<="},
              {"maxCount", "100"}},
             {{"fieldId", "pick"}, {"fieldType", "list"}, {"defaultValue", "2"}, {"keyValues", "1|One\n2|Two\n3|Three"}},
             {{"fieldId", "c"}, {"fieldType", "calc"}, {"unitTypeId", "1"}, {"defaultUnitsId", "1"}, {"format", "0.2"},
              {"equation", "a*b+len/2"}, {"sendToTape", "YES"}},
             {{"fieldId", "old"}, {"fieldType", "calc"}, {"unitTypeId", "1"}, {"defaultUnitsId", "1"}, {"oldStyle", "YES"},
              {"equation", "[[a.value]]+[[i.value]]"}},
             {{"fieldId", "sum"}, {"fieldType", "calc"}, {"unitTypeId", "1"}, {"defaultUnitsId", "1"}, {"oldStyle", "NO"},
              {"accumulator", "YES"}, {"initialValue", "[[a.value]]"}, {"equation", "[[sum.value]]+[[i.value]]"}},
             {{"fieldId", "range"}, {"fieldType", "lookup"}, {"unitTypeId", "1"}, {"defaultUnitsId", "1"}, {"equation", "a"},
              {"valueRanges", " | 2 | small\n2 | 10 | @value fits\n10 | | large"}, {"showBox", "YES"}},
             {{"fieldId", "rows"}, {"fieldType", "db"},
              {"sql", "SELECT name, size, note FROM items WHERE size > [[b.value]] ORDER BY sort"}},
             {{"fieldId", "note"}, {"fieldType", "text"}, {"text", "[[a.formatted]] by [[len.formatted]]"}},
             {{"fieldId", "gap"}, {"fieldType", "spacer"}, {"label", "<b>Results</b>"}, {"spaceSize", "24"}},
         })
        fields->append(record(field));
    calc->set("fields", fields);
    topics->set("t", calc);
    root->set("topics", topics);

    // Type "4" is never added, so no field here refers to it.
    auto unitTypes = PlistDict::make();
    addUnitType(unitTypes, "1", {{{"unitsId", "1"}, {"title", "Number"}, {"label", "#"}, {"entry", "numeric"}}});
    addUnitType(unitTypes, "2",
                {{{"unitsId", "1"}, {"title", "Feet"}, {"label", "ft"}, {"entry", "numeric"}, {"factor", "3.28084"},
                  {"metricUnitsId", "2"}},
                 {{"unitsId", "2"}, {"title", "Meters"}, {"label", "m"}, {"entry", "numeric"}, {"factor", "1"},
                  {"usUnitsId", "1"}},
                 {{"unitsId", "3"}, {"title", "Length"}, {"label", "ft-in"}, {"entry", "feet"}, {"factor", "3.28084"}}});
    addUnitType(unitTypes, "3", {{{"unitsId", "1"}, {"title", "Text"}, {"label", "text"}, {"entry", "text"}}});
    addUnitType(unitTypes, "5",
                {{{"unitsId", "1"}, {"title", "Dollars"}, {"symbol", "$"}, {"entry", "money"}, {"factor", "1"}},
                 {{"unitsId", "2"}, {"title", "Euros"}, {"symbol", "€"}, {"entry", "money"}, {"factor", "0.5"}}});
    addUnitType(unitTypes, "6", {{{"unitsId", "1"}, {"title", "Date"}, {"symbol", "yyyy-MM-dd"}, {"entry", "date"}}});
    root->set("unitTypes", unitTypes);
    return root;
}

struct World::Services {
    test::FixedClock clock{600000000}; // Monday 6 January 2020 10:40 UTC
    IcuCalendarService calendar{"UTC"};
    IcuDateFormatter dateFormatter;
};

// The database is made only when the file is missing, so later Worlds in the same process reuse
// the one already filled.
World::World() : services_(std::make_unique<Services>())
{
    const std::string resources = scratchFolder() + "/resources";
    fs::create_directories(resources);
    if (!fs::exists(resources + "/library_v2.db"))
        makeDatabase(resources + "/library_v2.db");
    env.resourceDir = resources;
    env.documentsDir = "/documents";
    env.temporaryDir = scratchFolder();
    env.buildVersion = "42";
    env.plist = &plist;
    env.clock = &services_->clock;
    env.calendar = &services_->calendar;
    env.dateFormatter = &services_->dateFormatter;
    // The content is stored as a tree, so clearFiles keeps it while it discards any state bytes.
    plist.put(resources + "/library.plist", sampleContent());
}

World::~World() = default;

// Each call builds a separate Library from the same environment, so it reads the content and the
// state file afresh.
std::unique_ptr<Library> World::open()
{
    return std::make_unique<Library>(env);
}

} // namespace fb::fuzz
