#include "core/calc/OldStyleVariables.h"

#include "core/calc/Topic.h"
#include "core/expr/Evaluator.h"
#include "core/value/NumberFormat.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <numeric>

namespace fb {
namespace {

// The number an assignment printed with "%f" gives back.
double sixDecimals(double number)
{
    char printed[328];
    const auto end = std::to_chars(printed, printed + sizeof printed, number, std::chars_format::fixed, 6).ptr;
    double read = 0;
    std::from_chars(printed, end, read);
    return read;
}

} // namespace

bool definesVariable(const CalcValue& value)
{
    static const char* const kTypes[] = {TypeName::numeric, TypeName::text, TypeName::money,
                                         TypeName::feet,    TypeName::angle, TypeName::inches};
    const auto& type = value.dataType();
    const auto& text = value.stringValue();
    if (!type || !text || text->empty() || *text == ".")
        return false;
    return std::any_of(std::begin(kTypes), std::end(kTypes), [&](const char* name) { return *type == name; });
}

std::optional<std::string> OldStyleVariables::assignTo(Evaluator& evaluator)
{
    current_.clear();
    for (const auto& field : topic_.fields)
        field->addNamedValues(current_);
    if (!sameNames())
        rebuild();
    for (Slot& slot : slots_) {
        const CalcValue* value = nullptr;
        for (auto source = slot.sources.rbegin(); source != slot.sources.rend() && !value; ++source)
            value = current_[*source].value->get();
        if (!value || !definesVariable(*value))
            continue;
        if (auto failure = assign(slot, *value, evaluator))
            return failure;
    }
    return std::nullopt;
}

std::optional<std::string> OldStyleVariables::assign(Slot& slot, const CalcValue& value, Evaluator& evaluator)
{
    const double number = value.numericValue();
    // Names that are not plain variables, and numbers printed as words, are
    // assigned through the expression text itself.
    if (!slot.plainName || !std::isfinite(number))
        return evaluator.assign(slot.name, number).error;
    if (!slot.roundedValid || std::bit_cast<std::uint64_t>(number) != std::bit_cast<std::uint64_t>(slot.number)) {
        slot.number = number;
        slot.rounded = sixDecimals(number);
        slot.roundedValid = true;
    }
    evaluator.setVariable(slot.name, slot.rounded);
    return std::nullopt;
}

bool OldStyleVariables::sameNames() const
{
    if (names_.size() != current_.size())
        return false;
    for (std::size_t i = 0; i < names_.size(); ++i) {
        if (names_[i] != *current_[i].name)
            return false;
    }
    return true;
}

void OldStyleVariables::rebuild()
{
    names_.clear();
    for (const NamedValue& item : current_)
        names_.push_back(*item.name);
    std::vector<std::size_t> order(names_.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return lengthDescCompare(names_[a], names_[b]) < 0; });

    slots_.clear();
    Evaluator probe;
    for (std::size_t index : order) {
        Slot slot;
        slot.name = names_[index];
        for (std::size_t j = 0; j < names_.size(); ++j) {
            if (names_[j] == slot.name)
                slot.sources.push_back(j);
        }
        slot.plainName = probe.setVariable(slot.name, 0);
        slots_.push_back(std::move(slot));
    }
}

} // namespace fb
