// Lower case for the texts of a search: what is typed, the keywords it is
// completed with and the terms remembered with hits, so that "Über" finds
// what "über" finds.
#pragma once

#include <string>

namespace fb {

// The text with every capital letter of the Latin, Greek, Cyrillic and
// Armenian alphabets (and full-width Latin) made small; every other
// character, and any byte that is not UTF-8, stays as it is.
std::string lowercaseText(const std::string& text);

} // namespace fb
