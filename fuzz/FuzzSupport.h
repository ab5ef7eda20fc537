// What the fuzz targets share: a property-list store in memory, a scratch
// folder for the process, a calculator topic with fields of every kind, and
// the splitting of one input into parts.
#pragma once

#include "core/base/Environment.h"
#include "core/base/PropertyTree.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace fb {
class Library;
class Topic;
}

namespace fb::fuzz {

// The input as text.
inline std::string_view asText(const std::uint8_t* data, std::size_t size)
{
    return {reinterpret_cast<const char*>(data), size};
}

// The pieces of text between separators (an empty text gives one empty piece).
std::vector<std::string_view> split(std::string_view text, std::string_view separator);

// Property-list files kept in memory as their bytes; reading and writing go
// through libplist as with files on disk.
class MemoryPlist final : public PropertyListIO {
public:
    std::optional<PlistValue> read(const std::string& path) override;
    bool write(const std::string& path, const PlistValue& root) override;
    bool exists(const std::string& path) override;
    bool moveAside(const std::string& path, const std::string& newPath) override;

    // A tree stored as it is, not as bytes (the content file of a target).
    void put(const std::string& path, DictRef root) { trees_[path] = std::move(root); }
    void putBytes(const std::string& path, std::string bytes) { files_[path] = std::move(bytes); }
    // Forgets every file but the trees put.
    void clearFiles() { files_.clear(); }
    const std::string* bytes(const std::string& path) const;

private:
    std::map<std::string, std::string> files_;
    std::map<std::string, DictRef> trees_;
};

// A folder of this process under the temporary folder, removed at exit.
const std::string& scratchFolder();

// A small content file: one book, two chapters, topics "1" to "3" and the
// calculator topic "t", whose fields are:
//   a, b    plain numbers (3 and 0)      len   a length in feet
//   name    text ("Ann")                 price money
//   day, to dates                        i     a loop from 1 to 3
//   pick    a list                       c     a calculation on a, b and len
//   old     an old-style calculation     range a lookup on a
//   rows    a query of library_v2.db's table items, filtered by a
//   note    a text passage
DictRef sampleContent();

// A library over sampleContent() with a fixed clock, UTC calendar and a
// library_v2.db in the scratch folder; the user state is read from
// librarystate.plist in plist (none when it holds nothing there).
struct World {
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // Opens a new library, reading the content afresh.
    std::unique_ptr<Library> open();

    static constexpr const char* kStatePath = "/documents/librarystate.plist";

    MemoryPlist plist;
    Environment env;

private:
    struct Services;
    std::unique_ptr<Services> services_;
};

} // namespace fb::fuzz
