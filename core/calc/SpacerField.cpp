/*
 * Builds a spacer from its field dictionary and writes its labels, substituted through the topic,
 * into a tape entry.
 */
#include "core/calc/SpacerField.h"

#include "core/calc/Topic.h"

namespace fb {

SpacerField::SpacerField(Topic* topic, const PlistDict& fieldDict, const DictRef& stateDict)
    : Field(topic, fieldDict),
      spaceSize(fieldDict.getString("spaceSize")),
      label(fieldDict.getString("label")),
      shortLabel(fieldDict.getString("shortLabel")),
      split(fieldDict.getString("split"))
{
}

std::optional<std::string> SpacerField::substituted(const std::optional<std::string>& text)
{
    // Emptiness is checked before substitution, so a label whose tags all answer nothing still
    // gives "" rather than nothing.
    if (!text || text->empty())
        return std::nullopt;
    std::string result = *text;
    topic->processString(result, "");
    return result;
}

std::optional<std::string> SpacerField::fieldLabel()
{
    return substituted(label);
}

std::optional<std::string> SpacerField::shortFieldLabel()
{
    auto text = substituted(shortLabel);
    if (!text)
        return std::nullopt;
    return "<p><i>" + *text + "</i>";
}

std::optional<std::string> SpacerField::htmlTapeLabel()
{
    // Substitution runs again here; shortFieldLabel and htmlTapeLabel each process the short label
    // separately.
    auto text = substituted(shortLabel);
    if (!text)
        return std::nullopt;
    return "<b>" + *text + "</b>";
}

void SpacerField::saveTapeState(PlistDict& entry)
{
    entry.set("fieldId", fieldId);
    entry.set("fieldType", "spacer");
    // Absent or empty labels leave their keys out of the entry; spaceSize and split always appear,
    // as "0" and "NO" when unset.
    if (auto text = fieldLabel())
        entry.set("label", *text);
    if (auto text = shortFieldLabel())
        entry.set("shortLabel", *text);
    if (auto text = htmlTapeLabel())
        entry.set("htmlLabel", *text);
    entry.set("spaceSize", spaceSize.value_or("0"));
    entry.set("split", split.value_or("NO"));
}

} // namespace fb
