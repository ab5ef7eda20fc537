/*
 * Loads one unit family from the library's record into a map keyed by each unit's own id. Lookups
 * by id are map finds. Lookups by title or label scan in id order and return the first match. The
 * list accessors stable-sort pointers to the map's entries and project one field from each. Both
 * conversions go through convertWith and convertUnitsNumber and differ only in how the result
 * value is built. All Units pointers point into the map, so any change to units, including
 * cleanup, leaves earlier pointers no longer valid.
 */
#include "core/library/UnitType.h"

#include "core/library/Library.h"
#include "core/value/NumberText.h"

#include <algorithm>
#include <cmath>

namespace fb {
namespace {

template <typename Compare>
std::vector<const Units*> sortedUnits(const std::map<std::string, Units>& units, Compare compare)
{
    std::vector<const Units*> sorted;
    for (const auto& entry : units)
        sorted.push_back(&entry.second);
    // Units that compare equal keep the map's id order.
    std::stable_sort(sorted.begin(), sorted.end(), compare);
    return sorted;
}

template <typename Field>
std::vector<std::string> fieldOf(const std::vector<const Units*>& units, Field field)
{
    std::vector<std::string> out;
    for (const Units* u : units)
        out.push_back(field(*u));
    return out;
}

// The format that shows a number's decimals: the fraction printed with six
// decimals, stripped of zeros at both ends, counts one digit per character
// after the point.
std::string derivedFormat(double r)
{
    // Subtracting floor keeps the fraction in [0, 1) for negative numbers too. For r = 2.5 the
    // text is "0.500000". The first character that is not '0' is the point at index 1, and the
    // last is the 5 at index 2, so kept is 2 and the format is "0.1". A whole number gives kept 1,
    // which yields "0.0".
    std::string fraction = formatNumber("%f", r - std::floor(r));
    const auto first = fraction.find_first_not_of('0');
    const auto last = fraction.find_last_not_of('0');
    const std::size_t kept = first == std::string::npos ? 0 : last - first + 1;
    return formatC("0.%d", int(kept) - 1);
}

// A unit without an entry gives plain numbers.
std::string resultType(const Units& target)
{
    return target.entry.empty() ? TypeName::numeric : target.entry;
}

// The steps both conversions share: the same unit gives a copy, a missing
// unit the error value, else finish builds the result from the number.
template <typename Finish>
CalcValue convertWith(const UnitType& family, const CalcValue& value, const std::string& fromUnits,
                      const std::string& toUnits, Finish finish)
{
    // The value is returned even when neither unit exists in the family.
    if (fromUnits == toUnits)
        return value;
    const Units* source = family.unitsForUnitsId(fromUnits);
    const Units* target = family.unitsForUnitsId(toUnits);
    if (!source || !target) {
        // When both units are missing, the message names fromUnits.
        const std::string& missing = source ? toUnits : fromUnits;
        return CalcValue::initWithError(
            formatC("Conversion error, unitsId: %s not found in %s", missing.c_str(), family.unitTypeId.c_str()));
    }
    const double r = convertUnitsNumber(value.numericValue(), source->conversionFactor(), source->conversionOffset(),
                                        target->conversionFactor(), target->conversionOffset());
    return finish(r, resultType(*target));
}

} // namespace

// With factors 12 and 1 and no offsets, 24 becomes 24 * 1 / 12 = 2. With a from factor of 2 and
// offset of 10, and a to factor of 1 with no offset, 4 becomes (2 + 10) * 1 = 12.
double convertUnitsNumber(double v, double fromFactor, double fromOffset, double toFactor, double toOffset)
{
    // Plain ratios multiply first, so that exact ones such as 12 inches to
    // the foot stay exact.
    if (fromOffset == 0 && toOffset == 0)
        return v * toFactor / fromFactor;
    // Through the base unit: the source amount there is v / Fs + Os, and the
    // target counts Ft of its own per base unit above its own zero.
    return (v / fromFactor + fromOffset - toOffset) * toFactor;
}

UnitType::UnitType(const std::string& unitTypeId, Library* library) : library_(library)
{
    // A null library is treated like an unknown id.
    DictRef record = library ? library->unitTypeDictFor(unitTypeId) : nullptr;
    if (!record) {
        this->unitTypeId = "???";
        return;
    }
    // Unlike Book, the id comes only from the record, so an absent key leaves it empty rather than
    // the id that was requested.
    this->unitTypeId = record->stringOr("unitTypeId", "");
    title = record->stringOr("title", "");
    defaultUnitsId = record->stringOr("defaultUnitsId", "");
    maxUnitsId = record->stringOr("maxUnitsId", "");
    if (DictRef members = record->getDict("units")) {
        // Entries that are not dictionaries, or that have an empty unitsId, are skipped. When two
        // entries share an id, the one visited later replaces the first.
        for (const auto& entry : *members) {
            DictRef unitRecord = entry.second.dict();
            if (!unitRecord)
                continue;
            Units u(*unitRecord);
            // Each unit is filed under its own id, whatever key holds it.
            if (!u.unitsId.empty())
                units.insert_or_assign(u.unitsId, std::move(u));
        }
    }
}

const Units* UnitType::unitsForUnitsId(const std::string& unitsId) const
{
    auto it = units.find(unitsId);
    return it == units.end() ? nullptr : &it->second;
}

const Units* UnitType::unitsForUnitsTitle(const std::string& wanted) const
{
    // Several units may share a title or label. The one with the smallest id is found.
    for (const auto& entry : units)
        if (entry.second.title == wanted)
            return &entry.second;
    return nullptr;
}

const Units* UnitType::unitsForUnitsLabel(const std::string& wanted) const
{
    for (const auto& entry : units)
        if (entry.second.label == wanted)
            return &entry.second;
    return nullptr;
}

std::vector<const Units*> UnitType::allUnits() const
{
    return sortedUnits(units, [](const Units* a, const Units* b) { return a->compare(*b) < 0; });
}

std::vector<const Units*> UnitType::unitsByLabel() const
{
    return sortedUnits(units, [](const Units* a, const Units* b) { return a->compareLabel(*b) < 0; });
}

std::vector<std::string> UnitType::unitsIds() const
{
    return fieldOf(allUnits(), [](const Units& u) { return u.unitsId; });
}

std::vector<std::string> UnitType::unitsTitles() const
{
    return fieldOf(allUnits(), [](const Units& u) { return u.title; });
}

std::vector<std::string> UnitType::unitsTitleLabels() const
{
    // The second, case-insensitive sort means this list need not line up with unitsIds.
    auto titleLabels = fieldOf(allUnits(), [](const Units& u) { return u.title + " (" + u.label + ")"; });
    std::stable_sort(titleLabels.begin(), titleLabels.end(),
                     [](const std::string& a, const std::string& b) { return caseInsensitiveCompare(a, b) < 0; });
    return titleLabels;
}

std::vector<std::string> UnitType::unitsIdsByLabel() const
{
    return fieldOf(unitsByLabel(), [](const Units& u) { return u.unitsId; });
}

std::vector<std::string> UnitType::unitsLabels() const
{
    return fieldOf(unitsByLabel(), [](const Units& u) { return u.label; });
}

std::optional<std::string> UnitType::unitsTitleForUnitsId(const std::string& unitsId) const
{
    const Units* u = unitsForUnitsId(unitsId);
    return u ? std::optional(u->title) : std::nullopt;
}

std::optional<std::string> UnitType::unitsLabelForUnitsId(const std::string& unitsId) const
{
    const Units* u = unitsForUnitsId(unitsId);
    return u ? std::optional(u->label) : std::nullopt;
}

std::optional<std::string> UnitType::unitsSymbolForUnitsId(const std::string& unitsId) const
{
    const Units* u = unitsForUnitsId(unitsId);
    return u ? std::optional(u->symbol) : std::nullopt;
}

CalcValue UnitType::convertValue(const CalcValue& value, const std::string& fromUnits, const std::string& toUnits,
                                 const std::optional<std::string>& withFormat) const
{
    return convertWith(*this, value, fromUnits, toUnits, [&](double r, const std::string& type) {
        // A format that is given is used as is. Otherwise the format is derived from the converted
        // number.
        return CalcValue::initWithNumeric(r, type, withFormat ? *withFormat : derivedFormat(r), &value);
    });
}

CalcValue UnitType::convertValue2(const CalcValue& value, const std::string& fromUnits, const std::string& toUnits,
                                  const std::optional<std::string>& withFormat) const
{
    return convertWith(*this, value, fromUnits, toUnits, [&](double r, const std::string& type) {
        // The optional format is passed on as it stands, with no derived fallback. The number is
        // then re-read from the printed text.
        const CalcValue shown = CalcValue::initWithNumeric(r, type, withFormat, &value);
        return CalcValue::initWithString(shown.stringValue().value_or(""), type, &shown);
    });
}

const Units* UnitType::unitsForUnits(const std::string& unitsId, const std::optional<std::string>& unitsPref) const
{
    const Units* u = unitsForUnitsId(unitsId);
    if (!u)
        return nullptr;
    // Any preference other than "metric" or "imperial", including none at all, picks the US
    // counterpart.
    const std::string& counterpart =
        unitsPref == "metric" ? u->metricId() : unitsPref == "imperial" ? u->imperialId() : u->usId();
    // Returns nullptr for an unknown unitsId, for a unit that is its own counterpart, and for a
    // counterpart id missing from the family.
    return counterpart == unitsId ? nullptr : unitsForUnitsId(counterpart);
}

void UnitType::cleanup()
{
    // After this, Units pointers handed out earlier no longer point to live entries.
    library_ = nullptr;
    units.clear();
}

} // namespace fb
