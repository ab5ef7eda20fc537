// The substitution tags of texts, equations and queries: "[[" object "."
// key ["." argument ["." argument]] "]]". The scanner follows the topic's
// substitution: a tag runs to the next "]]" or to the end of the text.
#pragma once

#include <string>
#include <vector>

namespace fb::content {

struct SubstitutionTag {
    std::string content;            // the text between "[[" and "]]"
    std::vector<std::string> parts; // content split at "."
    bool closed = true;             // false when no "]]" follows
};

std::vector<SubstitutionTag> findSubstitutionTags(const std::string& text);

// The text with every tag replaced by replacement.
std::string replaceSubstitutionTags(const std::string& text, const std::string& replacement);

} // namespace fb::content
