// One problem found in a library's sources or in a built library, with the
// place a content author has to look at.
#pragma once

#include <string>
#include <vector>

namespace fb::content {

struct Diagnostic {
    std::string place;   // "chapters/lumber.yaml:12", "topic 12, field width", "unit type 2"
    std::string message;
    std::string topicId = {}; // set when the problem lies in a topic
    std::string fieldId = {}; // set when it lies in one of its fields
};

using Diagnostics = std::vector<Diagnostic>;

} // namespace fb::content
