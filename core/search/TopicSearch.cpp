/*
 * Runs the header-bar search against the library database through two statements prepared once in
 * the constructor and finalized with the connection in the destructor. handleSearchForTerm clears
 * the three lists, stores and saves the typed text, then either lists the remembered topics when
 * nothing is typed or fills topics from the full-text query on the cleaned term, keywords from a
 * prefix match on the typed text, and at most five remembered hits. The choose methods turn a
 * selected row into a topic id while updating the hit counters.
 */
#include "core/search/TopicSearch.h"

#include "core/library/Library.h"
#include "core/search/SearchTerm.h"
#include "core/value/Utf8Chars.h"

#include <sqlite3.h>

namespace fb {
namespace {

// The offsets() text holds four numbers per matched occurrence, so the
// longest, give or take the digits of the numbers, belongs to the topic
// with the most matches.
const char* const kSearchSql =
    "SELECT id FROM text_search WHERE content MATCH ? ORDER BY length(offsets(text_search)) DESC";
// Parameter 1 is the prefix length and parameter 2 the lowercase prefix compared with the
// keyword's first characters.
const char* const kKeywordsSql =
    "SELECT keyword FROM keywords WHERE substr(keyword, 1, ?) = ? ORDER BY topics DESC, occurrences DESC;";

constexpr std::size_t kShownHits = 5;

// Answers null on failure; finalizing first releases whatever sqlite3_prepare_v2 may have left.
sqlite3_stmt* prepare(sqlite3* db, const char* sql)
{
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) != SQLITE_OK) {
        sqlite3_finalize(statement);
        return nullptr;
    }
    return statement;
}

std::string columnText(sqlite3_stmt* statement)
{
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
    // Copies by the column's byte count rather than up to a NUL; a NULL column gives an empty
    // string.
    return text ? std::string(text, std::size_t(sqlite3_column_bytes(statement, 0))) : std::string();
}

// Every row's first column. A query the engine rejects part-way, such as a
// full-text expression it cannot parse, counts as finding nothing.
std::vector<std::string> stepAll(sqlite3_stmt* statement)
{
    std::vector<std::string> rows;
    int status;
    while ((status = sqlite3_step(statement)) == SQLITE_ROW)
        rows.push_back(columnText(statement));
    // Resetting leaves the statement ready for the next search, which rebinds its parameters
    // before stepping.
    sqlite3_reset(statement);
    if (status != SQLITE_DONE)
        rows.clear();
    return rows;
}

} // namespace

TopicSearch::TopicSearch(Library* library)
    : library(library)
    , saveState([library] { library->saveStates(); })
{
    prepSearch();
}

TopicSearch::~TopicSearch()
{
    sqlite3_finalize(searchStatement_);
    sqlite3_finalize(keywordsStatement_);
    Library::closeLibraryDb(db_);
}

void TopicSearch::prepSearch()
{
    // When the open fails, both statements stay null and the find methods return early.
    db_ = library->openLibraryDb();
    if (!db_)
        return;
    searchStatement_ = prepare(db_, kSearchSql);
    keywordsStatement_ = prepare(db_, kKeywordsSql);
}

void TopicSearch::resetSearch()
{
    topicIds.clear();
    keywords.clear();
    searchHits.clear();
}

void TopicSearch::handleSearchForTerm(const std::string& text)
{
    resetSearch();
    library->searchTerm = text;
    // Saves before searching, so the stored term is written whatever the queries find.
    saveState();

    if (text.empty()) {
        // With nothing typed, currentTerm is cleared, so a later chooseResult counts the hit under
        // an empty term.
        topicIds = library->topicIdsFromSearchHits();
        showAutocomplete = false;
        currentTerm.clear();
        return;
    }

    // Only the full-text query uses the cleaned term; keywords and remembered hits take the text
    // as typed.
    currentTerm = cleanSearchTerm(text);
    findTopics();
    findKeywords(text);
    searchHits = library->searchHitsForPhrase(text);
    if (searchHits.size() > kShownHits)
        searchHits.resize(kShownHits);
}

void TopicSearch::findTopics()
{
    if (!searchStatement_)
        return;
    // SQLITE_TRANSIENT makes SQLite take its own copy of the term for the binding.
    sqlite3_bind_text(searchStatement_, 1, currentTerm.data(), int(currentTerm.size()), SQLITE_TRANSIENT);
    // Ids with no topic in the current content are dropped; the rest keep the query's order.
    for (std::string& id : stepAll(searchStatement_))
        if (hasTopic(id))
            topicIds.push_back(std::move(id));
}

void TopicSearch::findKeywords(const std::string& text)
{
    if (!keywordsStatement_)
        return;
    // The prefix is measured as the typed text, in UTF-16 code units.
    const std::string lower = lowercaseText(text);
    sqlite3_bind_int64(keywordsStatement_, 1, sqlite3_int64(utf16Length(text)));
    sqlite3_bind_text(keywordsStatement_, 2, lower.data(), int(lower.size()), SQLITE_TRANSIENT);
    keywords = stepAll(keywordsStatement_);
}

bool TopicSearch::hasTopic(const std::string& topicId) const
{
    return library->topicDictFor(topicId) != nullptr;
}

std::optional<std::string> TopicSearch::chooseResult(const std::string& topicId)
{
    if (!hasTopic(topicId))
        return std::nullopt;
    // Counts under the cleaned term, not the typed text.
    library->incrementHitCounterForTerm(currentTerm, topicId);
    showingResults = false;
    return topicId;
}

void TopicSearch::chooseKeyword(const std::string& keyword)
{
    showingResults = true;
    showAutocomplete = false;
    handleSearchForTerm(keyword);
}

std::optional<std::string> TopicSearch::chooseSearchHit(std::size_t row)
{
    if (row >= searchHits.size() || !hasTopic(searchHits[row].topicId))
        return std::nullopt;
    SearchHit& hit = searchHits[row];
    library->incrementHitCounterForTerm(hit.searchTerm, hit.topicId);
    // Reads the counter back after the increment so the row shows the new count.
    hit.counter = library->searchHits.at(searchHitKey(hit.searchTerm, hit.topicId)).counter;
    return hit.topicId;
}

} // namespace fb
