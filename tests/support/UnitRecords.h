// Unit families and clipboard entries as the content and the clipboard
// hold them, for tests that need a few units in a library.
#pragma once

#include "core/base/PropertyTree.h"

#include <initializer_list>

namespace fb::test {

// An empty symbol leaves the key out.
inline DictRef unitRecord(const char* id, const char* title, const char* label, const char* entry, const char* symbol = "")
{
    auto record = PlistDict::make();
    record->set("unitsId", id);
    record->set("title", title);
    record->set("label", label);
    record->set("entry", entry);
    if (*symbol)
        record->set("symbol", symbol);
    return record;
}

inline DictRef unitTypeRecord(const char* id, std::initializer_list<DictRef> units)
{
    auto record = PlistDict::make();
    record->set("unitTypeId", id);
    auto members = PlistDict::make();
    for (const DictRef& u : units)
        members->set(u->stringOr("unitsId", ""), u);
    record->set("units", members);
    return record;
}

inline DictRef clipboardEntry(const char* value, const char* unitTypeId, const char* unitsId)
{
    auto entry = PlistDict::make();
    entry->set("value", value);
    entry->set("unitTypeId", unitTypeId);
    entry->set("unitsId", unitsId);
    return entry;
}

} // namespace fb::test
