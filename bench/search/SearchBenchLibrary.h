// A library of 10,000 topics for the search benchmarks: made-up words with
// frequencies falling off with rank in the full-text index and the keyword
// table, and the state file of a user of some months, all in a temporary
// folder that goes with the program.
#pragma once

#include "core/library/Library.h"
#include "core/search/SearchTerm.h"
#include "core/value/NumberText.h"
#include "platform/plist/LibplistIO.h"

#include <sqlite3.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace fb::bench {

// 100 chapters of 100 topics make the 10,000 topics, with ids "1" to "10000".
constexpr int kChapters = 100;
constexpr int kTopicsPerChapter = 100;
// Also the number of ranks in the word-frequency distribution of writeDatabase.
constexpr int kVocabulary = 5000;
// Of these, every fourth word is a stop word: 50 of the 200.
constexpr int kWordsPerTopic = 200;
// Split evenly over three tapes of 100 records each.
constexpr int kTapeRecords = 300;
constexpr int kTopicStates = 300;
constexpr int kSearchHits = 200;
// Also the length of the history and the clipboard.
constexpr int kFavorites = 50;

// Gives 1-based ids that are distinct while topic < kTopicsPerChapter. For example, topicId(0, 0)
// is "1", topicId(3, 7) is "308" and topicId(99, 99) is "10000".
inline std::string topicId(int chapter, int topic)
{
    return std::to_string(chapter * kTopicsPerChapter + topic + 1);
}

// Pronounceable made-up words, distinct by construction.
inline std::vector<std::string> makeVocabulary()
{
    // Index i+1 is written in base 20, lowest digit first, with each digit spelled as a syllable
    // and an "x" at the end. For example, i=0 gives "rox", i=19 gives "karox" and i=20 gives
    // "rorox". Indices up to 5,000 need at most three syllables.
    const char* const syllables[] = {"ka", "ro", "ti", "mu", "sel", "bra", "nor", "vi", "qua", "len",
                                     "dor", "pa", "zen", "gri", "fo", "lum", "ste", "wa", "hin", "cor"};
    std::vector<std::string> words;
    for (int i = 0; i < kVocabulary; ++i) {
        std::string word;
        for (int n = i + 1; n > 0; n /= 20)
            word += syllables[n % 20];
        words.push_back(word + "x");
    }
    return words;
}

// Member order matters. vocabulary is filled before the constructor body uses it, env.plist points
// at io, and library stays empty until the files exist.
struct BenchLibrary {
    std::filesystem::path folder;
    LibplistIO io;
    Environment env;
    std::vector<std::string> vocabulary = makeVocabulary();
    std::unique_ptr<Library> library;

    BenchLibrary()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "search-bench-XXXXXX").string();
        // mkdtemp rewrites the XXXXXX in place, so it needs the writable buffer of a non-const
        // string.
        folder = ::mkdtemp(pattern.data());
        env.resourceDir = folder.string();
        env.documentsDir = folder.string();
        env.temporaryDir = folder.string();
        // Matches the "version" that writeState saves, so the state reads as saved by this same
        // build.
        env.buildVersion = "1";
        env.plist = &io;
        // The content, database and state files are all written before the Library is built from
        // env.
        writeContent();
        writeDatabase();
        writeState();
        library = std::make_unique<Library>(env);
    }

    ~BenchLibrary()
    {
        // The Library is released before the folder holding its files is removed.
        library.reset();
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }

    void writeContent()
    {
        auto root = PlistDict::make();
        auto settings = PlistDict::make();
        auto bookList = PlistArray::make();
        bookList->append("1");
        settings->set("title", "Bench Library");
        settings->set("books", bookList);
        auto books = PlistDict::make();
        auto chapters = PlistDict::make();
        auto topics = PlistDict::make();
        auto chapterIds = PlistArray::make();
        for (int c = 0; c < kChapters; ++c) {
            const std::string chapterId = "c" + std::to_string(c);
            chapterIds->append(chapterId);
            auto topicIds = PlistArray::make();
            for (int t = 0; t < kTopicsPerChapter; ++t) {
                const std::string id = topicId(c, t);
                topicIds->append(id);
                auto topic = PlistDict::make();
                topic->set("topicId", id);
                topic->set("chapterId", chapterId);
                // The index runs from 0 to 9,999 and wraps at 5,000 words, so each word titles two
                // topics.
                topic->set("title", vocabulary[std::size_t(c * kTopicsPerChapter + t) % vocabulary.size()] + " " + id);
                topic->set("type", "calc");
                topics->set(id, topic);
            }
            auto chapter = PlistDict::make();
            chapter->set("chapterId", chapterId);
            chapter->set("title", "Chapter " + chapterId);
            chapter->set("topics", topicIds);
            chapters->set(chapterId, chapter);
        }
        auto book = PlistDict::make();
        book->set("bookId", "1");
        book->set("title", "Handbook");
        book->set("chapters", chapterIds);
        books->set("1", book);
        root->set("library", settings);
        root->set("books", books);
        root->set("chapters", chapters);
        root->set("topics", topics);
        io.write(env.resourceDir + "/library.plist", root);
    }

    // Word frequencies fall off with rank, as in real text; stop words are
    // mixed in as the index would see them.
    void writeDatabase()
    {
        sqlite3* db = nullptr;
        sqlite3_open((env.resourceDir + "/library_v2.db").c_str(), &db);
        // No journal, no syncing and a single transaction keep the build short; the build is not
        // part of any timed loop.
        sqlite3_exec(db, "PRAGMA journal_mode=OFF; PRAGMA synchronous=OFF; BEGIN;", nullptr, nullptr, nullptr);
        // The id column is notindexed, so MATCH searches only content, which the porter tokenizer
        // stems.
        sqlite3_exec(db, "CREATE VIRTUAL TABLE text_search USING fts4(id, content, notindexed=id, tokenize=porter)",
                     nullptr, nullptr, nullptr);
        sqlite3_exec(db, "CREATE TABLE keywords (keyword TEXT PRIMARY KEY, topics INTEGER, occurrences INTEGER)",
                     nullptr, nullptr, nullptr);

        std::vector<double> weights;
        // Weight 1/r gives rank 1 about 1/9.09, roughly 11%, of the draws, and rank 2 half as
        // many.
        for (int r = 1; r <= kVocabulary; ++r)
            weights.push_back(1.0 / r);
        // Returns an index from 0 to 4,999 with probability proportional to its weight.
        std::discrete_distribution<int> rank(weights.begin(), weights.end());
        // A fixed seed gives the same database on every run.
        std::mt19937 random(20240611);
        const char* const stopWords[] = {"the", "a", "of", "and", "to", "in", "is", "for"};

        struct Count {
            int topics = 0;
            int occurrences = 0;
        };
        std::map<std::string, Count> counts;
        sqlite3_stmt* insert = nullptr;
        sqlite3_prepare_v2(db, "INSERT INTO text_search (id, content) VALUES (?, ?)", -1, &insert, nullptr);
        for (int c = 0; c < kChapters; ++c) {
            for (int t = 0; t < kTopicsPerChapter; ++t) {
                std::map<std::string, int> inTopic;
                std::string content;
                for (int w = 0; w < kWordsPerTopic; ++w) {
                    // random() % 8 picks one of the eight stop words.
                    const std::string& word = w % 4 == 3 ? stopWords[random() % 8] : vocabulary[std::size_t(rank(random))];
                    content += word;
                    // Every twelfth word ends a sentence.
                    content += w % 12 == 11 ? ". " : " ";
                    // Counted per topic first, so the topics count below rises once per topic
                    // however often a word appears in it.
                    ++inTopic[word];
                }
                for (const auto& [word, n] : inTopic) {
                    ++counts[word].topics;
                    counts[word].occurrences += n;
                }
                const std::string id = topicId(c, t);
                // SQLITE_TRANSIENT makes SQLite copy the text, since id and content end with this
                // iteration.
                sqlite3_bind_text(insert, 1, id.c_str(), -1, SQLITE_TRANSIENT);
                sqlite3_bind_text(insert, 2, content.c_str(), -1, SQLITE_TRANSIENT);
                sqlite3_step(insert);
                // The reset lets the same prepared statement run again for the next topic.
                sqlite3_reset(insert);
            }
        }
        sqlite3_finalize(insert);
        sqlite3_prepare_v2(db, "INSERT INTO keywords VALUES (?, ?, ?)", -1, &insert, nullptr);
        // The keys of the map are unique, so the keyword primary key never repeats. Stop words are
        // included.
        for (const auto& [word, count] : counts) {
            sqlite3_bind_text(insert, 1, word.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_int(insert, 2, count.topics);
            sqlite3_bind_int(insert, 3, count.occurrences);
            sqlite3_step(insert);
            sqlite3_reset(insert);
        }
        sqlite3_finalize(insert);
        sqlite3_exec(db, "COMMIT;", nullptr, nullptr, nullptr);
        sqlite3_close(db);
    }

    // Every third n is a calc field. The value is n×1.25 to two places; n=3 gives "3.75".
    static DictRef fieldState(int n)
    {
        auto field = PlistDict::make();
        field->set("fieldType", n % 3 == 0 ? "calc" : "entry");
        field->set("dataType", "numeric");
        field->set("value", formatC("%0.2f", n * 1.25));
        field->set("label", "Field " + std::to_string(n));
        field->set("unitTypeId", "length");
        field->set("unitsId", "ft");
        return field;
    }

    // Six fields, f0 to f5, seeded seed to seed+5.
    static DictRef fieldsDict(int seed)
    {
        auto fields = PlistDict::make();
        for (int f = 0; f < 6; ++f)
            fields->set("f" + std::to_string(f), fieldState(seed + f));
        return fields;
    }

    // A user of some months: full tapes, many topic states, a history, a
    // clipboard, favourites and hits.
    void writeState()
    {
        auto state = PlistDict::make();
        auto tapes = PlistDict::make();
        for (int tape = 0; tape < 3; ++tape) {
            auto records = PlistArray::make();
            for (int r = 0; r < kTapeRecords / 3; ++r) {
                auto record = PlistDict::make();
                // Tape k holds topic k of each chapter 0 to 99, each once; for example, tape 0
                // with r=5 gives "501".
                const std::string id = topicId(r % kChapters, tape);
                record->set("topicId", id);
                record->set("title", "Topic " + id);
                record->set("shortTitle", id);
                record->set("fields", fieldsDict(r));
                auto fieldList = PlistArray::make();
                for (int f = 0; f < 6; ++f)
                    fieldList->append("f" + std::to_string(f));
                record->set("fieldList", fieldList);
                records->append(record);
            }
            auto tapeDict = PlistDict::make();
            // The same string serves as the tape's key in the tapes dict.
            tapeDict->set("tapeId", std::to_string(700000000 + tape));
            tapeDict->set("title", "Tape " + std::to_string(tape));
            tapeDict->set("lastChanged", PlistDate{700000000.0 + tape});
            tapeDict->set("savedTopics", records);
            tapes->set(std::to_string(700000000 + tape), tapeDict);
        }
        state->set("tapes", tapes);

        auto topicStates = PlistDict::make();
        for (int t = 0; t < kTopicStates; ++t) {
            // t from 0 to 299 covers topics 0 to 2 of every chapter, so all 300 ids are distinct;
            // t=150 gives "5002".
            const std::string id = topicId(t % kChapters, t / kChapters);
            auto topic = PlistDict::make();
            topic->set("topicId", id);
            topic->set("unitsPref", "us");
            topic->set("moneyPref", "1");
            topic->set("useCounter", std::to_string(t % 17));
            topic->set("lastUsed", formatC("%f", 1700000000.0 + t));
            topic->set("fields", fieldsDict(t));
            topicStates->set(id, topic);
        }
        state->set("topics", topicStates);

        auto favorites = PlistArray::make();
        auto history = PlistArray::make();
        auto clipboard = PlistArray::make();
        for (int i = 0; i < kFavorites; ++i) {
            // Favourite i is topic i of chapter i; for example, i=3 gives "304".
            favorites->append(topicId(i, i % kTopicsPerChapter));
            // Entry i names chapter c<i> and that chapter's first topic.
            history->append("0:1:c" + std::to_string(i) + ":" + topicId(i, 0));
            clipboard->append(fieldState(i));
        }
        state->set("favorites", favorites);
        state->set("history", history);
        state->set("clipboard", clipboard);

        auto hits = PlistDict::make();
        for (int h = 0; h < kSearchHits; ++h) {
            // The term comes from h%40 and the id from h%100 and h%7. A term and id pair repeats
            // only after 1,400 steps, so all 200 keys are distinct. The third value cycles from 1
            // to 9.
            const std::string term = vocabulary[std::size_t(h % 40) * 10];
            const std::string id = topicId(h % kChapters, h % 7);
            SearchHit hit{term, id, 1 + h % 9};
            hits->set(searchHitKey(term, id), hit.saveDict());
        }
        state->set("searchHits", hits);
        // Saved by this same build: a start is not a new version's.
        state->set("version", env.buildVersion);
        io.write(env.documentsDir + "/librarystate.plist", state);
    }

    // Typed texts of whole words of middling frequency (found in roughly a
    // tenth to a half of the topics), with a stop word and capitals to clean.
    std::vector<std::string> typedTexts() const
    {
        std::vector<std::string> texts;
        // Index 40 gives "rotix", so the first text is "The rotix" before it is capitalised.
        for (int rank : {40, 80, 160, 320})
            texts.push_back("The " + vocabulary[std::size_t(rank)]);
        for (auto& text : texts)
            text[4] = char(text[4] - 'a' + 'A');
        return texts;
    }
};

// Built on the first call and shared by both search benchmarks. The static is destroyed at exit,
// which removes the folder.
inline BenchLibrary& benchLibrary()
{
    static BenchLibrary bench;
    return bench;
}

// The bare full-text query of the search, on a connection of its own: the
// floor a keystroke is measured against.
class FullTextQuery {
public:
    // Holds a connection of its own from openLibraryDb, closed by closeLibraryDb in the
    // destructor. Copying is deleted so the connection is closed once.
    explicit FullTextQuery(const BenchLibrary& bench) : db_(bench.library->openLibraryDb())
    {
        // offsets() lists four numbers per match, so topics with more matches sort first.
        sqlite3_prepare_v2(db_,
                           "SELECT id FROM text_search WHERE content MATCH ? ORDER BY length(offsets(text_search)) DESC",
                           -1, &query_, nullptr);
        // The terms are cleaned once here, outside the timed loop.
        for (const auto& text : bench.typedTexts())
            terms_.push_back(cleanSearchTerm(text));
    }
    ~FullTextQuery()
    {
        sqlite3_finalize(query_);
        Library::closeLibraryDb(db_);
    }
    FullTextQuery(const FullTextQuery&) = delete;
    FullTextQuery& operator=(const FullTextQuery&) = delete;

    // The ids found for the next of the typed texts, in turn.
    std::vector<std::string> next()
    {
        // Cycles through the four terms in the same order as the keystroke benchmark cycles its
        // texts.
        const std::string& term = terms_[next_++ % terms_.size()];
        sqlite3_bind_text(query_, 1, term.data(), int(term.size()), SQLITE_TRANSIENT);
        std::vector<std::string> ids;
        while (sqlite3_step(query_) == SQLITE_ROW)
            ids.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(query_, 0)));
        // The reset lets the next call bind a new term and run the statement again.
        sqlite3_reset(query_);
        return ids;
    }

private:
    sqlite3* db_;
    sqlite3_stmt* query_ = nullptr;
    std::vector<std::string> terms_;
    std::size_t next_ = 0;
};

// Wall time in seconds on the steady clock since start.
inline double secondsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

} // namespace fb::bench
