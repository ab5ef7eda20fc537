/*
 * Writes the library database into a scratch file next to the target and renames it into place
 * only when every statement has succeeded. The small Database wrapper keeps the first SQLite error
 * it meets. Once error_ is set, every later exec and insertAll does nothing, so callers issue a
 * whole sequence of statements and check error() once at the end. Each CSV table becomes a table
 * of the same name, and writeSearchTables then adds the full-text index and the keyword counts
 * built from the topics' search text.
 */
#include "app/content/LibraryDatabase.h"

#include "app/content/SearchText.h"

#include <sqlite3.h>

#include <cctype>
#include <cstdio>
#include <map>
#include <set>

namespace fb::content {
namespace {

class Database {
public:
    explicit Database(const std::string& path)
    {
        // When SQLite cannot even allocate a handle, db_ stays null, which fail reports as out of
        // memory.
        if (sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK)
            fail("cannot create the database: ");
    }
    ~Database() { sqlite3_close(db_); }
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    bool ok() const { return error_.empty(); }
    const std::string& error() const { return error_; }

    void exec(const std::string& sql)
    {
        if (ok() && sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK)
            fail(sql + ": ");
    }

    // Runs an insert once per row; bind binds the row's values.
    template <typename Rows, typename Bind>
    void insertAll(const std::string& sql, const Rows& rows, Bind bind)
    {
        if (!ok())
            return;
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &stmt, nullptr) != SQLITE_OK) {
            fail(sql + ": ");
            return;
        }
        for (const auto& row : rows) {
            bind(stmt, row);
            if (sqlite3_step(stmt) != SQLITE_DONE) {
                fail(sql + ": ");
                break;
            }
            // Resetting and clearing the bindings lets the one prepared statement serve the next
            // row with no values left over from this one.
            sqlite3_reset(stmt);
            sqlite3_clear_bindings(stmt);
        }
        sqlite3_finalize(stmt);
    }

private:
    void fail(const std::string& context) { error_ = context + (db_ ? sqlite3_errmsg(db_) : "out of memory"); }

    sqlite3* db_ = nullptr;
    std::string error_;
};

std::string quoted(const std::string& name)
{
    return "\"" + name + "\"";
}

void bindText(sqlite3_stmt* stmt, int index, const std::string& text)
{
    sqlite3_bind_text(stmt, index, text.c_str(), int(text.size()), SQLITE_TRANSIENT);
}

void writeTable(Database& db, const CsvTable& table)
{
    std::string columns, placeholders;
    for (const auto& column : table.columns) {
        // Column names are quoted so any identifier from the CSV header works, and the type is
        // passed through as written. One placeholder is added per column.
        columns += (columns.empty() ? "" : ", ") + quoted(column.name) + " " + column.type;
        placeholders += placeholders.empty() ? "?" : ", ?";
    }
    db.exec("CREATE TABLE " + quoted(table.name) + " (" + columns + ")");
    db.insertAll("INSERT INTO " + quoted(table.name) + " VALUES (" + placeholders + ")", table.rows,
                 [&](sqlite3_stmt* stmt, const std::vector<std::string>& row) {
                     // SQLite parameters count from 1, so value i goes to placeholder i + 1. For
                     // columns (name TEXT, width REAL) and the row {"oak", ""}, "oak" is bound as
                     // text and width as NULL.
                     for (std::size_t i = 0; i < row.size(); ++i) {
                         // An empty number is no number at all.
                         if (row[i].empty() && table.columns[i].type != "TEXT")
                             sqlite3_bind_null(stmt, int(i + 1));
                         else
                             bindText(stmt, int(i + 1), row[i]);
                     }
                 });
}

struct KeywordCount {
    int topics = 0;
    int occurrences = 0;
};

void writeSearchTables(Database& db, const PlistDict& root)
{
    auto topics = root.getDict("topics");
    std::vector<std::pair<std::string, std::string>> rows;
    std::map<std::string, KeywordCount> keywords;
    for (const auto& id : topicsInReadingOrder(root)) {
        std::string text = searchTextForTopic(*topics->getDict(id));
        std::set<std::string> inTopic;
        for (const auto& word : searchWords(text)) {
            // occurrences counts every appearance, while topics counts a word once per topic
            // through inTopic. A word seen twice in one topic and once in another ends with topics
            // 2 and occurrences 3.
            auto& count = keywords[word];
            ++count.occurrences;
            if (inTopic.insert(word).second)
                ++count.topics;
        }
        rows.emplace_back(id, std::move(text));
    }

    // notindexed=id stores each topic's id without making it searchable, and the porter tokenizer
    // matches words by their stem.
    db.exec("CREATE VIRTUAL TABLE text_search USING fts4(id, content, notindexed=id, tokenize=porter)");
    db.insertAll("INSERT INTO text_search (id, content) VALUES (?, ?)", rows,
                 [](sqlite3_stmt* stmt, const std::pair<std::string, std::string>& row) {
                     bindText(stmt, 1, row.first);
                     bindText(stmt, 2, row.second);
                 });
    db.exec("CREATE TABLE keywords (keyword TEXT PRIMARY KEY, topics INTEGER, occurrences INTEGER)");
    // The std::map hands over the keywords in sorted order, so the same content inserts the same
    // rows in the same order.
    db.insertAll("INSERT INTO keywords VALUES (?, ?, ?)", keywords,
                 [](sqlite3_stmt* stmt, const std::pair<const std::string, KeywordCount>& row) {
                     bindText(stmt, 1, row.first);
                     sqlite3_bind_int(stmt, 2, row.second.topics);
                     sqlite3_bind_int(stmt, 3, row.second.occurrences);
                 });
}

} // namespace

bool isSearchTableName(const std::string& name)
{
    std::string lower;
    for (unsigned char c : name)
        lower += char(std::tolower(c));
    // Names are compared in lower case because SQLite table names ignore case. sqlite_ is reserved
    // by SQLite, and the text_search_ prefix covers the tables FTS4 creates behind text_search.
    return lower == "keywords" || lower == "text_search" || lower.rfind("text_search_", 0) == 0 ||
           lower.rfind("sqlite_", 0) == 0;
}

bool writeLibraryDatabase(const std::string& path, const std::vector<CsvTable>& tables, const PlistDict& root,
                          Diagnostics& errors)
{
    const std::string partial = path + ".partial";
    // A scratch file left by an earlier run is removed so the new database starts empty.
    std::remove(partial.c_str());
    std::string error;
    {
        Database db(partial);
        // A scratch file that is thrown away on failure needs no journal. The whole write is one
        // transaction, and VACUUM compacts the file before the rename.
        db.exec("PRAGMA journal_mode = OFF");
        db.exec("BEGIN");
        for (const auto& table : tables)
            writeTable(db, table);
        writeSearchTables(db, root);
        db.exec("COMMIT");
        db.exec("VACUUM");
        // Closing the block closes the database before the rename and the cleanup below.
        error = db.error();
    }
    if (error.empty() && std::rename(partial.c_str(), path.c_str()) != 0)
        error = "cannot replace " + path;
    if (error.empty())
        return true;
    // On any failure the scratch file is deleted and the file at path is left as it was.
    std::remove(partial.c_str());
    errors.push_back({"library_v2.db", error});
    return false;
}

} // namespace fb::content
