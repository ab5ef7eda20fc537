#include "core/library/Library.h"

#include "core/library/ContentIds.h"

#include <sqlite3.h>

#include <future>
#include <system_error>

namespace fb {
namespace {

// The maker's own values for the two settings the content may leave out.
const char* const kDefaultAppUrl = "https://fieldbook.app/";
const char* const kDefaultCopyright = "Copyright © 2026 The Fieldbook authors";

// A colour setting: converted when present, the default only when the key is absent.
std::optional<Color> colorSetting(const DictRef& settings, const char* key, Color fallback)
{
    const PlistValue* value = settings->find(key);
    if (!value)
        return fallback;
    auto s = value->asString();
    return s ? convertToColor(*s) : std::nullopt;
}

DictRef rootDict(const DictRef& root, const char* key)
{
    return root->getDict(key);
}

} // namespace

std::optional<Color> convertToColor(const std::string& colorString)
{
    return colorFromHexString(colorString);
}

Library::Library(const Environment& env) : env_(env)
{
    loadLibrary();
}

Library::~Library() = default;

void Library::loadLibrary()
{
    // The state file does not depend on the content, so it is read on a
    // second thread meanwhile: start-up waits for the longer of the two
    // reads, not for both. Where no thread can be had it is read after.
    const auto readState = [this] { return readStateFile(); };
    std::future<std::optional<PlistValue>> state;
    try {
        state = std::async(std::launch::async, readState);
    } catch (const std::system_error&) {
        state = std::async(std::launch::deferred, readState);
    }
    std::optional<PlistValue> root;
    if (env_.plist)
        root = env_.plist->readOnDemand(env_.resourceDir + "/library.plist");
    library = root ? root->dict() : nullptr;
    if (!library)
        library = PlistDict::make();
    loadLibraryData();
    loadStates(state.get());
}

void Library::loadLibraryData()
{
    DictRef settings = library->getDict("library");
    if (!settings)
        settings = PlistDict::make();

    libraryId = settings->getString("libraryId");
    title = settings->getString("title");
    versionString = settings->getString("version");
    appUrl = settings->stringOr("appUrl", kDefaultAppUrl);
    tapeColor = settings->stringOr("tapeColor", "#336600");
    headerColor = colorSetting(settings, "headerColor", {0.53, 0.74, 0.30, 1});
    titleColor = colorSetting(settings, "titleColor", {0.192, 0.404, 0.0, 1});
    bodyColor = colorSetting(settings, "bodyColor", {0.882, 0.941, 0.824, 1});
    copyright = settings->stringOr("copyright", kDefaultCopyright);
    disclaimer = settings->stringOr("disclaimer", "");
    booksArray = settings->getArray("books");

    unitTypes = rootDict(library, "unitTypes");
    books = rootDict(library, "books");
    chapters = rootDict(library, "chapters");
    topics = rootDict(library, "topics");
    idListAsText(booksArray);
    recordIdsAsText(books, {"bookId"}, "chapters");
    recordIdsAsText(chapters, {"chapterId"}, "topics");
    // Topic records are many and may be converted only when first used;
    // theirs are read as text as each is looked up (topicDictFor).

    tourPages = library->getArray("tourPages");
    if (!tourPages) {
        tourPages = PlistArray::make();
        library->set("tourPages", tourPages);
    }
    sources = rootDict(library, "sources");
    if (!sources) {
        sources = PlistDict::make();
        library->set("sources", sources);
    }
    imageSources = rootDict(library, "imageSources");
    if (!imageSources) {
        imageSources = PlistDict::make();
        library->set("imageSources", imageSources);
    }
}

sqlite3* Library::openLibraryDb() const
{
    sqlite3* db = nullptr;
    const std::string path = env_.resourceDir + "/library_v2.db";
    // Read-only: content queries must never change the library database.
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        return nullptr;
    }
    return db;
}

void Library::closeLibraryDb(sqlite3* db)
{
    sqlite3_close(db);
}

} // namespace fb
