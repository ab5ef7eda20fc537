/*
 * Keeps a value the user enters, with its unit, and converts it to the standard unit on request,
 * caching that by value object and unit. A unit preference switch rounds its conversion for
 * display and remembers the value it replaced, so switching back restores it exactly; that record
 * lives while the switched value is current and goes to and from the state record.
 */
#include "core/calc/EntryField.h"

#include "core/calc/Topic.h"
#include "core/value/NumberFormat.h"
#include "core/value/NumberText.h"

#include <cmath>

namespace fb {
namespace {

// The format that keeps a number's decimals, up to six: the fraction printed
// with "%f" and stripped of zeros at both ends leaves one character per
// decimal after the point.
std::string formatKeepingDecimals(double number)
{
    // For 2.375 the fraction prints as 0.375000; the first non-zero character is the point at 1
    // and the last is 5 at 4, so kept is 4 and the format "0.3". A whole number keeps only the
    // point and gives "0.0".
    const std::string fraction = formatNumber("%f", number - std::floor(number));
    const auto first = fraction.find_first_not_of('0');
    const auto last = fraction.find_last_not_of('0');
    const std::size_t kept = first == std::string::npos ? 0 : last - first + 1;
    return formatC("0.%d", int(kept) - 1);
}

// A value converted for a preference keeps decimals until its rounding is
// below this part of it: 400 ft² shows 37.16 m², not 37 m².
constexpr double kMaxRelativeRounding = 0.0005;
constexpr int kMaxSwitchDecimals = 6;

// The state record's key of what a preference switch replaced: the value's
// keys, its "unitsId" and "switchedTo", the converted value's text. A build
// that does not know the key keeps it untouched; the text tells whether the
// value was edited since.
constexpr const char* kBeforeSwitchKey = "beforeSwitch";

int decimalsOf(const std::string& format)
{
    // "0.2" reads as 2 and "0.15" as 15; a format of two characters or fewer gives 0.
    return format.size() > 2 ? int(readNumber(std::string_view(format).substr(2))) : 0;
}

bool isKeptOperation(std::int64_t code)
{
    return (code >= 102 && code <= 105) || code == -1;
}

} // namespace

EntryField::EntryField(Topic* topic, const PlistDict& fieldDict, const DictRef& stateDict)
    : UnitField(topic, fieldDict), defaultValue(fieldDict.getString("defaultValue"))
{
    if (stateDict)
        loadState(*stateDict);
    else
        reset();
}

const ValuePtr& EntryField::convertedValue() const
{
    if (!unitType || !currentValue_) {
        static const ValuePtr none;
        return none;
    }
    // The cache is rebuilt when the value object or the unit changes; the returned reference stays
    // valid until then.
    if (convertedFrom_ != currentValue_ || convertedUnits_ != currentUnits || !converted_) {
        converted_ = convert(currentValue_, currentUnitsId(), defaultUnitsId, std::nullopt);
        convertedFrom_ = currentValue_;
        convertedUnits_ = currentUnits;
    }
    return converted_;
}

void EntryField::reset()
{
    currentUnits = startingUnits();
    const std::string entry = entryType();
    // When no current time applies to the entry type, a "now" default falls through and is read as
    // the string "now".
    if (defaultValue == "now") {
        if (auto now = nowForEntry()) {
            setCurrentValue(makeValue(CalcValue::initWithNumeric(*now, entry, std::nullopt)));
            return;
        }
    }
    if (defaultValue) {
        setCurrentValue(makeValue(CalcValue::initWithString(*defaultValue, entry)));
    } else {
        CalcValue blank;
        blank.setDataType(entry);
        setCurrentValue(makeValue(std::move(blank)));
    }
}

void EntryField::changeUnitsPref(const std::string& unitsPref)
{
    if (!unitType || !currentUnits || !currentValue_)
        return;
    const Units* counterpart = unitType->unitsForUnits(currentUnits->unitsId, unitsPref);
    if (!counterpart)
        return;
    const std::string entry = entryType();
    // Feet and inches convert at two decimals; other units start from the format of the value's
    // raw text.
    const std::string format =
        entry == TypeName::feet || entry == TypeName::inches ? "0.2" : currentFormat(rawString());
    switchUnits(*counterpart, format, true);
}

void EntryField::changeMoneyPref(const std::string& moneyPref)
{
    if (!unitType || !unitType->isMoney() || !currentValue_)
        return;
    const Units* money = unitType->unitsForUnitsId(moneyPref);
    if (!money || money == currentUnits)
        return;
    // Money stays in cents: a currency has no smaller amount to show.
    switchUnits(*money, "0.2", false);
}

const EntryField::BeforeSwitch* EntryField::beforeSwitch() const
{
    // The record counts only while the current value is the very object the switch produced; a
    // value set since makes it stale.
    return beforeSwitch_ && beforeSwitch_->switchedTo == currentValue_ ? &*beforeSwitch_ : nullptr;
}

void EntryField::switchUnits(const Units& target, const std::string& format, bool keepPrecision)
{
    const BeforeSwitch* before = beforeSwitch();
    // Switching back to the unit held before returns that value itself: 400 ft² shown as 37.16 m²
    // comes back as 400, not the 399.99 a reconversion would give.
    if (before && before->units == &target) {
        setCurrentValue(before->value);
        currentUnits = &target;
        beforeSwitch_.reset();
        return;
    }
    // Over a chain of switches the first original is kept, so ft² to m² to another unit and back
    // to ft² still restores it.
    BeforeSwitch kept = before ? *before : BeforeSwitch{currentValue_, currentUnits, nullptr};
    setCurrentValue(makeValue(roundedConversion(target, format, keepPrecision)));
    currentUnits = &target;
    kept.switchedTo = currentValue_;
    beforeSwitch_ = std::move(kept);
}

CalcValue EntryField::roundedConversion(const Units& target, const std::string& format, bool keepPrecision) const
{
    const std::string& from = currentUnitsId();
    const double exact = unitType->convertValue(*currentValue_, from, target.unitsId, std::nullopt).numericValue();
    // Each pass adds a decimal until the shown value is within 0.05% of the exact one. If the
    // rounded results for 400 ft² are 37, 37.2 and 37.16, their gaps from 37.161216 are 0.16,
    // 0.039 and 0.0012 against about 0.019, so 37.16 is returned. Without keepPrecision the first
    // pass returns; six decimals or an error also end it.
    for (int decimals = decimalsOf(format);; ++decimals) {
        CalcValue shown = unitType->convertValue2(*currentValue_, from, target.unitsId, formatC("0.%d", decimals));
        if (!keepPrecision || decimals >= kMaxSwitchDecimals || shown.isError()
            || std::abs(shown.numericValue() - exact) <= kMaxRelativeRounding * std::abs(exact))
            return shown;
    }
}

void EntryField::changeValue(const std::string& text)
{
    setCurrentValue(makeValue(CalcValue::initWithString(text, entryType())));
}

void EntryField::changeCalcValue(const CalcValue& value)
{
    setCurrentValue(makeValue(value));
}

void EntryField::changeDoubleValue(double number)
{
    CalcValue value = CalcValue::initWithNumeric(number, entryType(), formatKeepingDecimals(number));
    value.trimTrailingZeros();
    setCurrentValue(makeValue(std::move(value)));
}

void EntryField::changeUnits(const std::string& unitsId)
{
    if (!unitType)
        return;
    const Units* target = unitType->unitsForUnitsId(unitsId);
    if (!target)
        return;
    // Unlike a preference switch, the value is converted exactly, with no format, and no record of
    // it is kept.
    if (currentValue_)
        setCurrentValue(makeValue(unitType->convertValue(*currentValue_, currentUnitsId(), unitsId, std::nullopt)));
    currentUnits = target;
}

void EntryField::changeOp(std::int64_t operationCode)
{
    // Codes 102 to 105 and -1 are stored as the pending operation; any other replaces the value
    // with an error.
    if (isKeptOperation(operationCode))
        pendingOp = operationCode;
    else
        setCurrentValue(makeValue(CalcValue::initWithError("Invalid Op")));
}

void EntryField::saveState(PlistDict& record) const
{
    saveValueState(record, currentValue_);
    saveUnits(record);
    const BeforeSwitch* before = beforeSwitch();
    if (!before || !before->units) {
        record.remove(kBeforeSwitchKey);
        return;
    }
    DictRef kept = PlistDict::make();
    before->value->saveToDictionary(*kept);
    kept->set("unitsId", before->units->unitsId);
    // switchedTo is the text this same save wrote under "value", so an untouched record matches on
    // load.
    kept->set("switchedTo", record.stringOr("value", ""));
    record.set(kBeforeSwitchKey, kept);
}

void EntryField::loadState(const PlistDict& record)
{
    currentUnits = unitsFromState(record);
    setCurrentValue(makeValue(CalcValue::initWithDictionary(record, entryType())));
    beforeSwitch_.reset();
    const DictRef kept = record.getDict(kBeforeSwitchKey);
    // The record is taken only when its switchedTo text equals the saved value's and its unit
    // resolves to one other than the current; switchedTo is then set to the value just loaded, so
    // beforeSwitch accepts it until that value changes.
    if (!kept || !unitType || kept->getString("switchedTo") != record.getString("value"))
        return;
    const Units* units = unitType->unitsForUnitsId(kept->stringOr("unitsId", ""));
    if (!units || units == currentUnits)
        return;
    // The kept keys name their own type, that of the unit they were in.
    beforeSwitch_ = BeforeSwitch{makeValue(CalcValue::initWithDictionary(*kept, std::nullopt)), units, currentValue_};
}

void EntryField::saveTapeState(PlistDict& entry)
{
    saveValueTapeState(entry);
}

std::optional<double> EntryField::numberForKey(const std::string& key) const
{
    const ValuePtr& converted = convertedValue();
    const double v = converted ? converted->numericValue() : 0;
    if (key == "value")
        return v;
    // Angles fold: vertical maps -30 to 150 and 0 to 180; horizontal maps 120 to -60 and -100 to
    // 80, leaving -90 to 90 as is.
    if (key == "vertical")
        return v > 0 ? v : v + 180;
    if (key == "horizontal")
        return v > 90 ? v - 180 : v < -90 ? v + 180 : v;
    return std::nullopt;
}

std::optional<std::string> EntryField::stringForKey(const std::string& key)
{
    if (const auto number = numberForKey(key))
        return formatNumber("%f", *number);
    return Field::stringForKey(key);
}

} // namespace fb
