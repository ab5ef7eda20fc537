// Just enough Unicode for the markup and the stemmer: walking UTF-8 by code
// point and the white-space and punctuation classes. Malformed bytes count as
// one character each, so any byte string can be walked.
#pragma once

#include <cstddef>
#include <string_view>

namespace fb {

// The code point starting at `at`; `at` moves past it.
char32_t nextCodePoint(std::string_view text, std::size_t& at);

std::size_t utf8Length(std::string_view text);

// White space and line ends (Unicode Zs, tab, line and paragraph separators).
bool isWhiteSpace(char32_t c);

// Unicode punctuation (the P categories) for the ASCII and Latin ranges and
// the general punctuation block.
bool isPunctuation(char32_t c);

} // namespace fb
