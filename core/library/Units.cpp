/*
 * Builds a unit record from a content dictionary and answers conversion and naming questions from
 * its stored strings. The constructor copies each field as text, reading factor and offset through
 * decimalText so that plist numbers count as well. conversionFactor and conversionOffset parse
 * those texts on every call. The counterpart ids fall back to the unit's own id, and both
 * orderings compare byte by byte after tolower.
 */
#include "core/library/Units.h"

#include "core/value/NumberText.h"

#include <algorithm>
#include <cctype>

namespace fb {
namespace {

// Factors and offsets are meant to be decimal strings, but a content file
// that stores them as plist numbers means the same amounts; reading those as
// absent would convert with a factor of 1 and say nothing.
std::string amountText(const PlistDict& record, const std::string& key)
{
    const PlistValue* value = record.find(key);
    // A missing key and a value that decimalText cannot render both give an empty string, which
    // the conversion methods treat as unset.
    return value ? decimalText(*value).value_or("") : "";
}

const std::string& orOwnId(const std::string& counterpart, const std::string& ownId)
{
    // Returns a reference to one of its arguments, so the result lives only as long as the Units
    // object whose fields were passed in.
    return counterpart.empty() ? ownId : counterpart;
}

} // namespace

int caseInsensitiveCompare(const std::string& a, const std::string& b)
{
    const std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        // The cast to unsigned char keeps bytes above 127 from reaching tolower as negative
        // values, for which its behaviour is undefined.
        const int ca = std::tolower(static_cast<unsigned char>(a[i]));
        const int cb = std::tolower(static_cast<unsigned char>(b[i]));
        if (ca != cb)
            return ca < cb ? -1 : 1;
    }
    // When one string is a prefix of the other, the shorter one orders first: "" before "a", and
    // "ab" before "ABC".
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

Units::Units(const PlistDict& record)
    : unitsId(record.stringOr("unitsId", "")),
      title(record.stringOr("title", "")),
      label(record.stringOr("label", "")),
      symbol(record.stringOr("symbol", "")),
      entry(record.stringOr("entry", "")),
      factor(amountText(record, "factor")),
      offset(amountText(record, "offset")),
      usUnitsId(record.stringOr("usUnitsId", "")),
      metricUnitsId(record.stringOr("metricUnitsId", "")),
      imperialUnitsId(record.stringOr("imperialUnitsId", ""))
{
}

double Units::conversionFactor() const
{
    // An empty factor reads as 1, so a unit without one converts unchanged.
    return factor.empty() ? 1.0 : readNumber(factor);
}

double Units::conversionOffset() const
{
    return offset.empty() ? 0.0 : readNumber(offset);
}

const std::string& Units::unitLabel() const
{
    return label.empty() ? title : label;
}

const std::string& Units::usId() const { return orOwnId(usUnitsId, unitsId); }
const std::string& Units::metricId() const { return orOwnId(metricUnitsId, unitsId); }
const std::string& Units::imperialId() const { return orOwnId(imperialUnitsId, unitsId); }

int Units::compare(const Units& other) const
{
    return caseInsensitiveCompare(title, other.title);
}

int Units::compareLabel(const Units& other) const
{
    // Compares the stored label, not unitLabel, so a unit without a label orders first even when
    // it has a title.
    return caseInsensitiveCompare(label, other.label);
}

} // namespace fb
