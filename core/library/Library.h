// The one content-and-state object of a running program.
//
// The content part reads library.plist into a property tree and answers for
// books, chapters, topics, sources and the reading order. Most members are
// references into that tree, not copies. The user state (librarystate.plist)
// is loaded right after the content; its members are declared in the second
// half of this class.
#pragma once

#include "core/base/Color.h"
#include "core/base/Environment.h"
#include "core/base/PropertyTree.h"
#include "core/library/Favorites.h"
#include "core/library/Records.h"
#include "core/library/SearchHit.h"
#include "core/library/Tape.h"
#include "core/value/CalcValue.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

struct sqlite3;

namespace fb {

// A colour string of exactly seven characters ("#RRGGBB", the first
// character ignored) as a colour; any other length gives none.
std::optional<Color> convertToColor(const std::string& colorString);

class Library {
public:
    // initLibrary: reads the content file, then the user state.
    explicit Library(const Environment& env);
    ~Library();
    Library(const Library&) = delete;
    Library& operator=(const Library&) = delete;

    const Environment& environment() const { return env_; }

    void loadLibrary();
    void loadLibraryData();

    // A read-only connection to library_v2.db, or nullptr when it cannot be opened.
    sqlite3* openLibraryDb() const;
    static void closeLibraryDb(sqlite3* db);

    // ---- Content -------------------------------------------------------

    DictRef library;    // the root of the content file
    DictRef books, chapters, topics, unitTypes, sources, imageSources;
    ArrayRef tourPages, booksArray;

    std::optional<std::string> libraryId, title, versionString;
    std::string appUrl, tapeColor, copyright, disclaimer;
    std::optional<Color> headerColor, titleColor, bodyColor;

    DictRef bookDictFor(const std::string& bookId) const;
    DictRef chapterDictFor(const std::string& chapterId) const;
    DictRef topicDictFor(const std::string& topicId) const;
    DictRef unitTypeDictFor(const std::string& unitTypeId) const;
    DictRef sourceDictForSourceId(const std::string& sourceId) const;
    DictRef sourceDictForImageSource(const std::string& imageFile) const;
    std::optional<CopyrightSource> sourceForSourceId(const std::string& sourceId);
    std::optional<ImageSource> imageSource(const std::string& imageFile);
    std::optional<std::string> firstBook() const;

    std::string topicTitleForTopic(const std::string& topicId) const;
    std::string typeForTopic(const std::string& topicId) const;
    std::optional<std::string> chapterIdForTopic(const std::string& topicId) const;
    std::optional<std::string> iconForTopic(const std::string& topicId) const;
    std::string stdIconForTopic(const std::string& topicId) const;
    std::string chapterTitleForChapter(const std::string& chapterId) const;
    std::optional<std::string> sectionTitleForChapter(const std::string& chapterId) const;
    std::size_t topicCountForChapterId(const std::string& chapterId) const;
    std::string bookTitleForBook(const std::string& bookId) const;
    std::vector<std::string> bookTitles() const;
    bool isTopicShownInChapter(const std::string& topicId) const;

    // ---- Reading order ---------------------------------------------------

    std::optional<std::string> nextChapterforChapterId(const std::string& chapterId, const std::string& inBookId) const;
    std::optional<std::string> prevChapterforChapterId(const std::string& chapterId, const std::string& inBookId) const;
    std::optional<std::string> nextTopicforTopicId(const std::string& topicId, const std::string& inChapterId) const;
    std::optional<std::string> prevTopicforTopicId(const std::string& topicId, const std::string& inChapterId) const;
    std::optional<std::string> firstTopicInChapterId(const std::string& chapterId) const;
    std::optional<std::string> lastTopicInChapterId(const std::string& chapterId) const;
    // The topic after (before) the topic with these ids, crossing chapters of the first book.
    std::optional<std::string> nextTopicForTopic(const std::string& topicId, const std::string& chapterId) const;
    std::optional<std::string> prevTopicForTopic(const std::string& topicId, const std::string& chapterId) const;

    // ---- User state --------------------------------------------------------

    // The clock of the environment, or the system's when it names none.
    const Clock& clock() const;

    std::string stateFilePath() const;
    void loadStates();
    // Writes the whole state tree. True when the file now holds it; a
    // failure is logged and the program goes on with its state in memory,
    // trying again at the next save.
    bool saveStates();
    // The last write of the state file failed: what is in memory is not kept.
    bool stateSaveFailing() const { return stateSaveFailing_; }
    // A state file that could not be read is set aside before anything is
    // written over it; this does it at once. False when it could not be moved.
    bool keepUnreadableStateAside();

    // What the user has to be told about the state file, each once: that its
    // writes started failing (again after a success), and where an unreadable
    // one was kept.
    struct StateFileNotice {
        enum Kind { SaveFailed, KeptAside } kind;
        std::string path; // the state file, or the name the unreadable one was kept under
    };
    std::function<void(const StateFileNotice&)> stateFileNotices;

    DictRef libraryState; // the root of the state file
    DictRef topicStates, globalStates;
    std::unique_ptr<Favorites> favorites;

    DictRef stateDictForTopic(const std::string& topicId);

    // Reading history: start positions "0:book:chapter:topic", oldest first.
    ArrayRef history;
    std::size_t historyIndex = 0;
    void pushHistory(const std::string& position);
    std::optional<std::string> popHistory();
    std::optional<std::string> backHistory();
    bool hasBack() const;
    std::string startPosition();
    // The first topic of the first chapter of the first book, as a position.
    std::string defaultStartPosition() const;
    bool isNewVersion();

    // Tapes, keyed by tape id.
    DictRef savedTapes;
    Tape* currentTape() const { return currentTape_.get(); }
    void setCurrentTape(std::unique_ptr<Tape> tape);
    // Makes the tape stored under tapeId current; an unknown id changes nothing.
    void currentTape(const std::string& tapeId);
    DictRef stateDictForTape(const std::string& tapeId);
    std::string newTape();
    void deleteTape(const std::string& tapeId);
    std::vector<std::string> sortedTapeIds() const;

    // Copied field states, newest first, at most 50. Not saved on its own.
    ArrayRef clipboard;
    void pushClipboard(const DictRef& fieldState);

    // Remembered search hits, filed under searchHitKey(term, topic id). A
    // count is not saved on its own; it is written with the next save, and
    // every search saves.
    std::map<std::string, SearchHit> searchHits;
    // One more opening of the topic from a search for the term; an empty
    // topic id counts nothing.
    void incrementHitCounterForTerm(const std::string& term, const std::string& withTopicId);
    // The hits whose term begins with the phrase, ignoring case: most opened
    // first, one per topic.
    std::vector<SearchHit> searchHitsForPhrase(const std::string& phrase) const;
    // Every remembered topic, most opened over all its terms first, whether
    // or not the content still has it.
    std::vector<std::string> topicIdsFromSearchHits() const;

    std::optional<std::string> searchTerm, version;
    float angleCalibrationOffset = 0;
    int useCounter = 0;
    int favoritesList = 0;
    std::string unitsPref = "us";
    std::string moneyPref = "1";
    unsigned mapType = 2;
    DictRef lastMapDict;
    MapRegion lastRegion;
    bool showMapInstructions = true;
    // The map's instructions were shown in this run; not saved.
    bool mapInstructionsShown = false;
    bool showAngleInstructions = true;
    // The user's text size as a factor of the desktop's; out-of-range stored
    // values read as 1.
    static constexpr double minTextZoom = 0.5, maxTextZoom = 2.0;
    double textZoom = 1.0;

private:
    bool isPageTopic(const std::string& topicId) const;
    std::optional<std::string> neighbourTopic(const std::string& topicId, const std::string& chapterId, int step) const;
    std::optional<std::string> neighbourChapter(const std::string& chapterId, const std::string& bookId, int step) const;
    std::optional<std::string> endTopicInChapterId(const std::string& chapterId, int step) const;
    std::optional<std::string> topicAcrossChapters(const std::string& topicId, const std::string& chapterId, int step) const;

    // A new tape dictionary whose id no stored tape uses yet.
    DictRef newTapeDict() const;
    bool moveStateFileAside();
    void notify(StateFileNotice::Kind kind, const std::string& path) const;
    // The state file's root, or nothing when it is missing or unreadable.
    // Safe beside the content's read: it touches nothing but the file.
    std::optional<PlistValue> readStateFile() const;
    // Takes the root read as the state tree (an empty one when nothing was).
    void loadStates(std::optional<PlistValue> root);

    Environment env_;
    std::unique_ptr<Tape> currentTape_;
    // The state file held something that could not be read; it is moved
    // aside before the first save would replace it.
    bool setStateFileAside_ = false;
    bool stateSaveFailing_ = false;
};

} // namespace fb
