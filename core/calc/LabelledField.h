// A field with a long and a short label, shown beside its value and on tapes.
#pragma once

#include "core/calc/Field.h"

namespace fb {

class LabelledField : public Field {
public:
    LabelledField(Topic* topic, const PlistDict& fieldDict);

    std::optional<std::string> label;      // may hold markup
    std::optional<std::string> shortLabel; // for tapes and narrow places

    // The label, else the short label, else "" (empty labels do not count).
    std::string fieldLabel() const;
    // The short label when there is one, even empty; else the label; else "".
    std::string shortFieldLabel() const;

protected:
    // "fieldId", "fieldType" and both labels: how every tape entry with labels starts.
    void saveLabelledTapeState(PlistDict& entry) const;
};

} // namespace fb
