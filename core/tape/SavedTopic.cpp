/*
 * Writes the topic's tape state into a new dictionary and compares the tape's saved-topic count
 * before and after adding it.
 */
#include "core/tape/SavedTopic.h"

#include "core/calc/Topic.h"
#include "core/library/Tape.h"

namespace fb {

bool addSavedTopic(Tape& tape, Topic& topic)
{
    const std::size_t before = tape.savedTopicCount();
    DictRef record = PlistDict::make();
    topic.saveTapeState(*record);
    tape.addSavedTopic(record);
    return tape.savedTopicCount() > before;
}

} // namespace fb
