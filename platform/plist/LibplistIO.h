// Property-list files through libplist: XML and binary are read, XML is
// written, and every write goes to a temporary file that replaces the old
// one only once it is complete. The temporary file of a write to NAME is
// NAME.tmp-XXXXXX beside it (six letters or digits, as mkstemp makes them);
// the write holds an exclusive flock on it until it is renamed.
#pragma once

#include "core/base/PropertyListIO.h"

namespace fb {

class LibplistIO final : public PropertyListIO {
public:
    std::optional<PlistValue> read(const std::string& path) override;
    std::optional<PlistValue> readOnDemand(const std::string& path) override;
    bool write(const std::string& path, const PlistValue& root) override;
    bool exists(const std::string& path) override;
    bool moveAside(const std::string& path, const std::string& newPath) override;
    void removeLeftoverTemporaries(const std::string& path) override;

    // The same conversions on bytes in memory.
    static std::optional<PlistValue> parse(const std::string& bytes);
    static std::string toXml(const PlistValue& root);

private:
    static std::optional<PlistValue> readOnThread(const std::string& path, bool onDemand);
};

} // namespace fb
