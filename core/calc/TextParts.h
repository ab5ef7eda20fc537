// Splitting and trimming the texts the content writes tables and lists in.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace fb {

// Every part between separators, empty ones included: "a||b" gives three.
std::vector<std::string> splitText(std::string_view text, std::string_view separator);

// The text without blanks and line breaks at either end.
std::string_view trimWhitespace(std::string_view text);

} // namespace fb
