// Titles typed by the user (a tape's name) or taken from the content (a
// topic's or the library's title) are plain text, yet they are shown inside
// markup. The markup language has no way to write "<" as text: a "<" with a
// ">" after it in the same word is read as a tag (and a known tag changes
// the style or swallows the text). So each "<" is shown as the look-alike
// "‹" (U+2039), which no tag can start with; the stored title is unchanged.
#pragma once

#include <string>
#include <string_view>

namespace fb {

std::string plainTextMarkup(std::string_view text);

} // namespace fb
