// Checks a built library (library.plist, library_v2.db and the images of
// its resource folder) for what would go wrong in front of a reader:
// unknown field kinds, unit types and units; equations and loop
// expressions that do not parse; tags naming fields the topic lacks; SQL
// that does not prepare; links to missing topics; missing images; books,
// chapters and topics listed without a record; duplicate field ids.
#pragma once

#include "app/content/Diagnostic.h"
#include "core/base/PropertyListIO.h"

#include <string>

namespace fb::content {

Diagnostics checkLibrary(const std::string& resourceFolder, PropertyListIO& plist);

} // namespace fb::content
