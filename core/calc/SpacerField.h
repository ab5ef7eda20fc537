// A section heading or a gap between fields. It has no value; its labels may
// hold substitution tags.
#pragma once

#include "core/calc/Field.h"

namespace fb {

class SpacerField : public Field {
public:
    SpacerField(Topic* topic, const PlistDict& fieldDict, const DictRef& stateDict);

    std::optional<std::string> spaceSize; // a height in points
    std::optional<std::string> label;
    std::optional<std::string> shortLabel;
    std::optional<std::string> split;     // copied into the tape entry

    // The label after substitution; nothing when it is empty or absent.
    std::optional<std::string> fieldLabel();
    // The short label after substitution, as an italic paragraph.
    std::optional<std::string> shortFieldLabel();
    // The short label after substitution, in bold, for tape headings.
    std::optional<std::string> htmlTapeLabel();

    void saveTapeState(PlistDict& entry) override;

private:
    std::optional<std::string> substituted(const std::optional<std::string>& text);
};

} // namespace fb
