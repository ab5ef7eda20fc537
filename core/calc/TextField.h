// A passage of markup whose substitution tags are filled in from the other
// fields on every layout pass.
#pragma once

#include "core/calc/Field.h"

namespace fb {

class TextField : public Field {
public:
    TextField(Topic* topic, const PlistDict& fieldDict, const DictRef& stateDict);

    std::string text;
    std::string processedText; // the text after the last substitution

    // Runs the topic's substitution over the text ("" for tags that answer
    // nothing) and keeps the result.
    const std::string& processText();

    void saveTapeState(PlistDict& entry) override;
    void refresh() override;
};

} // namespace fb
