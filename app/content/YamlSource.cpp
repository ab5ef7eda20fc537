/*
 * Reads a folder of YAML files into one property-list root dictionary and collects each problem as
 * a file:line message instead of stopping. SourceReader reads the top-level files as root keys,
 * then the books and chapters folders, each in sorted file order; readFile parses one file and
 * hands its mapping to that folder's handler. Book, chapter and topic records, including those
 * nested in lists, are filed by id into the root's section dictionaries, where the first filing of
 * an id wins. convert turns YAML nodes into plist values, honouring explicit scalar tags and
 * refusing aliases that contain themselves.
 */
#include "app/content/YamlSource.h"

#include <yaml-cpp/yaml.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <map>

namespace fb::content {
namespace {

namespace fs = std::filesystem;

// Full tags of explicitly tagged scalars; kTagDate is a local tag for dates.
const std::string kTagStr = "tag:yaml.org,2002:str";
const std::string kTagInt = "tag:yaml.org,2002:int";
const std::string kTagFloat = "tag:yaml.org,2002:float";
const std::string kTagBool = "tag:yaml.org,2002:bool";
const std::string kTagBinary = "tag:yaml.org,2002:binary";
const std::string kTagDate = "!date";

std::vector<fs::path> yamlFilesIn(const fs::path& folder)
{
    std::vector<fs::path> files;
    std::error_code ec;
    // A missing or unreadable folder sets ec and yields no entries instead of throwing.
    for (const auto& entry : fs::directory_iterator(folder, ec)) {
        const auto ext = entry.path().extension();
        if (entry.is_regular_file() && (ext == ".yaml" || ext == ".yml"))
            files.push_back(entry.path());
    }
    // Sorting fixes the reading order, and with it which of two duplicate keys or ids counts as
    // the first.
    std::sort(files.begin(), files.end());
    return files;
}

std::optional<PlistData> decodeBase64(const std::string& text)
{
    static const std::string alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    PlistData out;
    unsigned bits = 0;
    int count = 0;
    for (char c : text) {
        if (c == '=' || std::isspace(static_cast<unsigned char>(c)))
            continue;
        auto pos = alphabet.find(c);
        if (pos == std::string::npos)
            return std::nullopt;
        // '=' and whitespace are skipped anywhere. Each character adds six bits, and a byte is
        // taken once eight are pending: for "TQ==", 19*64+16 = 1232 holds 12 bits, so the byte is
        // 1232 >> 4 = 77 and four bits stay unused. Older bits shift out harmlessly, since only
        // the low bits are read.
        bits = (bits << 6) | unsigned(pos);
        count += 6;
        if (count >= 8) {
            count -= 8;
            out.push_back(std::uint8_t((bits >> count) & 0xFF));
        }
    }
    return out;
}

// "2001-01-01T00:00:00Z" as seconds since the property lists' reference date.
std::optional<PlistDate> parseDate(const std::string& text)
{
    std::tm tm{};
    char zone = 0;
    // All seven fields must be read and the character right after the seconds must be 'Z'; any
    // text after the Z is not checked.
    if (std::sscanf(text.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d%c", &tm.tm_year, &tm.tm_mon, &tm.tm_mday, &tm.tm_hour,
                    &tm.tm_min, &tm.tm_sec, &zone) != 7 || zone != 'Z')
        return std::nullopt;
    // std::tm counts years from 1900 and months from 0, and timegm reads the fields as UTC:
    // "2001-01-02T00:00:00Z" gives 86400.
    tm.tm_year -= 1900;
    tm.tm_mon -= 1;
    constexpr double kReferenceDate = 978307200; // 2001-01-01 in Unix time
    return PlistDate{double(timegm(&tm)) - kReferenceDate};
}

class SourceReader {
public:
    explicit SourceReader(fs::path folder) : folder_(std::move(folder)), root_(PlistDict::make()) {}

    YamlSourceResult read()
    {
        // Root files come first, so a record written out in a root file keeps its id against a
        // book or chapter file that files the same id later.
        for (const auto& file : yamlFilesIn(folder_))
            readFile(file, &SourceReader::readRootKeys);
        for (const auto& file : yamlFilesIn(folder_ / "books"))
            readFile(file, &SourceReader::readBook);
        for (const auto& file : yamlFilesIn(folder_ / "chapters"))
            readFile(file, &SourceReader::readChapter);
        return {root_, std::move(errors_)};
    }

private:
    using FileHandler = void (SourceReader::*)(const YAML::Node&);

    void readFile(const fs::path& file, FileHandler handler)
    {
        // file_ prefixes every message; open_ is cleared so that a conversion cut short by an
        // exception leaves no entries behind for the next file.
        file_ = fs::relative(file, folder_).generic_string();
        open_.clear();
        try {
            YAML::Node document = YAML::LoadFile(file.string());
            if (!document.IsMap()) {
                error(document, "the file must hold a mapping of keys");
                return;
            }
            (this->*handler)(document);
        } catch (const YAML::Exception& e) {
            // yaml-cpp marks count lines from zero, hence the + 1.
            errors_.push_back({file_ + ":" + std::to_string(e.mark.line + 1), e.msg});
        }
    }

    std::string placeOf(const YAML::Node& node) const
    {
        const auto mark = node.Mark();
        // A negative line means the node carries no position, so only the file is named.
        return mark.line >= 0 ? file_ + ":" + std::to_string(mark.line + 1) : file_;
    }

    void error(const YAML::Node& node, const std::string& message) { errors_.push_back({placeOf(node), message}); }

    // ---- Root dictionary --------------------------------------------------

    void readRootKeys(const YAML::Node& document)
    {
        for (const auto& item : document) {
            const std::string key = item.first.Scalar();
            // The three record sections may appear in several root files and are merged record by
            // record; every other root key may be set only once across all root files.
            if (key == "books" || key == "chapters" || key == "topics") {
                readSection(key, item.second);
                continue;
            }
            if (auto earlier = rootKeyPlaces_.find(key); earlier != rootKeyPlaces_.end()) {
                error(item.first, "the root key " + key + " is already set at " + earlier->second);
                continue;
            }
            rootKeyPlaces_[key] = placeOf(item.first);
            root_->set(key, convert(item.second));
        }
    }

    // A books, chapters or topics dictionary written out in a root file.
    void readSection(const std::string& section, const YAML::Node& node)
    {
        if (!node.IsMap()) {
            error(node, section + " must be a mapping of ids to records");
            return;
        }
        for (const auto& item : node) {
            if (!item.second.IsMap()) {
                error(item.second, "the record " + item.first.Scalar() + " of " + section + " must be a mapping");
                continue;
            }
            if (section == "books")
                fileRecord("books", item.first.Scalar(), bookRecord(item.second), item.first);
            else if (section == "chapters")
                fileRecord("chapters", item.first.Scalar(), chapterRecord(item.second, item.first.Scalar()), item.first);
            else
                fileRecord("topics", item.first.Scalar(), convertDict(item.second), item.first);
        }
    }

    // ---- Book and chapter files -------------------------------------------

    void readBook(const YAML::Node& document)
    {
        // A book file must carry its bookId; chapters written out in its list are filed as well.
        fileRecordUnderId("books", "bookId", bookRecord(document), document);
    }

    void readChapter(const YAML::Node& document)
    {
        // The chapter's own chapterId is passed on so that its nested topics are filed under it.
        fileRecordUnderId("chapters", "chapterId", chapterRecord(document, idOf(document, "chapterId")), document);
    }

    DictRef bookRecord(const YAML::Node& node)
    {
        return recordWithNestedList(node, "chapters", [this](const YAML::Node& item) {
            // A nested chapter must carry its own chapterId; the list keeps the id answered, which
            // is "" when it is missing.
            return fileRecordUnderId("chapters", "chapterId", chapterRecord(item, idOf(item, "chapterId")), item);
        });
    }

    static std::string idOf(const YAML::Node& node, const char* idKey)
    {
        // Answers "" when the key is absent.
        return node[idKey] ? node[idKey].Scalar() : "";
    }

    // chapterId is the id the chapter is filed under, which its topics take.
    DictRef chapterRecord(const YAML::Node& node, const std::string& chapterId)
    {
        return recordWithNestedList(node, "topics", [this, chapterId](const YAML::Node& item) {
            DictRef topic = convertDict(item);
            // A nested topic inherits the chapter's id unless it names one itself or the chapter
            // has none.
            if (!topic->contains("chapterId") && !chapterId.empty())
                topic->set("chapterId", chapterId);
            return fileRecordUnderId("topics", "topicId", topic, item);
        });
    }

    // Converts a record whose list under listKey may hold whole records: each
    // of those is filed by fileNested, which answers the id the list keeps.
    template <typename FileNested>
    DictRef recordWithNestedList(const YAML::Node& node, const std::string& listKey, FileNested fileNested)
    {
        auto record = PlistDict::make();
        for (const auto& item : node) {
            const std::string key = item.first.Scalar();
            // The first value of a repeated key is kept.
            if (record->contains(key)) {
                error(item.first, "the key " + key + " appears twice");
                continue;
            }
            // Only a sequence under listKey is treated specially: its mapping elements are filed
            // as records and replaced by their ids, while other elements, such as plain ids, are
            // converted as they are.
            if (key != listKey || !item.second.IsSequence()) {
                record->set(key, convert(item.second));
                continue;
            }
            auto list = PlistArray::make();
            for (const auto& element : item.second)
                list->append(element.IsMap() ? fileNested(element) : convert(element));
            record->set(key, list);
        }
        return record;
    }

    std::string fileRecordUnderId(const std::string& section, const std::string& idKey, DictRef record,
                                  const YAML::Node& node)
    {
        auto id = record->getString(idKey);
        // The record is reported and dropped; "" is still answered so that the caller's list keeps
        // an element in its place.
        if (!id || id->empty()) {
            error(node, "the record has no " + idKey);
            return "";
        }
        fileRecord(section, *id, record, node);
        return *id;
    }

    void fileRecord(const std::string& section, const std::string& id, DictRef record, const YAML::Node& node)
    {
        auto& places = recordPlaces_[section];
        // The first filing of an id within a section wins, and the message names the place where
        // that happened.
        if (auto earlier = places.find(id); earlier != places.end()) {
            error(node, "the id " + id + " of " + section + " is already used at " + earlier->second);
            return;
        }
        places[id] = placeOf(node);
        // The section dictionary is created on first use.
        if (!root_->getDict(section))
            root_->set(section, PlistDict::make());
        root_->getDict(section)->set(id, record);
    }

    // ---- Values -----------------------------------------------------------

    PlistValue convert(const YAML::Node& node)
    {
        switch (node.Type()) {
        case YAML::NodeType::Map:
            return convertDict(node);
        case YAML::NodeType::Sequence: {
            auto list = PlistArray::make();
            // A list that holds itself through an alias is answered empty; each successful enter
            // is matched by the pop_back below.
            if (!enter(node))
                return list;
            for (const auto& element : node)
                list->append(convert(element));
            open_.pop_back();
            return list;
        }
        case YAML::NodeType::Scalar:
            return convertScalar(node);
        default:
            // Null and undefined nodes become an empty string.
            return std::string();
        }
    }

    DictRef convertDict(const YAML::Node& node)
    {
        auto dict = PlistDict::make();
        if (!enter(node))
            return dict;
        for (const auto& item : node) {
            // Keys that are mappings or lists are reported, and those entries are skipped.
            if (!item.first.IsScalar()) {
                error(item.first, "keys must be plain text");
                continue;
            }
            const std::string key = item.first.Scalar();
            if (dict->contains(key)) {
                error(item.first, "the key " + key + " appears twice");
                continue;
            }
            dict->set(key, convert(item.second));
        }
        open_.pop_back();
        return dict;
    }

    // An alias may name a mapping or list that holds the alias itself; such a
    // value has no end, so it is refused instead of being followed.
    bool enter(const YAML::Node& node)
    {
        // is compares node identity and only the mappings and lists still open are checked, so an
        // anchor reused side by side is converted each time; only an alias inside its own anchor's
        // value is refused.
        for (const auto& open : open_)
            if (open.is(node)) {
                error(node, "an alias names a mapping or list that holds it");
                return false;
            }
        open_.push_back(node);
        return true;
    }

    PlistValue convertScalar(const YAML::Node& node)
    {
        const std::string& text = node.Scalar();
        const std::string& tag = node.Tag();
        // Typed values come only from explicit tags: the non-specific tags "?" and "!" and !!str
        // keep the text, and a tagged value that fails to parse is reported and kept as text.
        if (tag == kTagInt) {
            std::int64_t value = 0;
            // from_chars takes no leading '+' or spaces and fails on overflow, so "+5" and numbers
            // beyond 64 bits are refused.
            auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
            if (ec == std::errc() && end == text.data() + text.size())
                return value;
            error(node, "!!int needs a whole number, not " + text);
        } else if (tag == kTagFloat) {
            char* end = nullptr;
            double value = std::strtod(text.c_str(), &end);
            // The whole text must be consumed, and an empty text is refused.
            if (!text.empty() && *end == '\0')
                return value;
            error(node, "!!float needs a number, not " + text);
        } else if (tag == kTagBool) {
            if (text == "true" || text == "false")
                return text == "true";
            error(node, "!!bool needs true or false, not " + text);
        } else if (tag == kTagBinary) {
            if (auto data = decodeBase64(text))
                return *data;
            error(node, "!!binary needs base64 text");
        } else if (tag == kTagDate) {
            if (auto date = parseDate(text))
                return *date;
            error(node, "!date needs a time written as 2001-01-01T00:00:00Z, not " + text);
        } else if (tag != "?" && tag != "!" && tag != kTagStr && !tag.empty()) {
            error(node, "unknown tag " + tag);
        }
        return text;
    }

    fs::path folder_;
    // The current file relative to folder_, which prefixes messages.
    std::string file_;
    DictRef root_;
    // Every problem in the order it was met; reading goes on after errors.
    Diagnostics errors_;
    // The mappings and lists being converted, outermost first.
    std::vector<YAML::Node> open_;
    // Where each root key was first set, for the duplicate message.
    std::map<std::string, std::string> rootKeyPlaces_;
    // Per section, where each id was filed, for the duplicate message.
    std::map<std::string, std::map<std::string, std::string>> recordPlaces_;
};

} // namespace

YamlSourceResult readYamlSource(const std::string& folder)
{
    return SourceReader(folder).read();
}

} // namespace fb::content
