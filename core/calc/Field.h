// One field of a calculator topic: built from its description in the content
// and its saved state record, it answers for its value and labels, takes part
// in text substitution through stringForKey, and writes its state and tape
// entry back. The kinds derive from it.
//
// Values are held as shared immutable CalcValues and replaced on every
// change, so a holder can tell by identity that a value is still the same.
#pragma once

#include "core/base/PropertyTree.h"
#include "core/value/CalcValue.h"
#include "core/value/FieldDisplay.h"

#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace fb {

class Field;
class Library;
class Topic;

using ValuePtr = std::shared_ptr<const CalcValue>;
// Field values by field id, as equations and lookup tables see them.
using FieldValues = std::unordered_map<std::string, ValuePtr>;

inline ValuePtr makeValue(CalcValue value)
{
    return std::make_shared<const CalcValue>(std::move(value));
}

// A name a field gives equations and lookup tables: the name points into
// the field, and the field's namedValue(index) is its value. The names of a
// field change only as its topic's namesVersion says.
struct NamedValue {
    const std::string* name;
    const Field* field;
    std::size_t index;
};

// Description flags are true only for the exact string "YES".
bool isYes(const PlistDict& dict, const std::string& key);

// Writes a value's keys into a state record or tape entry; with no value,
// removes them and marks the record "numeric".
void saveValueState(PlistDict& record, const ValuePtr& value);

class Field {
public:
    Field(Topic* topic, const PlistDict& fieldDict);
    virtual ~Field() = default;
    Field(const Field&) = delete;
    Field& operator=(const Field&) = delete;

    Topic* topic; // the owner
    std::string fieldId;
    std::string fieldType;                 // the description's kind, such as "entry"
    std::optional<std::string> sendToTape; // "YES" when the field is copied onto a tape
    bool hidden = false;
    bool global = false;

    const ValuePtr& currentValue() const { return currentValue_; }
    // The value in the current units.
    virtual const ValuePtr& value() const { return currentValue_; }
    // The value in the field's standard units: what equations and other fields see.
    virtual const ValuePtr& convertedValue() const { return currentValue_; }
    // The current value's text, or "".
    std::string rawString() const;

    virtual bool isFixed() const { return true; }
    virtual void reset() {}
    virtual void changeUnitsPref(const std::string& unitsPref) {}
    virtual void changeMoneyPref(const std::string& moneyPref) {}

    virtual void saveState(PlistDict& record) const {}
    virtual void loadState(const PlistDict& record) {}
    virtual void saveTapeState(PlistDict& entry) {}

    // The names the field answers to in equations: its id with its
    // converted value, unless a kind says otherwise.
    virtual void addNamedValues(std::vector<NamedValue>& values) const;
    // The value of one of those names (which may be none).
    virtual const ValuePtr& namedValue(std::size_t index) const { return convertedValue(); }
    void addFieldIds(std::vector<std::string>& ids) const;
    // Every named value that is not none.
    void addFieldValues(FieldValues& values) const;

    // The answer to a substitution tag's key, or nothing.
    virtual std::optional<std::string> stringForKey(const std::string& key);
    // The number a key stands for where it stands for one, in full: an
    // equation reads it so, while stringForKey prints it with six decimals.
    virtual std::optional<double> numberForKey(const std::string& key) const { return std::nullopt; }

    // What a layout pass of the topic screen asks of the field before it is
    // shown: recalculating, re-running its query or re-processing its text.
    virtual void refresh() {}

    // The display text of the value.
    std::string convertedStringValue() const;
    virtual std::string unitsLabel() const { return ""; }
    virtual std::string unitsSymbol() const { return ""; }
    // Dates are shown with this pattern.
    virtual std::string datePattern() const { return display::kDefaultDatePattern; }
    std::string formatDate(const display::Text& text) const;

protected:
    Library& library() const;
    void setCurrentValue(ValuePtr value) { currentValue_ = std::move(value); }
    // The current date and time to the minute, printed with "%f".
    std::string nowDateTimeString() const;

    ValuePtr currentValue_;
};

} // namespace fb
