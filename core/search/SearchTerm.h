// The typed text of a search as the full-text query takes it.
#pragma once

#include "core/library/SearchHitCase.h"

#include <string>

namespace fb {

// The term the full-text query runs with: the stop words taken out as whole
// words (each occurrence of " the " and so on, ignoring case, becomes one
// space, in a fixed order), every "-" made a space, spaces and tabs trimmed
// from both ends, in lower case.
std::string cleanSearchTerm(const std::string& text);

} // namespace fb
