// A library in a temporary folder with a library database written here with
// SQLite, the way the content toolchain lays it out: an FTS4 index with the
// porter tokenizer and a keyword table.
#pragma once

#include "tests/state/StateFixture.h"

#include <sqlite3.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace fb::test {

// One row of the full-text index: a topic id and the text searched for it.
struct IndexedTopic {
    std::string id;
    std::string content;
};

// One row of the keywords table. The counts are bound as text, and SQLite's INTEGER affinity
// stores them as numbers.
struct Keyword {
    std::string keyword;
    int topics;
    int occurrences;
};

// The database goes into the resources folder as library_v2.db, beside whatever StateFixture puts
// there.
struct SearchFixture : StateFixture {
    std::string databasePath() const { return resources.file("library_v2.db"); }

    // Call this at most once per fixture: the CREATE statements have no IF NOT EXISTS, so a second
    // call fails on them.
    void writeDatabase(const std::vector<IndexedTopic>& index, const std::vector<Keyword>& keywords)
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(databasePath().c_str(), &db), SQLITE_OK);
        // notindexed=id keeps topic ids out of matches. The porter tokenizer stems both the stored
        // text and the queries.
        exec(db, "CREATE VIRTUAL TABLE text_search USING fts4(id, content, notindexed=id, tokenize=porter)");
        exec(db, "CREATE TABLE keywords (keyword TEXT PRIMARY KEY, topics INTEGER, occurrences INTEGER)");
        for (const auto& row : index)
            insert(db, "INSERT INTO text_search (id, content) VALUES (?, ?)", {row.id, row.content});
        for (const auto& row : keywords)
            insert(db, "INSERT INTO keywords VALUES (?, ?, ?)",
                   {row.keyword, std::to_string(row.topics), std::to_string(row.occurrences)});
        sqlite3_close(db);
    }

private:
    // A failed ASSERT returns only from this helper, so the caller keeps going.
    static void exec(sqlite3* db, const char* sql)
    {
        ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    }

    static void insert(sqlite3* db, const char* sql, const std::vector<std::string>& values)
    {
        sqlite3_stmt* statement = nullptr;
        ASSERT_EQ(sqlite3_prepare_v2(db, sql, -1, &statement, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
        for (std::size_t i = 0; i < values.size(); ++i)
            sqlite3_bind_text(statement, int(i) + 1, values[i].c_str(), -1, SQLITE_TRANSIENT);
        EXPECT_EQ(sqlite3_step(statement), SQLITE_DONE) << sqlite3_errmsg(db);
        sqlite3_finalize(statement);
    }
};

} // namespace fb::test
