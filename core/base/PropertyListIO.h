// Reading and writing property-list files. The engine never parses the file
// format itself; the platform layer supplies an implementation.
#pragma once

#include "core/base/PropertyTree.h"

#include <optional>
#include <string>

namespace fb {

// The library reads its content and state files on two threads at once, so
// reading two different files concurrently must be safe.
class PropertyListIO {
public:
    virtual ~PropertyListIO() = default;

    // The root of the file at path, or nothing when the file is missing,
    // empty, truncated or not a property list.
    virtual std::optional<PlistValue> read(const std::string& path) = 0;

    // As read, for a file that is only ever read, such as the content: the
    // records of its large dictionaries may be converted when first used
    // rather than all before the read returns. A record found malformed
    // then reads as an empty dictionary, where read refuses the whole file.
    virtual std::optional<PlistValue> readOnDemand(const std::string& path) { return read(path); }

    // Writes root as an XML property list. The write is atomic: the old file
    // stays whole until the new one is complete. Returns false on failure.
    virtual bool write(const std::string& path, const PlistValue& root) = 0;

    // Whether anything is stored at path, readable or not.
    virtual bool exists(const std::string& path) = 0;

    // Renames the file at path to newPath, never replacing what is already
    // there. Returns false when nothing was moved.
    virtual bool moveAside(const std::string& path, const std::string& newPath) = 0;

    // Removes the temporary files that writes of the file at path, cut short
    // (the program killed in the middle), left beside it: only those named
    // as this implementation names them and owned by the user, never one a
    // write still in progress holds. Nothing to do for an implementation
    // whose writes leave none.
    virtual void removeLeftoverTemporaries(const std::string& /*path*/) {}
};

} // namespace fb
