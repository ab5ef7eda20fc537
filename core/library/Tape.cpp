/*
 * Mirrors one tape dictionary of the user state. Tape reads its fields, and save writes them back
 * into the dictionary that Library::stateDictForTape supplies before the Library writes the state.
 * Each change to the record list goes through touch, which restamps lastChanged and saves.
 * tapeIdForTime and madeAt convert between a time and the whole-second text used as a tape id.
 */
#include "core/library/Tape.h"

#include "core/library/Library.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace fb {

std::string tapeIdForTime(double referenceSeconds)
{
    char buffer[64];
    // "%0.0f" rounds to the nearest whole second, so 12.6 becomes "13".
    std::snprintf(buffer, sizeof buffer, "%0.0f", referenceSeconds);
    return buffer;
}

Tape::Tape(Library* library, const DictRef& dictionary) : library(library)
{
    // Keys that are missing stay unset, and a lastChanged that is not a date is ignored. This path
    // never reads library.
    if (dictionary) {
        tapeId = dictionary->getString("tapeId");
        title = dictionary->getString("title");
        if (const PlistValue* stamp = dictionary->find("lastChanged"); stamp && stamp->date())
            lastChanged = *stamp->date();
        savedTopics = dictionary->getArray("savedTopics");
        return;
    }
    // Only this path needs a non-null library.
    const double now = library->clock().now();
    title = "Calculator Tape";
    lastChanged = PlistDate{now};
    tapeId = tapeIdForTime(now);
    savedTopics = PlistArray::make();
}

std::optional<double> Tape::madeAt() const
{
    if (!tapeId || tapeId->empty())
        return std::nullopt;
    double seconds = 0;
    const char* end = tapeId->data() + tapeId->size();
    // The whole id must parse. "13" gives 13, but "13a" or "" gives nothing.
    const auto [stop, error] = std::from_chars(tapeId->data(), end, seconds);
    if (error != std::errc() || stop != end || !std::isfinite(seconds))
        return std::nullopt;
    return seconds;
}

void Tape::save()
{
    // A field the dictionary did not hold stays out of it, so whatever the
    // file had under that key is kept.
    if (tapeId) {
        // Creates an empty tape dictionary when none is filed under this id.
        DictRef dict = library->stateDictForTape(*tapeId);
        dict->set("tapeId", *tapeId);
        if (title)
            dict->set("title", *title);
        if (lastChanged)
            dict->set("lastChanged", *lastChanged);
        if (savedTopics)
            dict->set("savedTopics", savedTopics);
    }
    library->saveStates();
}

std::size_t Tape::savedTopicCount() const
{
    return savedTopics ? savedTopics->size() : 0;
}

void Tape::touch()
{
    // Every change is written to the state file right away.
    lastChanged = PlistDate{library->clock().now()};
    save();
}

void Tape::addSavedTopic(const DictRef& tapeRecord)
{
    // A tape without a list neither changes nor counts as touched.
    if (!savedTopics)
        return;
    ArrayRef fieldList = tapeRecord ? tapeRecord->getArray("fieldList") : nullptr;
    // Index 0 keeps the list newest first.
    if (fieldList && !fieldList->empty())
        savedTopics->insert(0, tapeRecord);
    touch();
}

void Tape::removeSavedTopicAtIndex(std::size_t index)
{
    if (!savedTopics || index >= savedTopics->size())
        return;
    savedTopics->removeAt(index);
    touch();
}

} // namespace fb
