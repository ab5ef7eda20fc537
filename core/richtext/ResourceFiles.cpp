/*
 * Resolves a name from markup to the canonical path of a regular file inside the resource folder.
 * Names that are empty, contain a NUL, are rooted or have a ".." part are refused first. Both
 * folder and file are then canonicalised, which follows links, and the file is accepted only when
 * the folder's path components are a prefix of the file's.
 */
#include "core/richtext/ResourceFiles.h"

#include <filesystem>

namespace fb {

std::optional<std::string> resourceFilePath(const std::string& resourceDir, const std::string& name)
{
    namespace fs = std::filesystem;
    if (name.empty() || resourceDir.empty() || name.find('\0') != std::string::npos)
        return std::nullopt;
    const fs::path relative(name);
    if (relative.is_absolute() || relative.has_root_name() || relative.has_root_directory())
        return std::nullopt;
    for (const auto& part : relative)
        if (part == "..")
            return std::nullopt;

    std::error_code ec;
    const fs::path root = fs::canonical(resourceDir, ec);
    if (ec)
        return std::nullopt;
    const fs::path file = fs::canonical(root / relative, ec);
    if (ec || !fs::is_regular_file(file, ec))
        return std::nullopt;
    // Links inside the folder may point anywhere; only targets inside it count.
    auto r = root.begin();
    auto f = file.begin();
    for (; r != root.end(); ++r, ++f)
        if (f == file.end() || *r != *f)
            return std::nullopt;
    return file.string();
}

} // namespace fb
