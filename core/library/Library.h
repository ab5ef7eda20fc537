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
#include "core/library/Records.h"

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

    void loadStates();

private:
    bool isPageTopic(const std::string& topicId) const;
    std::optional<std::string> neighbourTopic(const std::string& topicId, const std::string& chapterId, int step) const;
    std::optional<std::string> neighbourChapter(const std::string& chapterId, const std::string& bookId, int step) const;
    std::optional<std::string> endTopicInChapterId(const std::string& chapterId, int step) const;
    std::optional<std::string> topicAcrossChapters(const std::string& topicId, const std::string& chapterId, int step) const;

    Environment env_;
};

} // namespace fb
