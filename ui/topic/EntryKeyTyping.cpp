// The keyboard's side of the key editing: characters typed into an active
// field, read as people write values (10'6 3/8", 1:30, 730p) rather than
// one key code at a time.
#include "ui/topic/EntryKeyEditor.h"

#include "core/base/CalendarService.h"
#include "core/calc/EntryField.h"
#include "core/calc/Topic.h"
#include "core/library/Library.h"
#include "core/value/LengthParts.h"
#include "core/value/TypedEntry.h"
#include "ui/keypads/DayPeriod.h"
#include "ui/keypads/KeyCodes.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <numeric>
#include <optional>
#include <string>

namespace fb {
namespace {

using namespace KeyCode;
constexpr std::int64_t kNoMode = -1;
// Duration component c is chosen with 700 + c: 5 hours, 6 minutes.
constexpr std::int64_t kChooseComponent = 700;

// Whole numbers below 10^15, as they are typed.
std::string digitsOf(double whole) { return std::to_string(static_cast<long long>(whole)); }

std::string twoDigits(int number) { return (number < 10 ? "0" : "") + std::to_string(number); }

} // namespace

// Groups entry types by how their typed text is read: lengths in feet or inches, hour-and-minute
// durations, and times or date-times. Every other type, year-month-day durations included, is None
// and takes characters one key code at a time in typeKey.
EntryKeyEditor::Notation EntryKeyEditor::notation() const
{
    const std::string entry = field_->entryType();
    if (entry == TypeName::feet || entry == TypeName::inches)
        return Notation::Length;
    if (entry == TypeName::durationHM || entry == TypeName::durationDHM)
        return Notation::Hours;
    if (entry == TypeName::time || entry == TypeName::dateTime)
        return Notation::Time;
    return Notation::None;
}

// For durations the segment comes from the pending operation. A choose code 701 to 707 is returned
// as it is. A digit or delete code such as 53 or -53 maps to 700 + 5, its component. Anything
// else, like 101 or 0, gives -1.
std::int64_t EntryKeyEditor::segmentCode() const
{
    const std::string entry = field_->entryType();
    if (entry != TypeName::durationHM && entry != TypeName::durationDHM && entry != TypeName::durationYMD)
        return highlightedButton_;
    // A duration's last code says which component it went to.
    const std::int64_t op = field_->pendingOp;
    if (op > kChooseComponent && op <= kChooseComponent + 7)
        return op;
    if (std::abs(op) >= 10 && std::abs(op) <= 79)
        return kChooseComponent + std::abs(op) / 10;
    return -1;
}

// keyRefused_ is cleared first so that it reports only this character's key. The refused character
// never reached typed_ or the field, so Backspace only lifts the refusal and leaves the value as
// it is.
EntryKeyEditor::Typed EntryKeyEditor::typeCharacter(char c)
{
    keyRefused_ = false;
    if (refusing_) {
        if (c != '\b')
            return Typed::Refused;
        refusing_ = false;
        return Typed::Taken;
    }
    const Typed typed = notation() == Notation::None ? typeKey(c) : typeNotation(c);
    refusing_ = typed == Typed::Refused;
    return typed;
}

EntryKeyEditor::Typed EntryKeyEditor::typeKey(char c)
{
    const std::string entry = field_->entryType();
    const bool digit = c >= '0' && c <= '9';
    if (entry == TypeName::durationYMD) {
        if (!digit && c != '\b')
            return Typed::Refused;
        // Backspace sends the negated tens of the component's digit code. With days chosen (704),
        // digit 0 gives code 40 and Backspace sends -40, deleting the last day digit. With no
        // component chosen, the code is -10.
        const std::int64_t code = digitCode(digit ? c - '0' : 0);
        return applyKey(digit ? code : -(code - code % 10)) ? Typed::Written : Typed::Refused;
    }
    // Dates, weekdays and map values are picked, not typed.
    if (entry == TypeName::date || entry == TypeName::weekdays || entry == TypeName::mapLength
        || entry == TypeName::mapArea)
        return Typed::Refused;
    // The comma is taken without a change while the entry so far has no decimal point; it is
    // refused once the raw string of an entry already begun holds a point. In text fields a comma
    // goes on as an ordinary key.
    if (c == ',' && entry != TypeName::text)
        // A thousands separator: the number reads the same without it, but
        // it has no place among the decimals.
        return !newlyActive_ && field_->rawString().find('.') != std::string::npos ? Typed::Refused : Typed::Taken;
    const int code = KeyCode::ofCharacter(c);
    // ofCharacter answers a negative code for a character with no key, and that character is
    // refused.
    if (code < 0)
        return Typed::Refused;
    return applyKey(code) ? Typed::Written : Typed::Refused;
}

// While typing_ is set, the whole of typed_ is reread after each character, so 1:30 is read as one
// value rather than as separate taps.
EntryKeyEditor::Typed EntryKeyEditor::typeNotation(char c)
{
    if (c == '\b') {
        // Backspace edits what is shown, as a text would.
        if (!typing_)
            typed_ = shownText();
        typing_ = true;
        if (typed_.empty())
            return Typed::Taken;
        typed_.pop_back();
        return applyTyped(readTyped(typed_));
    }
    if (!typing_) {
        // Before anything is typed a mark alone chooses its part, as a tap
        // on its segment does; after taps, digits go on as the keypad's.
        if (const std::int64_t code = markCode(c); code != kNoMode && newlyActive_)
            return applyKey(code) ? Typed::Written : Typed::Taken;
        if (const std::optional<bool> morning = halfOfDay(c)) {
            // With hour 14, 'p' is taken unchanged and 'a' sends the am/pm key. calendar() is
            // known to be non-null here because halfOfDay returned a value.
            if (*morning == (calendar()->fieldsOf(currentNumber()).hour < 12))
                return Typed::Taken;
            return applyKey(kAmPm) ? Typed::Written : Typed::Taken;
        }
        if (!newlyActive_ && c >= '0' && c <= '9')
            return applyKey(digitCode(c - '0')) ? Typed::Written : Typed::Refused;
        // A fresh entry begins with the parts before the chosen segment; otherwise typing goes on
        // from what is shown.
        typed_ = newlyActive_ ? startText() : shownText();
        typing_ = true;
    }
    // The candidate text is read before it is kept, so a refused character leaves typed_ unchanged
    // for the refusal that follows.
    const TypedReading reading = readTyped(typed_ + c);
    if (!reading.accepted)
        return Typed::Refused;
    typed_ += c;
    return applyTyped(reading);
}

TypedReading EntryKeyEditor::readTyped(const std::string& text) const
{
    const std::string entry = field_->entryType();
    switch (notation()) {
    case Notation::Length:
        return readTypedLength(text, entry == TypeName::feet);
    case Notation::Hours:
        return readTypedHours(text, entry == TypeName::durationDHM);
    case Notation::Time:
        return readTypedTime(text);
    case Notation::None:
        break;
    }
    return {};
}

// The mode or component is set from the part the reading ended in, so the keypad's segment follows
// the typing. A reading with no value still changes the mode and still answers Written.
EntryKeyEditor::Typed EntryKeyEditor::applyTyped(const TypedReading& reading)
{
    newlyActive_ = false;
    const bool second = reading.part == TypedPart::Second;
    switch (notation()) {
    case Notation::Length:
        if (reading.part == TypedPart::Fraction)
            highlightedButton_ = kFractionMode;
        else
            highlightedButton_ = second || field_->entryType() == TypeName::inches ? kInchesMode : kFeetMode;
        if (reading.value)
            field_->changeDoubleValue(*reading.value);
        break;
    case Notation::Hours:
        // Component 5 (hours) or 6 (minutes) is kept as the pending operation, which segmentCode
        // then reports.
        field_->pendingOp = kChooseComponent + (second ? 6 : 5);
        if (reading.value)
            field_->changeDoubleValue(*reading.value);
        break;
    case Notation::Time: {
        highlightedButton_ = second ? kMinutesMode : kHoursMode;
        const CalendarService* calendar = this->calendar();
        // The time of day goes on the day the value has; nothing typed is
        // its midnight.
        const std::optional<double> minutes = typed_.empty() ? std::optional<double>(0) : reading.value;
        if (!calendar || !minutes)
            break;
        const CalendarFields day = calendar->fieldsOf(timeOnItsDay());
        const int minute = int(*minutes);
        field_->changeDoubleValue(calendar->instantFrom({day.year, day.month, day.day, minute / 60, minute % 60, 0}));
        break;
    }
    case Notation::None:
        break;
    }
    return Typed::Written;
}

std::int64_t EntryKeyEditor::markCode(char c) const
{
    switch (notation()) {
    case Notation::Length:
        // The ' mark chooses feet only in feet fields; in an inches field it chooses nothing.
        if (c == '\'' && field_->entryType() == TypeName::feet)
            return kFeetMode;
        return c == '"' ? kInchesMode : c == '/' ? kFractionMode : kNoMode;
    case Notation::Hours:
        return c == ':' ? kChooseComponent + 6 : kNoMode;
    case Notation::Time:
        return c == ':' ? kMinutesMode : kNoMode;
    case Notation::None:
        break;
    }
    return kNoMode;
}

std::optional<bool> EntryKeyEditor::halfOfDay(char c) const
{
    // The char is cast to unsigned char first because std::tolower is undefined for negative char
    // values. Upper-case A and P count the same as lower case.
    const char half = char(std::tolower(static_cast<unsigned char>(c)));
    if (notation() != Notation::Time || (half != 'a' && half != 'p') || !calendar()
        || !showsDayPeriod(field_->unitsSymbol()))
        return std::nullopt;
    return half == 'a';
}

std::int64_t EntryKeyEditor::digitCode(std::int64_t digit) const
{
    const std::int64_t segment = segmentCode();
    const std::string entry = field_->entryType();
    const bool duration = entry == TypeName::durationHM || entry == TypeName::durationDHM
        || entry == TypeName::durationYMD;
    if (!duration)
        return digit;
    // A duration's digit goes to the component its keypad shows.
    const std::int64_t component = segment > kChooseComponent ? segment - kChooseComponent : 1;
    return 10 * component + digit;
}

std::string EntryKeyEditor::startText() const
{
    const bool fresh = newlyActive_;
    switch (notation()) {
    case Notation::Length: {
        const bool inFeet = field_->entryType() == TypeName::feet;
        const bool fraction = highlightedButton_ == kFractionMode;
        // Only a fraction, or inches in a feet field, needs a prefix; feet and inches-only entries
        // start empty.
        if (!fraction && (!inFeet || highlightedButton_ != kInchesMode))
            return "";
        const LengthParts parts = fresh ? LengthParts{} : splitLength(currentNumber(), inFeet);
        std::string text = parts.negative ? "-" : "";
        if (inFeet)
            text += digitsOf(parts.feet) + "'";
        if (fraction)
            text += digitsOf(parts.inches) + " ";
        return text;
    }
    case Notation::Hours:
        if (segmentCode() != kChooseComponent + 6)
            return "";
        // Minutes chosen on an hours duration start from the whole hours and a colon: 2.5 hours
        // gives "2:" and a fresh entry gives "0:".
        return (fresh ? "0" : digitsOf(std::floor(std::fabs(currentNumber())))) + ":";
    case Notation::Time: {
        const CalendarService* calendar = this->calendar();
        if (highlightedButton_ != kMinutesMode || !calendar)
            return "";
        // A time with Minutes chosen starts from its hour and a colon, such as "14:".
        return (fresh ? "0" : std::to_string(calendar->fieldsOf(currentNumber()).hour)) + ":";
    }
    case Notation::None:
        break;
    }
    return "";
}

std::string EntryKeyEditor::shownText() const
{
    switch (notation()) {
    case Notation::Length: {
        const bool inFeet = field_->entryType() == TypeName::feet;
        const LengthParts parts = splitLength(currentNumber(), inFeet);
        // The fraction is rounded to sixteenths and reduced by their gcd: 6/16 is shown as 3/8.
        const int sixteenths = int(std::lround(parts.fraction * 16));
        std::string text = parts.negative ? "-" : "";
        if (inFeet) {
            text += digitsOf(parts.feet);
            // Whole feet go on taking digits while the feet are chosen.
            if (parts.inches == 0 && sixteenths == 0)
                return highlightedButton_ == kFeetMode ? text : text + "'";
            text += "'";
        }
        text += digitsOf(parts.inches);
        if (sixteenths != 0) {
            const int divisor = std::gcd(sixteenths, 16);
            text += " " + std::to_string(sixteenths / divisor) + "/" + std::to_string(16 / divisor);
        }
        return text;
    }
    case Notation::Hours: {
        // The hours become whole minutes, then h:mm. For example, 1.5 gives 90 and "1:30", and 2
        // gives "2". The sign is dropped.
        const double minutes = std::round(std::fabs(currentNumber()) * 60);
        const double rest = std::fmod(minutes, 60);
        return digitsOf((minutes - rest) / 60) + (rest != 0 ? ":" + twoDigits(int(rest)) : "");
    }
    case Notation::Time: {
        const CalendarService* calendar = this->calendar();
        if (!calendar)
            return "";
        const CalendarFields moment = calendar->fieldsOf(currentNumber());
        return std::to_string(moment.hour) + ":" + twoDigits(moment.minute);
    }
    case Notation::None:
        break;
    }
    return "";
}

} // namespace fb
