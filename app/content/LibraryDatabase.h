// Writes library_v2.db: the content's tables, the full-text index
// text_search (one row per topic) and the keyword table of the search.
#pragma once

#include "app/content/CsvTable.h"
#include "app/content/Diagnostic.h"
#include "core/base/PropertyTree.h"

#include <string>
#include <vector>

namespace fb::content {

// The names the search owns; content tables may not use them.
bool isSearchTableName(const std::string& name);

// Replaces the file at path only once the new database is complete; the
// same tables and content give the same bytes. Problems go to errors and
// leave any old file in place.
bool writeLibraryDatabase(const std::string& path, const std::vector<CsvTable>& tables, const PlistDict& root,
                          Diagnostics& errors);

} // namespace fb::content
