// Reads a library's YAML sources into the tree of the content file.
//
// Every *.yaml file at the top of the source folder holds keys of the root
// dictionary (library, unitTypes, sources, imageSources, tourPages, ...);
// books/*.yaml hold one book record each and chapters/*.yaml one chapter
// record each. A book's chapter list and a chapter's topic list may hold
// whole records instead of ids: they are filed under their ids and the list
// keeps the id. content/FORMAT.md describes the mapping in full.
#pragma once

#include "app/content/Diagnostic.h"
#include "core/base/PropertyTree.h"

#include <string>

namespace fb::content {

struct YamlSourceResult {
    DictRef root;              // the content file's root dictionary
    Diagnostics errors;        // empty when the sources were read cleanly
};

YamlSourceResult readYamlSource(const std::string& folder);

} // namespace fb::content
