// When a tape last changed, as its title row and the list of tapes show it:
// a medium date and a short time in the user's locale and time zone.
#pragma once

#include "core/base/PropertyTree.h"

#include <QString>

#include <optional>

namespace fb {

// Empty for a tape that never recorded a change.
QString tapeDateText(const std::optional<PlistDate>& date);

} // namespace fb
