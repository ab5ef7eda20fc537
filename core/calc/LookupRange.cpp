/*
 * Parses a row's bound texts and tests numbers against them, reading referenced field values from
 * the map given at match time.
 */
#include "core/calc/LookupRange.h"

#include "core/value/NumberText.h"

namespace fb {
namespace {

void readBound(const std::string& text, LookupRange::BoundType& type, double& number, std::string& reference)
{
    if (text.empty()) {
        type = LookupRange::None;
    } else if (text.front() == '@') {
        type = LookupRange::FieldReference;
        // The id is kept without its "@", and the numeric bound is left untouched.
        reference = text.substr(1);
    } else {
        type = LookupRange::Number;
        number = readNumber(text);
    }
}

double evalBound(LookupRange::BoundType type, double number, const std::string& reference, const FieldValues& values)
{
    if (type != LookupRange::FieldReference)
        return number;
    auto found = values.find(reference);
    // A field that is missing from the map or has no value counts as 0.
    return found != values.end() && found->second ? found->second->numericValue() : 0;
}

} // namespace

LookupRange::LookupRange(const std::string& lowerText, const std::string& upperText)
{
    readBound(lowerText, lowerType, lower, lowerString);
    readBound(upperText, upperType, upper, upperString);
}

double LookupRange::evalLower(const FieldValues& values) const
{
    return evalBound(lowerType, lower, lowerString, values);
}

double LookupRange::evalUpper(const FieldValues& values) const
{
    return evalBound(upperType, upper, upperString, values);
}

bool LookupRange::matches(double number, const FieldValues& values) const
{
    const bool hasLower = lowerType != None;
    const bool hasUpper = upperType != None;
    if (!hasLower && !hasUpper)
        return true;
    if (!hasLower)
        return number < evalUpper(values);
    if (!hasUpper)
        return number >= evalLower(values);
    const double a = evalLower(values);
    const double b = evalUpper(values);
    // Without this case equal bounds could never match, since the half-open test below needs lower
    // below upper; for example, a row from 10 to 20 takes 10 but not 20.
    if (a == number && number == b)
        return true;
    return a <= number && number < b;
}

} // namespace fb
