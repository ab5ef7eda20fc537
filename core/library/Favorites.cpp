/*
 * Edits the favourites list, which is held by reference in the state tree, and saves through the
 * library after each change. Every lookup goes through indexOf, a linear scan by string value; a
 * null list reads as empty.
 */
#include "core/library/Favorites.h"

#include "core/library/Library.h"

namespace fb {

Favorites::Favorites(Library* library, ArrayRef topics) : library(library), topics(std::move(topics)) {}

std::optional<std::size_t> Favorites::indexOf(const std::string& topicId) const
{
    if (!topics)
        return std::nullopt;
    for (std::size_t i = 0; i < topics->size(); ++i)
        if (topics->stringAt(i) == topicId)
            return i;
    return std::nullopt;
}

void Favorites::addTopic(const std::string& topicId)
{
    if (topics && !containsTopic(topicId))
        topics->append(topicId);
    // This saves even when nothing was added, such as for a duplicate or a null list.
    library->saveStates();
}

void Favorites::removeTopic(const std::string& topicId)
{
    // Each pass searches again from the start, because a removal shifts the entries after it; this
    // removes every duplicate.
    while (auto i = indexOf(topicId))
        topics->removeAt(*i);
    library->saveStates();
}

void Favorites::moveTopicFromIndex(std::size_t fromIndex, std::size_t toIndex)
{
    if (!topics || fromIndex >= topics->size() || toIndex >= topics->size())
        return;
    PlistValue moved = topics->at(fromIndex);
    topics->removeAt(fromIndex);
    // toIndex counts positions in the list after the removal, so moving 0 to 2 in [a, b, c] gives
    // [b, c, a].
    topics->insert(toIndex, std::move(moved));
    library->saveStates();
}

bool Favorites::containsTopic(const std::string& topicId) const
{
    return indexOf(topicId).has_value();
}

std::vector<std::string> Favorites::favoriteTopicIds() const
{
    std::vector<std::string> ids;
    if (!topics)
        return ids;
    for (const auto& id : topics->strings())
        if (library->topicDictFor(id))
            ids.push_back(id);
    return ids;
}

std::size_t Favorites::topicCount() const
{
    return topics ? topics->size() : 0;
}

std::optional<std::string> Favorites::nextTopicForTopic(const std::string& topicId) const
{
    auto i = indexOf(topicId);
    return i ? topics->stringAt(*i + 1) : std::nullopt;
}

std::optional<std::string> Favorites::prevTopicForTopic(const std::string& topicId) const
{
    auto i = indexOf(topicId);
    return i && *i > 0 ? topics->stringAt(*i - 1) : std::nullopt;
}

} // namespace fb
