// The tags of the markup language as the compiler reads them: white space
// cuts the text into chunks, and within a chunk a tag runs from "<" to the
// next ">"; a "<" without a ">" in its chunk is ordinary text.
#pragma once

#include <functional>
#include <string>

namespace fb::content {

// Calls onTag with each tag's text between "<" and ">".
void forEachMarkupTag(const std::string& markup, const std::function<void(const std::string&)>& onTag);

// The words a reader sees: substitution tags dropped, tags that only change
// the font, colour or link removed in place, every other tag (breaks, list
// items, cells, images) turned into a space; white space runs collapsed.
std::string markupPlainText(const std::string& markup);

// Case-insensitive comparisons on a tag's text.
bool tagIs(const std::string& tag, const char* name);
bool tagStartsWith(const std::string& tag, const char* prefix);

} // namespace fb::content
