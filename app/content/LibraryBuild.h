// Builds a library from its sources: library.plist (XML), library_v2.db and
// the images, laid out as the reader loads them from its resource folder.
#pragma once

#include "app/content/Diagnostic.h"
#include "core/base/PropertyListIO.h"

#include <string>

namespace fb::content {

// Reads sourceFolder and writes outFolder, creating it when needed. Nothing
// is written when the sources have errors; the answer lists them.
Diagnostics buildLibrary(const std::string& sourceFolder, const std::string& outFolder, PropertyListIO& plist);

} // namespace fb::content
