// The user's favourite topics: a thin wrapper around the very list stored
// under "favorites" in the state tree, so every change lands in the tree and
// is written with the save that follows it.
#pragma once

#include "core/base/PropertyTree.h"

#include <optional>
#include <string>
#include <vector>

namespace fb {

class Library;

class Favorites {
public:
    // Wraps topics without copying it.
    Favorites(Library* library, ArrayRef topics);

    Library* library;
    ArrayRef topics;

    // Appends the id unless it is already listed; saves the state.
    void addTopic(const std::string& topicId);
    // Removes every occurrence of the id; saves the state.
    void removeTopic(const std::string& topicId);
    // Positions outside the list change nothing.
    void moveTopicFromIndex(std::size_t fromIndex, std::size_t toIndex);
    bool containsTopic(const std::string& topicId) const;
    // The listed ids, in order, whose topics still exist in the content.
    std::vector<std::string> favoriteTopicIds() const;
    std::size_t topicCount() const;
    std::optional<std::string> nextTopicForTopic(const std::string& topicId) const;
    std::optional<std::string> prevTopicForTopic(const std::string& topicId) const;

private:
    std::optional<std::size_t> indexOf(const std::string& topicId) const;
};

} // namespace fb
