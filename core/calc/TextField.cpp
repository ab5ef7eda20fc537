#include "core/calc/TextField.h"

#include "core/calc/Topic.h"

namespace fb {

TextField::TextField(Topic* topic, const PlistDict& fieldDict, const DictRef& stateDict)
    : Field(topic, fieldDict), text(fieldDict.stringOr("text", ""))
{
    setCurrentValue(makeValue(CalcValue::initWithString(text)));
}

const std::string& TextField::processText()
{
    std::string result = text;
    topic->processString(result, "");
    processedText = std::move(result);
    return processedText;
}

void TextField::saveTapeState(PlistDict& entry)
{
    entry.set("fieldId", fieldId);
    entry.set("fieldType", "text");
    entry.set("text", processedText);
}

void TextField::refresh()
{
    // A hidden passage has no view, and the screen never asks it for its text.
    if (!hidden)
        processText();
}

} // namespace fb
