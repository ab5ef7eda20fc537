// The search behind the header bar: every keystroke runs the typed text
// through the full-text index, the keyword completions and the memory of
// earlier hits, and the screen shows the three lists this object holds.
//
// The searcher keeps its own connection to the library database and its two
// statements for its whole life; each search only binds, steps and resets
// them. The typed text reaches SQLite only as a bound parameter.
#pragma once

#include "core/library/SearchHit.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace fb {

class Library;

class TopicSearch {
public:
    // Opens the library database and prepares the statements. When either
    // fails, every search finds no results and no completions.
    explicit TopicSearch(Library* library);
    ~TopicSearch();
    TopicSearch(const TopicSearch&) = delete;
    TopicSearch& operator=(const TopicSearch&) = delete;

    Library* library;
    // Writes the user state after each search: the library's save at once,
    // unless a screen coalesces the writes of fast typing.
    std::function<void()> saveState;

    // The topics whose text matches, most matches first; with no text typed,
    // every remembered topic, most opened first.
    std::vector<std::string> topicIds;
    // Keywords that begin with the typed text, most widespread first.
    std::vector<std::string> keywords;
    // Up to five remembered hits for the typed text, most opened first.
    std::vector<SearchHit> searchHits;
    // The term of the last full-text query; empty when no text was typed.
    std::string currentTerm;
    // Whether the completion list may show, and whether the results show.
    bool showAutocomplete = false;
    bool showingResults = false;

    void resetSearch();
    // One keystroke: remembers the text as the library's search term, saves
    // the user state and fills the three lists.
    void handleSearchForTerm(const std::string& text);

    // A row of the results: counts the hit and answers the topic to show as
    // opened from the search (its passages highlight the search term), after
    // which the results close. A topic the content no longer has gives
    // nothing and changes nothing.
    std::optional<std::string> chooseResult(const std::string& topicId);
    // A completion: the results show, the completions close, and the
    // keyword is searched for as if typed.
    void chooseKeyword(const std::string& keyword);
    // The remembered hit in this row of searchHits: counts it and answers
    // the topic to show as opened from the search; the lists stay as they
    // are. A topic the content no longer has gives nothing and changes nothing.
    std::optional<std::string> chooseSearchHit(std::size_t row);

private:
    void prepSearch();
    void findTopics();
    void findKeywords(const std::string& text);
    bool hasTopic(const std::string& topicId) const;

    sqlite3* db_ = nullptr;
    sqlite3_stmt* searchStatement_ = nullptr;
    sqlite3_stmt* keywordsStatement_ = nullptr;
};

} // namespace fb
