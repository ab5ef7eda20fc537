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

// The text as substitution writes it when every condition tag's condition
// holds (or when none does): the other branches left out, the remaining
// tags replaced by replacement. An equation that chooses between formulas
// is checked in both ways.
std::string takeBranches(const std::string& text, const std::string& replacement, bool conditionsHold);

} // namespace fb::content
