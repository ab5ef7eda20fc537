#include "platform/plist/LibplistIO.h"

#include <plist/plist.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <fcntl.h>
#include <fstream>
#include <stdio.h>
#include <string_view>
#include <iterator>
#include <limits>
#include <sys/stat.h>
#include <unistd.h>

namespace fb {
namespace {

// Deeper trees than this are treated as malformed rather than risking the stack.
constexpr int kMaxDepth = 512;

struct PlistNode {
    plist_t node = nullptr;
    ~PlistNode() { if (node) plist_free(node); }
};

std::optional<PlistValue> fromNode(plist_t node, int depth)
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
        uint32_t n = plist_array_get_size(node);
        for (uint32_t i = 0; i < n; ++i) {
            auto item = fromNode(plist_array_get_item(node, i), depth + 1);
            if (!item)
                return std::nullopt;
            array->append(std::move(*item));
        }
        return PlistValue(array);
    }
    case PLIST_DICT: {
        auto dict = PlistDict::make();
        plist_dict_iter it = nullptr;
        plist_dict_new_iter(node, &it);
        if (!it)
            return PlistValue(dict);
        bool ok = true;
        for (;;) {
            char* key = nullptr;
            plist_t value = nullptr;
            plist_dict_next_item(node, it, &key, &value);
            if (!key)
                break;
            auto item = fromNode(value, depth + 1);
            if (item)
                dict->set(key, std::move(*item));
            else
                ok = false;
            free(key);
            if (!ok)
                break;
        }
        free(it);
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

} // namespace

std::optional<PlistValue> LibplistIO::parse(const std::string& bytes)
{
    if (bytes.empty() || bytes.size() > std::numeric_limits<uint32_t>::max())
        return std::nullopt;
    PlistNode root;
    if (plist_is_binary(bytes.data(), uint32_t(bytes.size()))) {
        // libplist aborts on reading a damaged binary file's dictionary keys
        // (a key holding a NUL byte); its XML writer copes with them, and
        // the XML reader then yields a tree that reads safely.
        PlistNode binary;
        plist_from_bin(bytes.data(), uint32_t(bytes.size()), &binary.node);
        if (!binary.node)
            return std::nullopt;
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
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return parse(bytes);
}

bool LibplistIO::write(const std::string& path, const PlistValue& root)
{
    const std::string xml = toXml(root);
    std::string temp = path + ".XXXXXX";
    int fd = ::mkstemp(temp.data());
    if (fd < 0)
        return false;
    bool ok = writeAll(fd, xml) && ::fsync(fd) == 0;
    ok = (::close(fd) == 0) && ok;
    if (ok) {
        // mkstemp creates the file 0600; a state file reads like any other.
        ::chmod(temp.c_str(), 0644);
        ok = ::rename(temp.c_str(), path.c_str()) == 0;
    }
    if (!ok)
        ::unlink(temp.c_str());
    return ok;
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

} // namespace fb
