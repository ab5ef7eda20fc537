// One calculator tape: a named list of tape records, newest first. Its
// persistent form is the tape dictionary inside the user state; a Tape is a
// view of it that writes every change straight back through the Library.
#pragma once

#include "core/base/PropertyTree.h"

#include <optional>
#include <string>

namespace fb {

class Library;

class Tape {
public:
    // From a tape dictionary, taking its keys as they are; without one, a new
    // tape titled "Calculator Tape", stamped and named with the current time.
    Tape(Library* library, const DictRef& dictionary);

    Library* library;
    std::optional<std::string> tapeId;
    std::optional<std::string> title;
    std::optional<PlistDate> lastChanged;
    // The list inside the tape dictionary itself, not a copy.
    ArrayRef savedTopics;

    // When the tape was made: its id is that moment in whole seconds since
    // 1 January 2001 UTC. Nothing for an id that is not such a number.
    std::optional<double> madeAt() const;

    // Stores the fields in the tape's dictionary and writes the user state.
    void save();
    std::size_t savedTopicCount() const;
    // Puts a topic's tape record on top when it lists at least one field;
    // the tape counts as changed either way.
    void addSavedTopic(const DictRef& tapeRecord);
    // Positions outside the list change nothing.
    void removeSavedTopicAtIndex(std::size_t index);

private:
    void touch();
};

// The id of a tape made at a moment: whole seconds since 1 January 2001 UTC.
std::string tapeIdForTime(double referenceSeconds);

} // namespace fb
