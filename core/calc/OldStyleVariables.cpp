/*
 * Assigns the topic's field values to a fresh evaluator's variables before an old-style equation
 * runs. rebuild gathers every field's named values into slots, longest name first, and asks a
 * probe evaluator which names are plain variables. assignTo rebuilds when the topic's names
 * version moves. It then sets only the plain slots the equation names, or hands over to assignAll,
 * which assigns every slot in order and stops at the first failure.
 */
#include "core/calc/OldStyleVariables.h"

#include "core/calc/Topic.h"
#include "core/expr/Evaluator.h"
#include "core/expr/CharClass.h"
#include "core/value/NumberFormat.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace fb {
bool definesVariable(const CalcValue& value)
{
    static const char* const kTypes[] = {TypeName::numeric, TypeName::text,  TypeName::money,
                                         TypeName::feet,    TypeName::angle, TypeName::inches};
    const auto& type = value.dataType();
    const auto& text = value.stringValue();
    // No type or no text means no variable; a type outside these six never defines one, whatever
    // its text.
    if (!type || !text || text->empty() || *text == ".")
        return false;
    return std::any_of(std::begin(kTypes), std::end(kTypes), [&](const char* name) { return *type == name; });
}

const CalcValue* OldStyleVariables::definedValue(const Slot& slot) const
{
    // The last source that has any value decides alone: when it defines nothing, earlier sources
    // are not consulted.
    for (auto source = slot.sources.rbegin(); source != slot.sources.rend(); ++source) {
        if (const ValuePtr& value = source->field->namedValue(source->index))
            return definesVariable(*value) ? value.get() : nullptr;
    }
    return nullptr;
}

std::optional<std::string> OldStyleVariables::assignTo(Evaluator& evaluator, const std::string& equation)
{
    // builtFor_ starts empty, so the first call always rebuilds.
    if (builtFor_ != topic_.namesVersion())
        rebuild();
    for (std::size_t index : irregular_) {
        if (definedValue(slots_[index]))
            return assignAll(evaluator);
    }
    for (std::size_t index : slotsNamedIn(equation)) {
        Slot& slot = slots_[index];
        const CalcValue* value = definedValue(slot);
        if (!value)
            continue;
        // A number that is not finite must go the literal way, so assignAll redoes every slot,
        // including those already set above.
        if (!std::isfinite(value->numericValue()))
            return assignAll(evaluator);
        evaluator.setVariable(slot.name, value->numericValue());
    }
    return std::nullopt;
}

const std::vector<std::size_t>& OldStyleVariables::slotsNamedIn(const std::string& equation)
{
    auto known = slotsOfEquation_.find(equation);
    if (known != slotsOfEquation_.end())
        return known->second;
    // Every run of letters and digits from each letter on: the names the
    // equation reads are among them, whatever the numbers around them hold.
    std::vector<std::size_t> named;
    // Each letter starts a run, even mid-word: "rate2*x" tries "rate2", "ate2", "te2", "e2" and
    // "x"; a slot found twice is listed once.
    for (std::size_t start = 0; start < equation.size(); ++start) {
        if (!expr::isLetter(equation[start]))
            continue;
        std::size_t end = start;
        while (end < equation.size() && (expr::isLetter(equation[end]) || expr::isDigit(equation[end])))
            ++end;
        auto slot = slotOfName_.find(equation.substr(start, end - start));
        if (slot != slotOfName_.end() && std::find(named.begin(), named.end(), slot->second) == named.end())
            named.push_back(slot->second);
    }
    return slotsOfEquation_.emplace(equation, std::move(named)).first->second;
}

std::optional<std::string> OldStyleVariables::assignAll(Evaluator& evaluator)
{
    for (Slot& slot : slots_) {
        const CalcValue* value = definedValue(slot);
        if (!value)
            continue;
        const double number = value->numericValue();
        // Irregular names and non-finite numbers go through assign, and the first error message it
        // reports ends the assignment.
        if (slot.plainName && std::isfinite(number)) {
            evaluator.setVariable(slot.name, number);
        } else if (auto failure = evaluator.assign(slot.name, number).error) {
            return failure;
        }
    }
    return std::nullopt;
}

void OldStyleVariables::rebuild()
{
    std::vector<NamedValue> named;
    for (const auto& field : topic_.fields)
        field->addNamedValues(named);
    std::vector<std::size_t> order(named.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        return lengthDescCompare(*named[a].name, *named[b].name) < 0;
    });

    slots_.clear();
    slotOfName_.clear();
    irregular_.clear();
    slotsOfEquation_.clear();
    Evaluator probe;
    for (std::size_t index : order) {
        Slot slot;
        slot.name = *named[index].name;
        // Sources are gathered in field order, which makes the last field that has a value the one
        // definedValue picks.
        for (const NamedValue& item : named) {
            if (*item.name == slot.name)
                slot.sources.push_back(item);
        }
        // setVariable on the probe reports whether the name is a plain variable; slotOfName_ keeps
        // the first slot emplaced for a name.
        slot.plainName = probe.setVariable(slot.name, 0);
        if (slot.plainName)
            slotOfName_.emplace(slot.name, slots_.size());
        else
            irregular_.push_back(slots_.size());
        slots_.push_back(std::move(slot));
    }
    builtFor_ = topic_.namesVersion();
}

} // namespace fb
