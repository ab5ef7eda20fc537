/*
 * Reads text as it is being typed into a length, a number of hours or a clock time. Each reader
 * walks the text one character at a time and answers an empty reading at the first character that
 * cannot continue a valid entry. Otherwise it answers the value read so far and which part of the
 * entry the typing is in. Lengths go through LengthText::take, which keeps its stage between
 * characters, while hours and times keep their state in locals.
 */
#include "core/value/TypedEntry.h"

#include "core/value/NumberText.h"

#include <cctype>
#include <cmath>
#include <string>

namespace fb {
namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Read in the C locale, and never throwing: endless zeros read as 0.
double wholeNumber(const std::string& digits) { return readNumber(digits); }

// A typed decimal number: whole digits, a point and decimals.
struct TypedNumber {
    std::string whole;
    bool point = false;
    std::string decimals;

    bool empty() const { return whole.empty() && decimals.empty(); }
    bool fits(char digit) const
    {
        // Leading zeros do not count, so zeros typed before other digits never use up the limit.
        return significantDigits(whole + decimals + digit) <= kMostTypedDigits;
    }
    void add(char digit) { (point ? decimals : whole) += digit; }
    // A whole number with no decimals reads as "12." = 12; nothing typed reads as "." = 0.
    double value() const { return wholeNumber(whole + "." + decimals); }
};

// The length being typed, as far as it is read.
struct LengthText {
    enum Stage { Number, FractionStart, Numerator, Denominator };
    bool negative = false;
    bool started = false;
    bool feetMarked = false;
    double feet = 0;
    bool separated = false; // the "-" or space of 10'-6 or 10' 6
    bool inchMarked = false;
    TypedNumber number;
    Stage stage = Number;
    std::string numerator;
    std::string denominator;

    bool take(char c);
    double fraction() const
    {
        if (stage != Denominator || denominator.empty())
            return 0;
        // Rounded to the nearest sixteenth: 1/3 gives 5.33 sixteenths, so 5/16.
        return std::round(wholeNumber(numerator) / wholeNumber(denominator) * 16) / 16;
    }
};

bool LengthText::take(char c)
{
    const bool first = !started;
    started = true;
    if (inchMarked)
        return false;
    if (isDigit(c)) {
        switch (stage) {
        case Number:
            if (!number.fits(c))
                return false;
            number.add(c);
            return true;
        case FractionStart:
            stage = Numerator;
            [[fallthrough]];
        case Numerator:
            numerator += c;
            // A fourth numerator digit is rejected, and readTypedLength then fails the whole text.
            return numerator.size() <= 3;
        case Denominator:
            // A denominator never starts with 0, so fraction() never divides by zero.
            if (denominator.empty() && c == '0')
                return false;
            denominator += c;
            return denominator.size() <= 3;
        }
        return false;
    }
    // Only a whole number without a point can start a fraction with a space or "-", as in "6 3/4"
    // or "6-3/4".
    const bool wholeTyped = stage == Number && !number.whole.empty() && !number.point;
    switch (c) {
    case '.':
        if (stage != Number || number.point)
            return false;
        number.point = true;
        return true;
    case '-':
        if (first) {
            negative = true;
            return true;
        }
        [[fallthrough]];
    case ' ':
        if (wholeTyped) {
            stage = FractionStart;
            return true;
        }
        // After the feet mark one separator may come before any inch digits; a second one, or one
        // after digits, is rejected.
        if (feetMarked && !separated && stage == Number && number.empty() && !number.point) {
            separated = true;
            return true;
        }
        return false;
    case '/':
        // Handles a fraction with no whole part: for "3/4" the typed 3 moves into the numerator
        // and the number starts over empty.
        if (wholeTyped) {
            numerator = number.whole;
            number = {};
        } else if (stage != Numerator) {
            return false;
        }
        stage = Denominator;
        return true;
    case '\'':
        if (feetMarked || stage != Number || number.empty())
            return false;
        feetMarked = true;
        feet = number.value();
        number = {};
        return true;
    case '"':
        // In the number stage, the inch mark needs a typed number or a feet mark, so 10'" is
        // accepted. In a fraction it needs a denominator digit, so 6 3/" is rejected.
        if (stage == Number ? number.empty() && !feetMarked : stage != Denominator || denominator.empty())
            return false;
        inchMarked = true;
        return true;
    default:
        return false;
    }
}

} // namespace

int significantDigits(std::string_view text)
{
    int count = 0;
    bool leading = true;
    for (const char c : text) {
        // The point and any other non-digit are skipped without ending the leading zeros, so
        // 0.0500 counts 3.
        if (!isDigit(c) || (leading && c == '0'))
            continue;
        leading = false;
        ++count;
    }
    return count;
}

TypedReading readTypedLength(std::string_view text, bool inFeet)
{
    LengthText typed;
    for (const char c : text)
        if (!typed.take(c))
            return {};
    // A number is inches once a fraction of an inch follows it; until the
    // fraction has its denominator, 6 or 6 3/ are still 6 feet.
    const bool fraction = typed.stage != LengthText::Number;
    const bool inches = typed.feetMarked || typed.inchMarked
        || (typed.stage == LengthText::Denominator && !typed.denominator.empty());
    // "5' 6" gives 66 inches, or 5 + 6/12 = 5.5 feet. "6 3/4" gives 6.75 inches, or 6.75/12 =
    // 0.5625 feet. "6" alone, read in feet, stays 6 feet.
    const double inchPart = typed.number.value() + typed.fraction();
    double length = typed.feet * 12 + inchPart;
    if (inFeet)
        length = inches ? typed.feet + inchPart / 12 : typed.number.value();
    TypedReading reading{true, typed.negative ? -length : length, TypedPart::First};
    // The part is Fraction while a fraction is open and not closed by the inch mark, Second for
    // feet once a mark is typed, and First otherwise.
    if (fraction && !typed.inchMarked)
        reading.part = TypedPart::Fraction;
    else if (inFeet && (typed.feetMarked || typed.inchMarked))
        reading.part = TypedPart::Second;
    return reading;
}

TypedReading readTypedHours(std::string_view text, bool withDays)
{
    TypedNumber hours;
    double days = 0;
    bool daysMarked = false;
    bool colon = false;
    std::string minutes;
    for (const char c : text) {
        if (isDigit(c) && !colon) {
            if (!hours.fits(c))
                return {};
            hours.add(c);
        } else if (isDigit(c)) {
            // The tens of the minutes go up to 5: 1:7 would begin no time.
            if (minutes.size() == 2 || (minutes.empty() && c > '5'))
                return {};
            minutes += c;
        } else if (c == '.' && !colon && !hours.point) {
            hours.point = true;
        } else if (c == ':' && !colon && !hours.point) {
            colon = true;
        } else if ((c == 'd' || c == 'D') && withDays && !daysMarked && !colon && !hours.point
                   && !hours.whole.empty()) {
            // The whole hours typed so far become days and the hours start over: "1d 2:30" reads
            // 24 + 2 + 30/60 = 26.5.
            daysMarked = true;
            days = wholeNumber(hours.whole);
            hours = {};
        } else if (c == ' ' && daysMarked && hours.empty() && !hours.point && !colon) {
            // A space is taken only between the day mark and the first hour digit.
            continue;
        } else {
            return {};
        }
    }
    const double value = days * 24 + hours.value() + wholeNumber(minutes) / 60;
    return {true, value, colon ? TypedPart::Second : TypedPart::First};
}

namespace {

// Whether the digits typed before any ":" can still be a time: an hour of
// one or two digits, or the hour and minutes of three or four.
bool beginsTime(const std::string& d)
{
    const auto number = [&](std::size_t from, std::size_t count) { return std::stoi(d.substr(from, count)); };
    switch (d.size()) {
    case 1:
        return true;
    case 2:
        // 25 is kept because it can still become 2:5x, but 29 cannot.
        return number(0, 2) <= 23 || d[1] <= '5';
    case 3:
        return d[1] <= '5' || (number(0, 2) <= 23 && d[2] <= '5');
    case 4:
        // Four digits must be a full hour and minute, so 2460 and 0960 are rejected.
        return number(0, 2) <= 23 && number(2, 2) <= 59;
    default:
        return false;
    }
}

// The hour and minutes the typed text stands for on the 24-hour clock
// before any "a" or "p"; nothing while it is not a time yet.
std::optional<std::pair<int, int>> clockOf(const std::string& digits, bool colon, const std::string& minutes)
{
    if (digits.empty())
        return std::nullopt;
    int hour = std::stoi(digits);
    int minute = minutes.empty() ? 0 : std::stoi(minutes);
    // Without a colon the last two digits are the minutes, so 930 is 9:30. 25 passes beginsTime
    // but is no hour, so nothing is returned yet.
    if (!colon && digits.size() > 2) {
        hour = std::stoi(digits.substr(0, digits.size() - 2));
        minute = std::stoi(digits.substr(digits.size() - 2));
    }
    if (hour > 23 || minute > 59)
        return std::nullopt;
    return std::pair{hour, minute};
}

} // namespace

TypedReading readTypedTime(std::string_view text)
{
    std::string digits;
    bool colon = false;
    std::string minutes;
    bool space = false;
    char half = 0;
    bool halfClosed = false;
    for (const char raw : text) {
        const char c = char(std::tolower(static_cast<unsigned char>(raw)));
        if (half) {
            if (c != 'm' || halfClosed)
                return {};
            halfClosed = true;
        } else if (isDigit(c) && !colon && !space) {
            digits += c;
            if (!beginsTime(digits))
                return {};
        } else if (isDigit(c) && colon && !space) {
            if (minutes.size() == 2 || (minutes.empty() && c > '5'))
                return {};
            minutes += c;
        } else if (c == ':' && !colon && !space && !digits.empty() && digits.size() <= 2) {
            if (std::stoi(digits) > 23)
                return {};
            colon = true;
        } else if (c == ' ' && !space && !digits.empty()) {
            space = true;
        } else if ((c == 'a' || c == 'p') && (!colon || minutes.size() == 2)) {
            // On the 12-hour clock the hour is 1 to 12.
            const auto clock = clockOf(digits, colon, minutes);
            // An hour of 0, or of 13 and above, rejects the a or p.
            if (!clock || clock->first < 1 || clock->first > 12)
                return {};
            half = c;
        } else {
            return {};
        }
    }
    // While the digits are not yet a time, such as 25, the reading still comes back but carries no
    // value.
    TypedReading reading{true, std::nullopt, colon ? TypedPart::Second : TypedPart::First};
    if (auto clock = clockOf(digits, colon, minutes)) {
        int hour = clock->first;
        if (half)
            hour = hour % 12 + (half == 'p' ? 12 : 0);
        // The value is minutes since midnight: 930p gives 21 × 60 + 30 = 1290.
        reading.value = hour * 60 + clock->second;
    }
    return reading;
}

} // namespace fb
