/*
 * Resolves a field's two labels and writes them into tape entries.
 */
#include "core/calc/LabelledField.h"

namespace fb {

LabelledField::LabelledField(Topic* topic, const PlistDict& fieldDict)
    : Field(topic, fieldDict), label(fieldDict.getString("label")), shortLabel(fieldDict.getString("shortLabel"))
{
}

std::string LabelledField::fieldLabel() const
{
    if (label && !label->empty())
        return *label;
    if (shortLabel && !shortLabel->empty())
        return *shortLabel;
    return "";
}

std::string LabelledField::shortFieldLabel() const
{
    if (shortLabel)
        return *shortLabel;
    return label.value_or("");
}

void LabelledField::saveLabelledTapeState(PlistDict& entry) const
{
    // The labels are written resolved, so an entry has both keys even when the description gives
    // neither.
    entry.set("fieldId", fieldId);
    entry.set("fieldType", fieldType);
    entry.set("label", fieldLabel());
    entry.set("shortLabel", shortFieldLabel());
}

} // namespace fb
