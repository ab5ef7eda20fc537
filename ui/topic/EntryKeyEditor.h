// The key editing of an entry field: keypads send key codes, and the rule of
// the field's entry type rebuilds the value from the code, the value shown
// and a little editing state, then writes it back through the field; the
// keyboard's characters are read as the typed text of a value
// (EntryKeyTyping.cpp). Kept free of Qt so that the rules can be checked on
// plain fields.
//
// Codes: 0-9 digits, 20 point, 101 equals, 106 backspace, 108 sign,
// 200-215 sixteenths of an inch, 301/302/303 feet/inch/fraction mode,
// 310/311 hours and 312 minutes mode, 711 am/pm; durations send 10·c + d
// for digit d of component c (1 years, 2 months, 4 days, 5 hours,
// 6 minutes, 7 seconds), -10·c to delete its last digit and 700 + c when
// the component is chosen.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace fb {

class CalendarService;
class EntryField;
struct TypedReading;

class EntryKeyEditor {
public:
    explicit EntryKeyEditor(EntryField* field);

    // The next value key starts a new value; multi-part values start in
    // their first mode (301 feet, 302 inches, 311 hours, else -1). The
    // field's clear starts over the same way.
    void activate();
    // True when the rule wrote the field's value. Angle fields have no
    // rule: their controller handles every code.
    bool keyPressed(std::int64_t keyCode);

    // What a character typed on the keyboard did.
    enum class Typed { Written, Taken, Refused };
    // A character typed on the keyboard, '\b' for Backspace. Lengths, hours
    // and times of day read the whole text typed since the field was
    // activated or cleared, as people write them (10'6 3/8", 1:30, 730p);
    // after keypad taps, digits go on as the keypad's keys. Numbers and text
    // codes take the character as their keypad's key. After a refused
    // character the others are refused too, until Backspace takes the
    // refused one back: nothing is read as the user did not type it.
    Typed typeCharacter(char c);
    // The last key code could not be taken (a digit beyond what a number
    // holds exactly).
    bool keyRefused() const { return keyRefused_; }
    // The code of the keypad segment of the part being entered: a mode
    // (301, 302, 303, 311, 312) or a duration component (700 + c); -1 none.
    std::int64_t segmentCode() const;
    // The field is being deactivated: drops a dangling decimal point,
    // leaves the entry mode and completes a pending operation (code 101).
    void finish();
    // The clear button: an empty text for text codes, 0 for anything else.
    void clear();

    // The entry mode of a multi-part value: -1 none, 301 feet, 302 inches,
    // 303 fraction, 311 hours, 312 minutes.
    std::int64_t highlightedButton() const { return highlightedButton_; }
    void setHighlightedButton(std::int64_t mode) { highlightedButton_ = mode; }
    bool newlyActive() const { return newlyActive_; }

private:
    enum class Notation { None, Length, Hours, Time };
    Notation notation() const;
    bool applyKey(std::int64_t keyCode);
    bool refuseKey()
    {
        keyRefused_ = true;
        return false;
    }
    Typed typeKey(char c);
    Typed typeNotation(char c);
    TypedReading readTyped(const std::string& text) const;
    Typed applyTyped(const TypedReading& reading);
    // The text a new typed entry begins with: the parts before the one the
    // keypad's segment has chosen (0' when Inches is chosen).
    std::string startText() const;
    // The code of a mark typed before anything else: the part it chooses
    // (' feet, " inches, / fraction, : minutes); -1 for none.
    std::int64_t markCode(char c) const;
    // A time's "a" (true) or "p" (false) typed before anything else, where
    // the time shows am and pm: the half of the day it asks for.
    std::optional<bool> halfOfDay(char c) const;
    const CalendarService* calendar() const;
    // The code of a digit key of the field's keypad.
    std::int64_t digitCode(std::int64_t digit) const;
    // The shown value as typed text, for Backspace and the marks typed after
    // taps to go on from.
    std::string shownText() const;
    bool numericKeyPressed(std::int64_t keyCode);
    bool feetKeyPressed(std::int64_t keyCode);
    bool inchKeyPressed(std::int64_t keyCode);
    bool timeKeyPressed(std::int64_t keyCode);
    bool durationKeyPressed(std::int64_t keyCode);
    double currentNumber() const;
    // A time's value on a day of its own: a bare time of day (on year 1)
    // is edited on today's, so that it can be subtracted from other times.
    double timeOnItsDay() const;

    EntryField* field_;
    std::int64_t highlightedButton_ = -1;
    bool newlyActive_ = true;
    std::string typed_;
    bool typing_ = false;
    bool refusing_ = false;
    bool keyRefused_ = false;
};

} // namespace fb
