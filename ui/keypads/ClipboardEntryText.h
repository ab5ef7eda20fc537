// What the clipboard panels show for a clipboard entry (a copied field
// state): its value in the display form of its unit.
#pragma once

#include "core/base/PropertyTree.h"

#include <optional>
#include <string>

namespace fb {

class Library;

struct ClipboardEntryText {
    std::string text;
    // The entry's unit's entry type; "numeric" for an entry without a unit,
    // nothing when its unit is unknown.
    std::optional<std::string> type;
};

ClipboardEntryText clipboardEntryText(const PlistDict& entry, Library& library);

} // namespace fb
