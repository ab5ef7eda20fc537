// Character positions in UTF-8 text. The display rules count characters,
// and inserting a separator by byte position could split a symbol such as
// "€" in two.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace fb {

// The text split into characters, each one UTF-8 sequence.
std::vector<std::string> utf8Chars(std::string_view text);

// The number of UTF-16 code units the text takes.
std::size_t utf16Length(std::string_view text);

} // namespace fb
