// Typing into the active field: the keys of the desktop keyboard become
// the key codes the field's keypad sends, and the keys that move between
// fields or close the active one. It listens to the column of a calculator
// area, which holds the keyboard focus while a field is active.
#pragma once

#include <QObject>

#include <cstdint>
#include <optional>

class QKeyEvent;
class QString;

namespace fb {

class CalcViewController;
class FieldController;

class FieldKeyboard : public QObject {
public:
    explicit FieldKeyboard(CalcViewController* area);

    // Whether the key means something to the active field; it is then
    // handled and kept from the window's shortcuts.
    bool handleKey(const QKeyEvent& event, bool perform);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Text pasted from another program, typed key by key into the field.
    void typeText(const QString& text);
    // A typed character of a value ('\b' for Backspace): an entry field
    // reads it as people write values; other fields take the code of its key.
    bool typeCharacter(FieldController& field, QChar c, bool perform) const;

    CalcViewController* area_;
};

} // namespace fb
