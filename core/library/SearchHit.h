// One remembered search hit: a topic the user opened from the results of a
// search for a term, and how many times.
#pragma once

#include "core/base/PropertyTree.h"

#include <string>

namespace fb {

struct SearchHit {
    std::string searchTerm;
    std::string topicId;
    int counter = 0;

    // From a hit record of the state file; absent keys read as empty, an
    // unreadable counter as 0.
    static SearchHit initWithDict(const PlistDict& dict);
    // The hit record: searchTerm, topicId and counter written with "%d".
    DictRef saveDict() const;
};

// The key a hit is filed under: the term, "::" and the topic id.
std::string searchHitKey(const std::string& searchTerm, const std::string& topicId);

} // namespace fb
