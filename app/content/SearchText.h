// What the search index holds of a topic, and the words it is made of.
#pragma once

#include "core/base/PropertyTree.h"

#include <string>
#include <vector>

namespace fb::content {

// The topic's title, short title and description, then for each field its
// labels, its text passage, the display texts of its written list and the
// value texts of its range table, all as plain words (markup and
// substitution tags removed).
std::string searchTextForTopic(const PlistDict& topic);

// The words of a text as the index tokenizer cuts them: runs of ASCII
// letters and digits and of non-ASCII bytes, ASCII letters in lower case.
std::vector<std::string> searchWords(const std::string& text);

// The topic ids in reading order (books, their chapters, their topics),
// followed by topics no chapter lists, in id order; section rows are left out.
std::vector<std::string> topicsInReadingOrder(const PlistDict& root);

} // namespace fb::content
