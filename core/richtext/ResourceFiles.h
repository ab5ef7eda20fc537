// Names of images and movies come from markup and content, which the program
// does not trust with the file system: a name resolves only to a regular file
// inside the resource folder.
#pragma once

#include <optional>
#include <string>

namespace fb {

// The file's canonical path, or none for an empty or absolute name, a name
// with a ".." part, a name whose links lead out of the folder, or no such file.
std::optional<std::string> resourceFilePath(const std::string& resourceDir, const std::string& name);

} // namespace fb
