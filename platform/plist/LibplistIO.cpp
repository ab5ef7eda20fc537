#include "platform/plist/LibplistIO.h"

#include <plist/plist.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <dirent.h>
#include <fcntl.h>
#include <future>
#include <stdio.h>
#include <string_view>
#include <system_error>
#include <thread>
#include <limits>
#include <memory>
#include <utility>
#include <vector>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fb {
namespace {

// Deeper trees than this are treated as malformed rather than risking the stack.
constexpr int kMaxDepth = 512;

struct PlistNode {
    plist_t node = nullptr;
    PlistNode() = default;
    PlistNode(PlistNode&& other) noexcept : node(std::exchange(other.node, nullptr)) {}
    PlistNode(const PlistNode&) = delete;
    PlistNode& operator=(const PlistNode&) = delete;
    ~PlistNode() { if (node) plist_free(node); }
};

// How a tree is converted: whole, or, while tree keeps libplist's tree
// alive, with the records of large dictionaries left to their first use.
struct Conversion {
    std::shared_ptr<const PlistNode> tree;
};

// Dictionaries this large (a library's topics) have their records converted
// on first use when the conversion allows it.
constexpr uint32_t kDeferredEntries = 1024;

// Calls visit(key, value) for each entry of a dictionary, in the file's
// order, until it answers false.
template <class Visit>
void forEachEntry(plist_t node, Visit visit)
{
    plist_dict_iter it = nullptr;
    plist_dict_new_iter(node, &it);
    if (!it)
        return;
    for (;;) {
        char* key = nullptr;
        plist_t value = nullptr;
        plist_dict_next_item(node, it, &key, &value);
        if (!key)
            break;
        std::string name(key);
        free(key);
        if (!visit(std::move(name), value))
            break;
    }
    free(it);
}

std::optional<PlistValue> fromNode(plist_t node, int depth, const Conversion& how = {});

// A dictionary record converted whole when first used, which holds
// libplist's tree till then; one that cannot be converted is empty.
DictRef deferredRecord(plist_t record, int depth, std::shared_ptr<const PlistNode> tree)
{
    return PlistDict::makeDeferred([record, depth, tree = std::move(tree)]() -> DictRef {
        const auto converted = fromNode(record, depth);
        return converted ? converted->dict() : nullptr;
    });
}

std::optional<PlistValue> fromNode(plist_t node, int depth, const Conversion& how)
{
    if (!node || depth > kMaxDepth)
        return std::nullopt;
    switch (plist_get_node_type(node)) {
    case PLIST_BOOLEAN: {
        uint8_t b = 0;
        plist_get_bool_val(node, &b);
        return PlistValue(b != 0);
    }
    case PLIST_UINT: {
        uint64_t u = 0;
        plist_get_uint_val(node, &u);
        return PlistValue(static_cast<std::int64_t>(u));
    }
    case PLIST_REAL: {
        double d = 0;
        plist_get_real_val(node, &d);
        return PlistValue(d);
    }
    case PLIST_STRING: {
        // By pointer and length: the copying accessor aborts on a string
        // that holds a NUL byte.
        uint64_t length = 0;
        const char* s = plist_get_string_ptr(node, &length);
        return PlistValue(s ? std::string(s, length) : std::string());
    }
    case PLIST_KEY: {
        char* s = nullptr;
        plist_get_key_val(node, &s);
        std::string out = s ? s : "";
        free(s);
        return PlistValue(std::move(out));
    }
    case PLIST_DATA: {
        char* bytes = nullptr;
        uint64_t length = 0;
        plist_get_data_val(node, &bytes, &length);
        PlistData data(bytes, bytes + length);
        free(bytes);
        return PlistValue(std::move(data));
    }
    case PLIST_DATE: {
        int32_t sec = 0, usec = 0;
        plist_get_date_val(node, &sec, &usec);
        return PlistValue(PlistDate{sec + usec / 1e6});
    }
    case PLIST_UID: {
        uint64_t u = 0;
        plist_get_uid_val(node, &u);
        return PlistValue(static_cast<std::int64_t>(u));
    }
    case PLIST_ARRAY: {
        auto array = PlistArray::make();
        array->reserve(plist_array_get_size(node));
        // Walked with an iterator: fetching item i walks the list from its start.
        plist_array_iter it = nullptr;
        plist_array_new_iter(node, &it);
        for (;;) {
            plist_t child = nullptr;
            plist_array_next_item(node, it, &child);
            if (!child)
                break;
            auto item = fromNode(child, depth + 1, how);
            if (!item) {
                free(it);
                return std::nullopt;
            }
            array->append(std::move(*item));
        }
        free(it);
        return PlistValue(array);
    }
    case PLIST_DICT: {
        const bool deferRecords = how.tree && plist_dict_get_size(node) >= kDeferredEntries;
        auto dict = PlistDict::make();
        bool ok = true;
        forEachEntry(node, [&](std::string key, plist_t value) {
            if (deferRecords && plist_get_node_type(value) == PLIST_DICT && depth + 1 <= kMaxDepth) {
                dict->set(std::move(key), deferredRecord(value, depth + 1, how.tree));
                return true;
            }
            auto item = fromNode(value, depth + 1, how);
            if (item)
                dict->set(std::move(key), std::move(*item));
            else
                ok = false;
            return ok;
        });
        if (!ok)
            return std::nullopt;
        return PlistValue(dict);
    }
    default:
        return std::nullopt;
    }
}

plist_t toNode(const PlistValue& value)
{
    switch (value.kind()) {
    case PlistValue::Kind::None:
        return plist_new_string("");
    case PlistValue::Kind::String:
        return plist_new_string(value.string()->c_str());
    case PlistValue::Kind::Integer:
        return plist_new_uint(static_cast<uint64_t>(*value.integer()));
    case PlistValue::Kind::Real:
        return plist_new_real(*value.real());
    case PlistValue::Kind::Boolean:
        return plist_new_bool(*value.boolean() ? 1 : 0);
    case PlistValue::Kind::Date: {
        // libplist keeps a date's seconds in 32 bits, from late 1932 to early
        // 2069: a date outside is written as the nearest end of that range.
        const double s = value.date()->seconds;
        constexpr double kFirst = std::numeric_limits<int32_t>::min();
        constexpr double kLast = std::numeric_limits<int32_t>::max();
        if (std::isnan(s))
            return plist_new_date(0, 0);
        if (s < kFirst || s >= kLast + 1)
            return plist_new_date(s < kFirst ? int32_t(kFirst) : int32_t(kLast), 0);
        const double whole = std::floor(s);
        return plist_new_date(int32_t(whole), int32_t(std::lround((s - whole) * 1e6)));
    }
    case PlistValue::Kind::Data: {
        const auto& d = *value.data();
        return plist_new_data(reinterpret_cast<const char*>(d.data()), d.size());
    }
    case PlistValue::Kind::Dict: {
        plist_t dict = plist_new_dict();
        for (const auto& [key, item] : *value.dict())
            plist_dict_set_item(dict, key.c_str(), toNode(item));
        return dict;
    }
    case PlistValue::Kind::Array: {
        plist_t array = plist_new_array();
        for (const auto& item : *value.array())
            plist_array_append_item(array, toNode(item));
        return array;
    }
    }
    return plist_new_string("");
}

std::string toXmlNode(plist_t node)
{
    char* xml = nullptr;
    uint32_t length = 0;
    plist_to_xml(node, &xml, &length);
    std::string out(xml ? xml : "", xml ? length : 0);
    plist_to_xml_free(xml);
    return out;
}

bool writeAll(int fd, const std::string& bytes)
{
    std::size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += std::size_t(n);
    }
    return true;
}

// A write's temporary file is named after the file written: ".tmp-" and six
// letters or digits that mkstemp picks follow its name. The marker keeps a
// copy the user made, such as "librarystate.plist.backup", from ever looking
// like a leftover.
constexpr std::string_view kTemporaryMarker = ".tmp-";
constexpr std::string_view kTemporarySuffix = ".tmp-XXXXXX";

bool isTemporaryName(std::string_view name, std::string_view target)
{
    if (name.size() != target.size() + kTemporarySuffix.size() || !name.starts_with(target))
        return false;
    name.remove_prefix(target.size());
    if (!name.starts_with(kTemporaryMarker))
        return false;
    name.remove_prefix(kTemporaryMarker.size());
    const auto letterOrDigit = [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    };
    return std::all_of(name.begin(), name.end(), letterOrDigit);
}

int flockRetrying(int fd, int operation)
{
    int result;
    do
        result = ::flock(fd, operation);
    while (result != 0 && errno == EINTR);
    return result;
}

// Creates the temporary file for a write to path and locks it, so that a
// clean-up at another program's start leaves it alone. Such a clean-up may
// have removed it between its creation and the lock; another is made then.
int createTemporary(const std::string& path, std::string& temp)
{
    for (int attempt = 0; attempt < 10; ++attempt) {
        temp = path + std::string(kTemporarySuffix);
        const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
        if (fd < 0)
            return -1;
        // Where locks are not to be had, clean-ups cannot take them either.
        flockRetrying(fd, LOCK_EX);
        struct stat info;
        if (::fstat(fd, &info) == 0 && info.st_nlink > 0)
            return fd;
        ::close(fd);
    }
    return -1;
}

// Removes the file name in the folder if it is a leftover: a regular file of
// this user's that no write holds. It is checked before it is opened (a
// device could act on being opened) and again through the locked descriptor,
// in case the name changed hands meanwhile.
void removeIfLeftover(int folder, const char* name)
{
    struct stat named;
    if (::fstatat(folder, name, &named, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(named.st_mode) ||
        named.st_uid != ::geteuid())
        return;
    const int fd = ::openat(folder, name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return;
    struct stat opened;
    if (::fstat(fd, &opened) == 0 && opened.st_dev == named.st_dev && opened.st_ino == named.st_ino &&
        flockRetrying(fd, LOCK_EX | LOCK_NB) == 0 && ::fstatat(folder, name, &named, AT_SYMLINK_NOFOLLOW) == 0 &&
        opened.st_dev == named.st_dev && opened.st_ino == named.st_ino)
        ::unlinkat(folder, name, 0);
    ::close(fd);
}

// libplist's tree of the bytes; a null node when they are not a property list.
PlistNode parseNode(std::string_view bytes)
{
    PlistNode root;
    if (bytes.empty() || bytes.size() > std::numeric_limits<uint32_t>::max())
        return root;
    if (plist_is_binary(bytes.data(), uint32_t(bytes.size()))) {
        // libplist aborts on reading a damaged binary file's dictionary keys
        // (a key holding a NUL byte); its XML writer copes with them, and
        // the XML reader then yields a tree that reads safely.
        PlistNode binary;
        plist_from_bin(bytes.data(), uint32_t(bytes.size()), &binary.node);
        if (!binary.node)
            return root;
        const std::string xml = toXmlNode(binary.node);
        plist_from_xml(xml.data(), uint32_t(xml.size()), &root.node);
    } else {
        // XML allows a byte order mark, which editors may save in front of
        // the declaration; libplist refuses the whole file with it.
        const std::string_view bom = "\xEF\xBB\xBF";
        std::string_view xml = bytes;
        if (xml.starts_with(bom))
            xml.remove_prefix(bom.size());
        plist_from_xml(xml.data(), uint32_t(xml.size()), &root.node);
    }
    return root;
}

// The whole file, or nothing when it cannot be read.
std::optional<std::string> readFile(const std::string& path)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
    std::string bytes;
    struct stat info;
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode))
        bytes.reserve(std::size_t(info.st_size));
    char chunk[65536];
    for (;;) {
        const ssize_t n = ::read(fd, chunk, sizeof chunk);
        if (n > 0) {
            bytes.append(chunk, std::size_t(n));
        } else if (n == 0 || errno != EINTR) {
            ::close(fd);
            if (n < 0)
                return std::nullopt;
            return bytes;
        }
    }
}

// Reads the file and hands its converted tree to deliver (nothing when it
// cannot be read) before libplist's tree is freed, which waits for the
// records left to their first use, if any.
template <class Deliver>
void readTree(const std::string& path, bool onDemand, Deliver deliver)
{
    std::optional<std::string> bytes = readFile(path);
    if (!bytes)
        return deliver(std::nullopt);
    auto root = std::make_shared<const PlistNode>(parseNode(*bytes));
    // The text goes before the tree is converted: freeing one large block
    // after the parser's many small ones makes the allocator sweep them all.
    bytes.reset();
    Conversion how;
    if (onDemand)
        how.tree = root;
    deliver(fromNode(root->node, 0, how));
}

} // namespace

std::optional<PlistValue> LibplistIO::parse(const std::string& bytes)
{
    const PlistNode root = parseNode(bytes);
    return fromNode(root.node, 0);
}

std::string LibplistIO::toXml(const PlistValue& root)
{
    PlistNode node;
    node.node = toNode(root);
    return toXmlNode(node.node);
}

std::optional<PlistValue> LibplistIO::read(const std::string& path)
{
    return readOnThread(path, false);
}

std::optional<PlistValue> LibplistIO::readOnDemand(const std::string& path)
{
    return readOnThread(path, true);
}

std::optional<PlistValue> LibplistIO::readOnThread(const std::string& path, bool onDemand)
{
    // A large file's parsed tree is tens of thousands of small blocks, and
    // freeing them costs a good part of what parsing did, again when the
    // allocator later sweeps them up. The file is therefore read on a thread
    // of its own, which hands over the converted tree and only then frees
    // libplist's: the caller goes on meanwhile, and since the blocks came
    // from that thread's own heap arena, the sweeping never falls to the
    // caller's next large allocation.
    using Result = std::optional<PlistValue>;
    std::promise<Result> promise;
    std::future<Result> result = promise.get_future();
    std::thread reader;
    try {
        reader = std::thread(
            [path, onDemand](std::promise<Result> handOver) {
                try {
                    readTree(path, onDemand, [&](Result tree) { handOver.set_value(std::move(tree)); });
                } catch (...) {
                    handOver.set_exception(std::current_exception());
                }
            },
            std::move(promise));
    } catch (const std::system_error&) {
        // No thread to be had: the read happens here.
        Result tree;
        readTree(path, onDemand, [&](Result read) { tree = std::move(read); });
        return tree;
    }
    reader.detach();
    return result.get();
}

bool LibplistIO::write(const std::string& path, const PlistValue& root)
{
    const std::string xml = toXml(root);
    std::string temp;
    const int fd = createTemporary(path, temp);
    if (fd < 0)
        return false;
    const bool written = writeAll(fd, xml) && ::fsync(fd) == 0;
    // mkstemp creates the file 0600; a state file reads like any other.
    ::fchmod(fd, 0644);
    // The lock is held until the rename, and the name removed under it on failure.
    const bool renamed = written && ::rename(temp.c_str(), path.c_str()) == 0;
    if (!renamed)
        ::unlink(temp.c_str());
    return ::close(fd) == 0 && renamed;
}

bool LibplistIO::exists(const std::string& path)
{
    struct stat info;
    return ::lstat(path.c_str(), &info) == 0;
}

bool LibplistIO::moveAside(const std::string& path, const std::string& newPath)
{
    if (::renameat2(AT_FDCWD, path.c_str(), AT_FDCWD, newPath.c_str(), RENAME_NOREPLACE) == 0)
        return true;
    // Some file systems cannot refuse a replacement themselves.
    if (errno != EINVAL && errno != ENOSYS)
        return false;
    return !exists(newPath) && ::rename(path.c_str(), newPath.c_str()) == 0;
}

void LibplistIO::removeLeftoverTemporaries(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
    const std::string target = slash == std::string::npos ? path : path.substr(slash + 1);
    if (target.empty())
        return;
    DIR* dir = ::opendir(folder.c_str());
    if (!dir)
        return;
    std::vector<std::string> names;
    while (const dirent* entry = ::readdir(dir))
        if (isTemporaryName(entry->d_name, target))
            names.emplace_back(entry->d_name);
    for (const auto& name : names)
        removeIfLeftover(::dirfd(dir), name.c_str());
    ::closedir(dir);
}

} // namespace fb
