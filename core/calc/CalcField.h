// A value computed from an equation of the content. Old-style equations name
// other fields as variables; new-style ones refer to them with substitution
// tags. A field whose equation is empty is a parameter: it keeps what its
// state says and can be preset by a topic link.
//
// An accumulator (an equation that refers to itself, such as a running total)
// is recalculated only inside loops, starting from its initial value.
#pragma once

#include "core/calc/ComputedField.h"

namespace fb {

class CalcField : public ComputedField {
public:
    CalcField(Topic* topic, const PlistDict& fieldDict, const DictRef& stateDict);

    std::string accumulator = "NO";
    std::string initialValue; // the expression an accumulator starts from

    // Evaluates the equation and returns the current value; nothing when the
    // field is already being calculated further up. Accumulators change only
    // when forced.
    ValuePtr calculate(bool force);
    ValuePtr calculate() { return calculate(false); }
    // A pass of a loop. Text results substitute their markup again rather
    // than evaluate it as an expression, which could only fail.
    ValuePtr loopCalculate();
    // The start of a loop: accumulators evaluate their initial value.
    void initializeValue();
    // For text results: the equation is markup to substitute.
    void processText();

    void saveState(PlistDict& record) const override;
    void loadState(const PlistDict& record) override;
    void saveTapeState(PlistDict& entry) override;
    void refresh() override;
};

} // namespace fb
