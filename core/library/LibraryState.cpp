// The user state: librarystate.plist, loaded once after the content and
// written whole whenever something that matters changes.
#include "core/library/Library.h"

#include "core/value/NumberText.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <initializer_list>
#include <limits>

namespace fb {
namespace {

const char* const kStateFileName = "librarystate.plist";
constexpr std::size_t kClipboardLimit = 50;

using Kind = PlistValue::Kind;

// Reads the keys of the state tree, noting every value of a kind the key
// never holds. Such a value is replaced by its default, so the file that
// held it has to be kept before it is overwritten.
class StateReader {
public:
    // The root must not be null, because find reads it without checking; loadStates creates a
    // dictionary before building a reader.
    explicit StateReader(DictRef root) : root_(std::move(root)) {}

    bool damaged = false;

    // A missing key gives nullptr without marking damage, so it silently takes the default; only a
    // key that is present with the wrong kind sets damaged.
    const PlistValue* find(const char* key, std::initializer_list<Kind> kinds)
    {
        const PlistValue* value = root_->find(key);
        if (!value)
            return nullptr;
        for (Kind kind : kinds)
            if (value->kind() == kind)
                return value;
        damaged = true;
        return nullptr;
    }

    DictRef dict(const char* key)
    {
        const PlistValue* value = find(key, {Kind::Dict});
        return value ? value->dict() : nullptr;
    }

    // A dictionary whose every entry is a dictionary (topic states, tapes, hits).
    DictRef dictOfDicts(const char* key)
    {
        // The dictionary is returned even when some entries are not dictionaries; those entries
        // only raise the flag, and callers skip them by checking dict() themselves.
        DictRef d = dict(key);
        if (d)
            for (const auto& entry : *d)
                if (!entry.second.dict())
                    damaged = true;
        return d;
    }

    ArrayRef array(const char* key)
    {
        const PlistValue* value = find(key, {Kind::Array});
        return value ? value->array() : nullptr;
    }

    std::optional<std::string> string(const char* key)
    {
        const PlistValue* value = find(key, {Kind::String});
        return value ? value->asString() : std::nullopt;
    }

    // Numbers are written as decimal strings; a number leaf reads as well.
    std::optional<double> number(const char* key)
    {
        const PlistValue* value = find(key, {Kind::String, Kind::Integer, Kind::Real});
        return value ? std::optional(numberIn(*value)) : std::nullopt;
    }

    // "YES" or "NO"; anything but "NO" reads as true.
    bool flag(const char* key)
    {
        auto text = string(key);
        // A missing key also reads as true, so instructions are shown by default; a value of the
        // wrong kind reads as true and marks the file damaged.
        return !text || *text != "NO";
    }

    static double numberIn(const PlistValue& value)
    {
        if (auto s = value.string())
            return readNumber(*s);
        if (auto i = value.integer())
            return double(*i);
        if (auto r = value.real())
            return *r;
        // find lets only strings, integers and reals through, so this case is not reached from
        // number().
        return 0;
    }

private:
    DictRef root_;
};

// An integer as the platform reads one from a number: the fraction cut off,
// out-of-range values held at the nearest end.
template <typename Int>
Int integerFrom(double number)
{
    if (std::isnan(number))
        return 0;
    const double low = double(std::numeric_limits<Int>::min());
    const double high = double(std::numeric_limits<Int>::max());
    // For long long, max() converted to double rounds up to 2^63, so the >= test catches that
    // value before the cast below could overflow; for example, 3.9 gives 3, and -1e30 as int gives
    // INT_MIN.
    if (number <= low)
        return std::numeric_limits<Int>::min();
    if (number >= high)
        return std::numeric_limits<Int>::max();
    return Int(number);
}

// "20261213-143000": when, in UTC, a damaged state file was set aside.
std::string asideStamp(double referenceSeconds)
{
    using namespace std::chrono;
    // The seconds are shifted by kUnixToReferenceSeconds onto the system clock's epoch and floored
    // to whole seconds, so the stamp never rounds up into the next second.
    const sys_seconds moment{seconds{std::llround(std::floor(referenceSeconds + kUnixToReferenceSeconds))}};
    const sys_days day = floor<days>(moment);
    const year_month_day date{day};
    const hh_mm_ss time{moment - day};
    return formatC("%04d%02u%02u-%02d%02d%02d", int(date.year()), unsigned(date.month()), unsigned(date.day()),
                   int(time.hours().count()), int(time.minutes().count()), int(time.seconds().count()));
}

void logSaveFailure()
{
    std::fputs("Error Saving States\n", stderr);
}

} // namespace

const Clock& Library::clock() const
{
    static const SystemClock systemClock;
    // An injected clock from the environment wins; otherwise one shared SystemClock is used for
    // every call.
    return env_.clock ? *env_.clock : systemClock;
}

std::string Library::stateFilePath() const
{
    return env_.documentsDir + "/" + kStateFileName;
}

std::optional<PlistValue> Library::readStateFile() const
{
    // Without a plist store nothing is read, and loadStates then starts empty without setting
    // anything aside.
    if (!env_.plist)
        return std::nullopt;
    const std::string path = stateFilePath();
    // Writes cut short by a kill leave their temporary files beside the file.
    env_.plist->removeLeftoverTemporaries(path);
    return env_.plist->read(path);
}

void Library::loadStates()
{
    loadStates(readStateFile());
}

void Library::loadStates(std::optional<PlistValue> root)
{
    // A root that is not a dictionary is treated like no file at all.
    libraryState = root ? root->dict() : nullptr;
    if (!libraryState) {
        libraryState = PlistDict::make();
        // A fresh empty state is flagged to be set aside only when a file exists at the path, so
        // it was there but unreadable; a first run with no file writes normally.
        setStateFileAside_ = env_.plist && env_.plist->exists(stateFilePath());
    }
    StateReader reader(libraryState);

    // Missing sub-dictionaries are created and attached to libraryState, so later writes into them
    // land in the tree that saveStates writes.
    topicStates = reader.dictOfDicts("topics");
    if (!topicStates) {
        topicStates = PlistDict::make();
        libraryState->set("topics", topicStates);
    }
    globalStates = reader.dictOfDicts("global");
    if (!globalStates) {
        globalStates = PlistDict::make();
        libraryState->set("global", globalStates);
    }

    // Favourites whose topics the content no longer has are dropped. When
    // the content file itself could not be read there is nothing to judge
    // them by, and dropping them all would lose the user's list.
    const bool contentLoaded = topics != nullptr;
    // Favourites are rebuilt into a new array that replaces the stored one, so dropped ids and
    // non-string entries disappear at the next save.
    auto favoriteIds = PlistArray::make();
    if (ArrayRef stored = reader.array("favorites")) {
        for (const auto& item : *stored) {
            auto id = item.asString();
            if (!id)
                reader.damaged = true;
            else if (!contentLoaded || topicDictFor(*id))
                favoriteIds->append(*id);
        }
    }
    libraryState->set("favorites", favoriteIds);
    favorites = std::make_unique<Favorites>(this, favoriteIds);

    savedTapes = reader.dictOfDicts("tapes");
    const auto currentTapeId = reader.string("currentTapeId");
    if (savedTapes) {
        // The tape chosen is the stored currentTapeId if it names a dictionary, otherwise the
        // first dictionary entry in iteration order, otherwise a new tape filed under its own
        // "tapeId".
        DictRef current = currentTapeId ? savedTapes->getDict(*currentTapeId) : nullptr;
        for (auto it = savedTapes->begin(); !current && it != savedTapes->end(); ++it)
            current = it->second.dict();
        if (!current) {
            current = newTapeDict();
            savedTapes->set(*current->getString("tapeId"), current);
        }
        currentTape_ = std::make_unique<Tape>(this, current);
    } else {
        // Files of older versions kept a single tape under "tape".
        DictRef tape = newTapeDict();
        // This path also runs when "tapes" is present but of the wrong kind; the reader has then
        // already marked the file damaged.
        if (ArrayRef old = reader.array("tape"))
            tape->set("savedTopics", old);
        libraryState->remove("tape");
        savedTapes = PlistDict::make();
        savedTapes->set(*tape->getString("tapeId"), tape);
        libraryState->set("tapes", savedTapes);
        currentTape_ = std::make_unique<Tape>(this, tape);
    }

    searchTerm = reader.string("search");
    // The stored version is what isNewVersion compares against the build version when
    // startPosition runs.
    version = reader.string("version");

    history = reader.array("history");
    if (!history) {
        history = PlistArray::make();
        libraryState->set("history", history);
    }
    // A stored index is taken as given; a negative one becomes a very large size_t, which
    // startPosition clamps to the last entry before use.
    if (auto index = reader.number("historyIndex"))
        historyIndex = std::size_t(integerFrom<long long>(*index));
    else
        historyIndex = history->empty() ? 0 : history->size() - 1;

    // The map is cleared so that a second load replaces the hits instead of merging with them.
    searchHits.clear();
    if (DictRef hits = reader.dictOfDicts("searchHits"))
        for (const auto& [key, record] : *hits)
            if (DictRef hit = record.dict())
                searchHits.emplace(key, SearchHit::initWithDict(*hit));

    angleCalibrationOffset = float(reader.number("angleCalibration").value_or(0));
    useCounter = integerFrom<int>(reader.number("useCounter").value_or(0));
    favoritesList = integerFrom<int>(reader.number("favoritesList").value_or(0));
    unitsPref = reader.string("unitsPref").value_or("us");
    moneyPref = reader.string("moneyPref").value_or("1");
    mapType = integerFrom<unsigned>(reader.number("mapType").value_or(2));
    lastMapDict = reader.dict("lastMap");
    if (!lastMapDict) {
        lastMapDict = PlistDict::make();
        // When no last map is stored, a default numeric map-length value is written into a fresh
        // dictionary.
        CalcValue::initWithNumeric(0, TypeName::mapLength, "0.1").saveToDictionary(*lastMapDict);
    }
    clipboard = reader.array("clipboard");
    if (!clipboard) {
        clipboard = PlistArray::make();
        libraryState->set("clipboard", clipboard);
    }
    // The region is reset first so that keys missing from the file read as zero; its nested
    // reader's damage is carried over to the outer reader.
    lastRegion = MapRegion{};
    if (DictRef region = reader.dict("lastRegion")) {
        StateReader regionReader(region);
        lastRegion.center.latitude = regionReader.number("lat").value_or(0);
        lastRegion.center.longitude = regionReader.number("lon").value_or(0);
        lastRegion.span.latitudeDelta = regionReader.number("latSpan").value_or(0);
        lastRegion.span.longitudeDelta = regionReader.number("lonSpan").value_or(0);
        reader.damaged = reader.damaged || regionReader.damaged;
    }
    showMapInstructions = reader.flag("showMapInstructions");
    showAngleInstructions = reader.flag("showAngleInstructions");
    textZoom = reader.number("textZoom").value_or(1.0);
    // Written as a negation so that NaN fails both comparisons and also falls back to 1.0.
    if (!(textZoom >= minTextZoom && textZoom <= maxTextZoom))
        textZoom = 1.0;

    // Either an unreadable file or damaged values inside it make the next save move the file aside
    // before writing.
    setStateFileAside_ = setStateFileAside_ || reader.damaged;
}

bool Library::moveStateFileAside()
{
    const std::string path = stateFilePath();
    // With no file there is nothing to keep, which counts as success so the save goes ahead.
    if (!env_.plist->exists(path))
        return true;
    const std::string aside = path + ".unreadable-" + asideStamp(clock().now());
    // Up to 100 names are tried: the plain stamp first, then the stamp with "-2" through "-100";
    // false only when every move fails.
    for (int attempt = 1; attempt <= 100; ++attempt) {
        const std::string name = attempt == 1 ? aside : aside + "-" + std::to_string(attempt);
        if (env_.plist->moveAside(path, name)) {
            notify(StateFileNotice::KeptAside, name);
            return true;
        }
    }
    return false;
}

bool Library::keepUnreadableStateAside()
{
    if (!setStateFileAside_)
        return true;
    // A missing plist store counts as failing to keep the file, so nothing gets written.
    if (!env_.plist || !moveStateFileAside())
        return false;
    // The flag is cleared only after a successful move, so a failed move is tried again at the
    // next save.
    setStateFileAside_ = false;
    return true;
}

void Library::notify(StateFileNotice::Kind kind, const std::string& path) const
{
    if (stateFileNotices)
        stateFileNotices({kind, path});
}

bool Library::saveStates()
{
    // The search term and version are written only when set; otherwise libraryState keeps whatever
    // it held.
    if (searchTerm)
        libraryState->set("search", *searchTerm);
    if (version)
        libraryState->set("version", *version);
    // Numbers are stored as text, which StateReader::number reads back through readNumber.
    libraryState->set("angleCalibration", formatNumber("%f", double(angleCalibrationOffset)));
    libraryState->set("useCounter", formatC("%d", useCounter));
    libraryState->set("favoritesList", formatC("%d", favoritesList));
    libraryState->set("historyIndex", formatC("%lu", static_cast<unsigned long>(historyIndex)));
    // Hit records are rebuilt from the map at each save, so hits removed from the map leave the
    // file too.
    auto hitRecords = PlistDict::make();
    for (const auto& [key, hit] : searchHits)
        hitRecords->set(key, hit.saveDict());
    libraryState->set("searchHits", hitRecords);
    // Empty preferences are saved as the same defaults loadStates uses.
    libraryState->set("unitsPref", unitsPref.empty() ? std::string("us") : unitsPref);
    libraryState->set("moneyPref", moneyPref.empty() ? std::string("1") : moneyPref);
    // mapType is stored as an integer leaf, which number() also accepts.
    libraryState->set("mapType", std::int64_t(mapType));
    libraryState->set("lastMap", lastMapDict);
    auto region = PlistDict::make();
    region->set("lat", formatNumber("%f", lastRegion.center.latitude));
    region->set("lon", formatNumber("%f", lastRegion.center.longitude));
    region->set("latSpan", formatNumber("%f", lastRegion.span.latitudeDelta));
    region->set("lonSpan", formatNumber("%f", lastRegion.span.longitudeDelta));
    libraryState->set("lastRegion", region);
    if (currentTape_ && currentTape_->tapeId)
        libraryState->set("currentTapeId", *currentTape_->tapeId);
    libraryState->set("showMapInstructions", showMapInstructions ? "YES" : "NO");
    libraryState->set("showAngleInstructions", showAngleInstructions ? "YES" : "NO");
    // %g keeps short values short; for example, 1.25 is written as "1.25".
    libraryState->set("textZoom", formatC("%g", textZoom));

    // The write must never be what destroys a file the user's state could
    // not be read from: it is kept under another name first, and while that
    // fails nothing is written over it.
    const bool written = env_.plist && keepUnreadableStateAside() && env_.plist->write(stateFilePath(), libraryState);
    // The failure is logged at every failed save, while the notice below is sent only on the first
    // of a run of failures.
    if (!written)
        logSaveFailure();
    // Told once when the writes start failing, not at every retry.
    const bool startsFailing = !written && !stateSaveFailing_;
    stateSaveFailing_ = !written;
    if (startsFailing)
        notify(StateFileNotice::SaveFailed, stateFilePath());
    return written;
}

DictRef Library::stateDictForTopic(const std::string& topicId)
{
    // The state is created on demand and stored in topicStates, so whatever a caller writes into
    // it is included in the next save.
    DictRef state = topicStates->getDict(topicId);
    if (!state) {
        state = PlistDict::make();
        topicStates->set(topicId, state);
    }
    return state;
}

void Library::pushClipboard(const DictRef& fieldState)
{
    // The newest entry goes to the front; a 51st entry pushes the oldest off the end. Nothing is
    // saved here.
    clipboard->insert(0, fieldState);
    if (clipboard->size() > kClipboardLimit)
        clipboard->removeAt(clipboard->size() - 1);
}

} // namespace fb
