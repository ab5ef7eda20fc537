/*
 * Turns keypad codes into new values for one entry field. It reads the field's current number,
 * splits it into the parts its entry type is typed in, changes one part and writes the whole
 * number back. activate must run when the field opens: it sets newlyActive_, so the first value
 * key replaces the shown value, and it picks the starting mode. keyPressed drops typed-text state
 * and calls applyKey, which picks the rules by entry type. True means the value was rewritten;
 * false means a mode change, an ignored code or a refusal.
 */
#include "ui/topic/EntryKeyEditor.h"

#include "core/base/CalendarService.h"
#include "core/calc/EntryField.h"
#include "core/calc/Topic.h"
#include "core/library/Library.h"
#include "core/value/TypedEntry.h"
#include "core/value/Utf8Chars.h"
#include "ui/keypads/DayPeriod.h"
#include "ui/keypads/KeyCodes.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace fb {
namespace {

using KeyCode::kAmPm;
using KeyCode::kFeetMode;
using KeyCode::kFractionMode;
using KeyCode::kHoursMode;
using KeyCode::kMinutesMode;
constexpr std::int64_t kBackspace = KeyCode::kDelete;
constexpr std::int64_t kInchMode = KeyCode::kInchesMode;
constexpr std::int64_t kNoMode = -1;
// The time panel's "Date" segment: digits that follow go to the hours.
constexpr std::int64_t kDateMode = 310;
// A duration component c is chosen with kChooseComponent + c.
constexpr std::int64_t kChooseComponent = 700;

// The keys make sixteenths only, so a remainder above 31/32 inch is a whole
// inch that the stored number fell just short of, and one below a
// hundred-millionth is no fraction at all.
constexpr double kFractionCarry = 0.96875;
constexpr double kNoFraction = 0.00000001;

// Digit keys send their own value, 0 to 9, as the code; fraction keys run from kFraction0 to
// kFraction15, in sixteenths of an inch.
bool isDigitCode(std::int64_t code) { return code >= 0 && code <= 9; }
bool isFractionCode(std::int64_t code) { return code >= KeyCode::kFraction0 && code <= KeyCode::kFraction15; }

// Rounds to a whole number written without a point or exponent, so 12.6 gives "13"; the buffer
// fits the widest double.
std::string wholeText(double number)
{
    char text[400];
    std::snprintf(text, sizeof text, "%0.0f", number);
    return text;
}

// Whether a whole number can take one more digit and still be held exactly.
bool takesDigit(double number) { return significantDigits(wholeText(number)) < kMostTypedDigits; }

// Empty text reads as 0, which is what removing a sole digit leaves.
double numberOf(const std::string& text) { return text.empty() ? 0 : std::strtod(text.c_str(), nullptr); }

// The number with the digit typed after it.
double appendDigit(double number, std::int64_t digit)
{
    // Working on the text keeps a zero from growing: 0 and 7 read "07", giving 7, while 12 and 5
    // give 125.
    return numberOf(wholeText(number) + std::to_string(digit));
}

// The number without its last digit; a single digit leaves 0.
double removeLastDigit(double number)
{
    // wholeText always yields at least one digit, so pop_back has a character to drop.
    std::string text = wholeText(number);
    text.pop_back();
    return numberOf(text);
}

// A two-digit part (inches, hours, minutes, months, days) typed digit by
// digit: the digit goes after the part, the oldest digit falls off beyond
// two, and again when the part would exceed most.
double rollDigit(double part, std::int64_t digit, double most)
{
    // With most 59, part 5 and digit 7 make 57. Then 57 and 3 make "573", cut to "73", which
    // exceeds 59 and drops to 3. With most 23, 2 then 5 makes 25, so the result is 5.
    std::string text = wholeText(part) + std::to_string(digit);
    while (text.size() > 2)
        text.erase(0, 1);
    if (numberOf(text) > most)
        text.erase(0, 1);
    return numberOf(text);
}

// A number's sign (negative zero counts as negative) and magnitude.
struct SignedParts {
    bool negative;
    double magnitude;
};

SignedParts splitSign(double value) { return {std::signbit(value), std::fabs(value)}; }

} // namespace

// Every method dereferences field_, so the field must live as long as the editor.
EntryKeyEditor::EntryKeyEditor(EntryField* field) : field_(field) {}

void EntryKeyEditor::activate()
{
    // The first value key after opening starts a fresh value; typed text and refusal state from
    // before are dropped.
    newlyActive_ = true;
    typed_.clear();
    typing_ = false;
    refusing_ = false;
    const std::string entry = field_->entryType();
    // Feet and inches start in their whole-number mode and times in hours; other types have no
    // mode.
    if (entry == TypeName::feet)
        highlightedButton_ = kFeetMode;
    else if (entry == TypeName::inches)
        highlightedButton_ = kInchMode;
    else if (entry == TypeName::time || entry == TypeName::dateTime)
        highlightedButton_ = kHoursMode;
    else
        highlightedButton_ = kNoMode;
}

bool EntryKeyEditor::keyPressed(std::int64_t keyCode)
{
    // A tapped key ends the typed text: what is typed next starts anew.
    typed_.clear();
    typing_ = false;
    refusing_ = false;
    return applyKey(keyCode);
}

// keyRefused_ is reset for every code, so it reports only this key's refusal.
bool EntryKeyEditor::applyKey(std::int64_t keyCode)
{
    keyRefused_ = false;
    const std::string entry = field_->entryType();
    // Angle fields take no codes here: the value stays as it is.
    if (entry == TypeName::angle)
        return false;
    if (entry == TypeName::feet)
        return feetKeyPressed(keyCode);
    if (entry == TypeName::inches)
        return inchKeyPressed(keyCode);
    if (entry == TypeName::durationDHM || entry == TypeName::durationHM || entry == TypeName::durationYMD)
        return durationKeyPressed(keyCode);
    if (entry == TypeName::dateTime || entry == TypeName::time)
        return timeKeyPressed(keyCode);
    return numericKeyPressed(keyCode);
}

void EntryKeyEditor::finish()
{
    const std::string entry = field_->entryType();
    // A finished number shows as its digits alone would: a point with
    // nothing after it (typed last, or left by a backspace) goes. Text
    // codes keep what was typed.
    if (entry != TypeName::text) {
        const std::string text = field_->rawString();
        if (text.ends_with('.'))
            field_->changeValue(text.substr(0, text.size() - 1));
    }
    // Feet and inches only clear the field's operation and their mode, so they never receive an
    // equals.
    if (entry == TypeName::feet || entry == TypeName::inches) {
        field_->changeOp(-1);
        highlightedButton_ = kNoMode;
        return;
    }
    // A mode still highlighted in other types, such as the hours of a time, is cleared together
    // with the field's operation.
    if (highlightedButton_ != kNoMode) {
        field_->changeOp(-1);
        highlightedButton_ = kNoMode;
    }
    // An operation still pending is completed by sending the equals code through the usual key
    // path.
    if (field_->pendingOp != -1)
        keyPressed(KeyCode::kEqual);
}

// Text codes clear to empty text, every other type to the number 0.
void EntryKeyEditor::clear()
{
    if (field_->entryType() == TypeName::text)
        field_->changeValue("");
    else
        field_->changeDoubleValue(0);
}

const CalendarService* EntryKeyEditor::calendar() const
{
    // Can be null; timeKeyPressed then changes nothing and returns false.
    return field_->topic->library->environment().calendar;
}

double EntryKeyEditor::currentNumber() const
{
    // A field without a value counts as 0, so the splits into parts start from zero.
    const ValuePtr& value = field_->currentValue();
    return value ? value->numericValue() : 0;
}

double EntryKeyEditor::timeOnItsDay() const
{
    // The stored number is placed on a day by the topic's calendar and the library clock, so its
    // calendar fields can be read.
    return field_->topic->calendar().dateTimeOnADay(currentNumber(), field_->topic->library->clock());
}

bool EntryKeyEditor::numericKeyPressed(std::int64_t keyCode)
{
    // Text codes (identifiers, part numbers) keep leading zeros, so they
    // start from nothing rather than from a zero a digit would replace.
    const bool textCode = field_->entryType() == TypeName::text;
    const std::string blank = textCode ? "" : "0";
    std::string text = field_->rawString();

    // A second point is ignored and returns false, so "1.5" stays as it is. On a fresh value the
    // point gives "0.", or "." for a text code.
    if (keyCode == KeyCode::kPoint) {
        if (newlyActive_)
            text = blank;
        newlyActive_ = false;
        if (text.find('.') != std::string::npos)
            return false;
        field_->changeValue(text + ".");
        return true;
    }
    if (keyCode == KeyCode::kPlusMinus || keyCode == kBackspace) {
        if (highlightedButton_ != kNoMode) {
            highlightedButton_ = kNoMode;
            text.clear();
        }
        newlyActive_ = false;
        if (keyCode == KeyCode::kPlusMinus) {
            // Plus-minus turns "" into "-", "-5" into "5" and "5" into "-5".
            text = text.empty() ? "-" : text[0] == '-' ? text.substr(1) : "-" + text;
        } else if (!text.empty()) {
            // Whole characters: a text code may hold letters outside ASCII.
            const std::vector<std::string> chars = utf8Chars(text);
            text.resize(text.size() - chars.back().size());
        }
        field_->changeValue(text);
        return true;
    }
    // Other codes (equals, modes of other keypads) are no digits: writing
    // their numbers into the text would corrupt the value.
    if (!isDigitCode(keyCode))
        return false;
    // On a fresh value the digit replaces the shown one. A lone 0 is dropped so that typing 7
    // gives "7", not "07"; a text code keeps its zero.
    if (newlyActive_)
        text = blank;
    newlyActive_ = false;
    if (highlightedButton_ != kNoMode) {
        highlightedButton_ = kNoMode;
        text.clear();
    }
    if (text == "0" && !textCode)
        text.clear();
    // The digit count is checked before writing, so a refused digit leaves the value unchanged;
    // text codes have no such limit.
    if (!textCode && significantDigits(text + std::to_string(keyCode)) > kMostTypedDigits)
        return refuseKey();
    field_->changeValue(text + std::to_string(keyCode));
    return true;
}

bool EntryKeyEditor::feetKeyPressed(std::int64_t keyCode)
{
    // Mode keys only choose which part digits go to, and they return false because the value is
    // unchanged.
    if (keyCode == kFeetMode || keyCode == kInchMode || keyCode == kFractionMode) {
        highlightedButton_ = keyCode;
        return false;
    }
    if (keyCode != kBackspace && keyCode != KeyCode::kPlusMinus && !isDigitCode(keyCode) && !isFractionCode(keyCode))
        return false;

    // For example, 5.5 ft splits into feet 5, inches floor(6.0) = 6 and fraction (5.5 − 5 −
    // 6/12)·12 = 0; the fraction is measured in inches.
    auto [negative, magnitude] = splitSign(currentNumber());
    double feet = std::floor(magnitude);
    double inches = std::floor((magnitude - feet) * 12);
    double fraction = (magnitude - feet - inches / 12) * 12;
    if (fraction > kFractionCarry) {
        inches += 1;
        fraction = 0;
    }

    // Backspace peels away parts: in feet mode it drops a digit of the feet. Otherwise it clears
    // the fraction first, then all the inches, then the minus sign of a zero, and only then a
    // digit of the feet.
    if (keyCode == kBackspace) {
        newlyActive_ = false;
        if (highlightedButton_ == kFeetMode && feet > 0)
            feet = removeLastDigit(feet);
        else if (fraction > kNoFraction)
            fraction = 0;
        else if (inches > 0)
            inches = 0;
        else if (feet == 0)
            negative = false;
        else
            feet = removeLastDigit(feet);
    } else if (keyCode == KeyCode::kPlusMinus) {
        negative = !negative;
        newlyActive_ = false;
    } else {
        // A fresh value starts from zero and positive.
        if (newlyActive_) {
            feet = inches = fraction = 0;
            negative = false;
        }
        newlyActive_ = false;
        // kFraction0 + 8 gives half an inch; in inch mode digits roll within 0 to 11.
        if (isFractionCode(keyCode))
            fraction = double(keyCode - KeyCode::kFraction0) / 16;
        else if (highlightedButton_ == kInchMode)
            inches = rollDigit(inches, keyCode, 11);
        else if (highlightedButton_ == kFeetMode && takesDigit(feet))
            feet = appendDigit(feet, keyCode);
        else if (highlightedButton_ == kFeetMode)
            return refuseKey();
    }
    // Recombined in feet: 5 ft 6½ in gives 5 + 6/12 + 0.5/12 ≈ 5.5417.
    const double length = feet + inches / 12 + fraction / 12;
    field_->changeDoubleValue(negative ? -length : length);
    return true;
}

bool EntryKeyEditor::inchKeyPressed(std::int64_t keyCode)
{
    if (keyCode == kInchMode || keyCode == kFractionMode) {
        highlightedButton_ = keyCode;
        return false;
    }
    if (keyCode != kBackspace && keyCode != KeyCode::kPlusMinus && !isDigitCode(keyCode) && !isFractionCode(keyCode))
        return false;

    // Here the magnitude is in inches: 3.25 splits into 3 whole inches and a fraction of 0.25.
    auto [negative, magnitude] = splitSign(currentNumber());
    double inches = std::floor(magnitude);
    double fraction = magnitude - inches;
    if (fraction > kFractionCarry) {
        inches += 1;
        fraction = 0;
    }

    // Backspace drops the fraction first, then a digit of the inches, then the sign.
    if (keyCode == kBackspace) {
        newlyActive_ = false;
        if (fraction > kNoFraction)
            fraction = 0;
        else if (inches > 0)
            inches = removeLastDigit(inches);
        else
            negative = false;
    } else if (keyCode == KeyCode::kPlusMinus) {
        negative = !negative;
        newlyActive_ = false;
    } else {
        if (newlyActive_) {
            inches = fraction = 0;
            negative = false;
        }
        newlyActive_ = false;
        if (isFractionCode(keyCode)) {
            fraction = double(keyCode - KeyCode::kFraction0) / 16;
            // Whole inches usually come next, after the fraction is picked.
            highlightedButton_ = kInchMode;
        } else if (highlightedButton_ == kInchMode) {
            // Whole inches grow by appending, so 1 then 2 gives 12, up to the typed-digit limit.
            if (!takesDigit(inches))
                return refuseKey();
            inches = appendDigit(inches, keyCode);
        }
    }
    const double length = inches + fraction;
    field_->changeDoubleValue(negative ? -length : length);
    return true;
}

bool EntryKeyEditor::timeKeyPressed(std::int64_t keyCode)
{
    // The date segment and the hours mode both send digits to the hours.
    if (keyCode == kDateMode || keyCode == kHoursMode) {
        highlightedButton_ = kHoursMode;
        return false;
    }
    if (keyCode == kMinutesMode) {
        highlightedButton_ = kMinutesMode;
        return false;
    }
    if (keyCode != kAmPm && keyCode != kBackspace && !isDigitCode(keyCode))
        return false;
    const CalendarService* calendar = this->calendar();
    if (!calendar)
        return false;

    // The hour is read on the value's own day and shown as on a 12-hour clock when the units show
    // a day period: hour 0 shows as 12 and hour 15 as 3.
    const CalendarFields moment = calendar->fieldsOf(timeOnItsDay());
    const bool twelveHour = showsDayPeriod(field_->unitsSymbol());
    double hour = moment.hour;
    if (twelveHour)
        hour = moment.hour == 0 || moment.hour == 12 ? 12 : moment.hour > 12 ? moment.hour - 12 : moment.hour;
    double minute = moment.minute;
    // morning comes from the 24-hour reading, so an edit stays in its half of the day unless AM/PM
    // is tapped.
    bool morning = moment.hour < 12;

    if (keyCode == kAmPm) {
        morning = !morning;
        newlyActive_ = false;
    } else if (keyCode == kBackspace) {
        newlyActive_ = false;
        // Backspace works on the highlighted part and falls back to the other part once that is 0.
        // In minutes, 45 becomes 4, then 0, and then the hour loses a digit.
        if (highlightedButton_ == kMinutesMode) {
            if (minute > 0)
                minute = removeLastDigit(minute);
            else
                hour = removeLastDigit(hour);
        } else if (highlightedButton_ == kHoursMode) {
            if (hour > 0)
                hour = removeLastDigit(hour);
            else
                minute = removeLastDigit(minute);
        }
    } else {
        if (newlyActive_)
            hour = minute = 0;
        newlyActive_ = false;
        // In 12-hour mode, 1 then 2 gives 12; a following 5 makes 25, which is over 12, so the
        // hour becomes 5.
        if (highlightedButton_ == kMinutesMode)
            minute = rollDigit(minute, keyCode, 59);
        else if (highlightedButton_ == kHoursMode)
            hour = rollDigit(hour, keyCode, twelveHour ? 12 : 23);
    }

    // Converting back to 24 hours, 12 AM becomes 0, 3 PM becomes 15 and 12 PM stays 12. The date
    // and seconds come from the old value, and the calendar turns them into the stored instant.
    int storedHour = int(hour);
    if (twelveHour)
        storedHour = morning ? (hour == 12 ? 0 : storedHour) : (hour == 12 ? 12 : storedHour + 12);
    const LocalDateTime local{moment.year, moment.month, moment.day, storedHour, int(minute), moment.second};
    field_->changeDoubleValue(calendar->instantFrom(local));
    return true;
}

bool EntryKeyEditor::durationKeyPressed(std::int64_t keyCode)
{
    // Components by their number in the codes: 1 years, 2 months, 4 days,
    // 5 hours, 6 minutes, 7 seconds (3 stands for nothing).
    constexpr double kYear = 31536000, kMonth = 2628000, kDay = 86400, kHour = 3600, kMinute = 60;
    // Seconds per component, indexed by component number: a year is 365 days, and a month is a
    // twelfth of that, 2628000 seconds.
    constexpr std::array<double, 8> kSeconds{0, kYear, kMonth, 0, kDay, kHour, kMinute, 1};
    enum { years = 1, months = 2, days = 4, hours = 5, minutes = 6, seconds = 7 };

    // Plus-minus does not apply to durations: only the fresh-value state ends.
    if (keyCode == KeyCode::kPlusMinus) {
        newlyActive_ = false;
        return false;
    }
    const std::string entry = field_->entryType();
    auto [negative, magnitude] = splitSign(currentNumber());
    // The field holds hours, counted here in whole seconds: 1.5 becomes 5400, which is 1 hour, 30
    // minutes and 0 seconds.
    double rest = std::round(magnitude * 3600);
    std::array<double, 8> parts{};
    // Years-months-days keeps whole days and drops any smaller remainder. The other types split
    // into hours, minutes and seconds, with days first for the d h:m type.
    if (entry == TypeName::durationYMD) {
        parts[years] = std::floor(rest / kYear);
        rest -= parts[years] * kYear;
        parts[months] = std::floor(rest / kMonth);
        rest -= parts[months] * kMonth;
        parts[days] = std::floor(rest / kDay);
    } else {
        if (entry == TypeName::durationDHM) {
            parts[days] = std::floor(rest / kDay);
            rest -= parts[days] * kDay;
        }
        parts[hours] = std::floor(rest / kHour);
        rest -= parts[hours] * kHour;
        parts[minutes] = std::floor(rest / kMinute);
        parts[seconds] = rest - parts[minutes] * kMinute;
    }

    // A code carries its component in the tens: 52 types 2 into the hours (component 5) and −50
    // deletes a digit of the hours. −30 and other codes change no part.
    const bool deletes = keyCode <= -10 && keyCode >= -70 && keyCode % 10 == 0 && keyCode != -30;
    const bool types = keyCode >= 10 && keyCode <= 79;
    const std::int64_t component = deletes || types ? std::abs(keyCode) / 10 : 0;
    if (deletes) {
        if (parts[component] > 0)
            parts[component] = removeLastDigit(parts[component]);
        newlyActive_ = false;
    } else if (types) {
        const std::int64_t digit = keyCode % 10;
        // A fresh value clears every part and the sign.
        if (newlyActive_) {
            parts.fill(0);
            negative = false;
        }
        newlyActive_ = false;
        // A component chosen just now is typed afresh; otherwise its digits
        // keep growing, zeros included (1, 0, 5 hours make 105).
        if (field_->pendingOp == kChooseComponent + component)
            parts[component] = 0;
        double& part = parts[component];
        const bool ymd = entry == TypeName::durationYMD;
        // Parts bounded by a larger unit roll within their range. Years, and days or hours when
        // they lead, grow without bound. Seconds stop at 59, so 57 then 3 gives 59.
        switch (component) {
        case months:
            part = ymd ? rollDigit(part, digit, 11) : appendDigit(part, digit);
            break;
        case days:
            part = ymd ? rollDigit(part, digit, 31) : appendDigit(part, digit);
            break;
        case hours:
            part = entry == TypeName::durationDHM ? rollDigit(part, digit, 23) : appendDigit(part, digit);
            break;
        case minutes:
            part = rollDigit(part, digit, 59);
            break;
        case seconds:
            part = std::min(appendDigit(part, digit), 59.0);
            break;
        case years:
            part = appendDigit(part, digit);
            break;
        default:
            break;
        }
        // A part too long to be held exactly is refused before anything is written.
        if (significantDigits(wholeText(part)) > kMostTypedDigits)
            return refuseKey();
    }

    // Every code that reaches this point is recorded, including a chooser such as 705 for hours,
    // which changes no part. The next hours digit sees 705 and starts the hours afresh.
    field_->pendingOp = keyCode;
    double total = 0;
    for (std::size_t c = 0; c < parts.size(); ++c)
        total += parts[c] * kSeconds[c];
    // The parts are summed in seconds and stored in hours, so 1 hour 30 minutes gives 5400 / 3600
    // = 1.5.
    field_->changeDoubleValue((negative ? -total : total) / 3600);
    return true;
}

} // namespace fb
