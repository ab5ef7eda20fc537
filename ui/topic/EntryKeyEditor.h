// The key editing of an entry field: keypads send key codes, and the rule of
// the field's entry type rebuilds the value from the code, the value shown
// and a little editing state, then writes it back through the field. Kept
// free of Qt so that the rules can be checked on plain fields.
//
// Codes: 0-9 digits, 20 point, 101 equals, 106 backspace, 108 sign,
// 200-215 sixteenths of an inch, 301/302/303 feet/inch/fraction mode,
// 310/311 hours and 312 minutes mode, 711 am/pm; durations send 10·c + d
// for digit d of component c (1 years, 2 months, 4 days, 5 hours,
// 6 minutes, 7 seconds), -10·c to delete its last digit and 700 + c when
// the component is chosen.
#pragma once

#include <cstdint>

namespace fb {

class EntryField;

class EntryKeyEditor {
public:
    explicit EntryKeyEditor(EntryField* field);

    // The next value key starts a new value; multi-part values start in
    // their first mode (301 feet, 302 inches, 311 hours, else -1).
    void activate();
    // True when the rule wrote the field's value. Angle fields have no
    // rule: their controller handles every code.
    bool keyPressed(std::int64_t keyCode);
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
    bool numericKeyPressed(std::int64_t keyCode);
    bool feetKeyPressed(std::int64_t keyCode);
    bool inchKeyPressed(std::int64_t keyCode);
    bool timeKeyPressed(std::int64_t keyCode);
    bool durationKeyPressed(std::int64_t keyCode);
    double currentNumber() const;

    EntryField* field_;
    std::int64_t highlightedButton_ = -1;
    bool newlyActive_ = true;
};

} // namespace fb
