// A value looked up in a range table: an equation gives a number, the first
// row whose range holds it gives the value, optionally rewritten with the
// number ("@value") and other fields' values. The table may hold tags, and
// is rebuilt from them on every calculation.
#pragma once

#include "core/calc/ComputedField.h"
#include "core/calc/LookupRange.h"

#include <vector>

namespace fb {

class LookupField : public ComputedField {
public:
    LookupField(Topic* topic, const PlistDict& fieldDict, const DictRef& stateDict);

    std::string valuesRanges; // the table as written
    std::optional<std::string> showBox;
    std::vector<LookupRange> ranges;
    std::vector<std::string> values; // one per range

    // Looks the value up and returns the current value; nothing when the
    // field is already being calculated further up.
    ValuePtr calculate();
    // Rows are lines, or blank-line separated blocks when the second line is
    // empty; each is "value", "bound | value" or "lower | upper | value".
    void splitValuesRanges();
    bool showFieldBox() const { return showBox == "YES"; }

    void saveState(PlistDict& record) const override;
    void loadState(const PlistDict& record) override;
    void saveTapeState(PlistDict& entry) override;
    void refresh() override;

private:
    std::string rowValue(const std::string& written, double number, const FieldValues& fieldValues,
                         const std::vector<std::string>& sortedIds);
};

} // namespace fb
