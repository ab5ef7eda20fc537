/*
 * Turns key events into actions on the active field. eventFilter sends each key through handleKey
 * twice. On ShortcutOverride, perform is false, so handleKey only asks whether the key belongs to
 * the field; accepting the event then keeps it from the window's shortcuts. On the KeyPress that
 * follows, perform is true and the key is acted on. handleKey takes Control-C and Control-V, lets
 * the field's keypads claim a plain key, then handles the keys that close a field or move between
 * fields, and passes any single typed character to typeCharacter, which reads it by the entry type
 * of the field's current units.
 */
#include "ui/topic/FieldKeyboard.h"

#include "core/calc/EntryField.h"
#include "core/library/Units.h"
#include "ui/keypads/KeyCodes.h"
#include "ui/keypads/KeypadController.h"
#include "ui/keypads/PasteKeypadController.h"
#include "ui/topic/CalcViewController.h"
#include "ui/topic/EntryFieldController.h"

#include <QAbstractButton>
#include <QDateTime>
#include <QKeyEvent>

namespace fb {
namespace {

// Seconds from 1970 to the reference date of date values, 1 January 2001.
constexpr std::int64_t kReferenceDate = 978307200;

// Empty when the field has no current units, so each type test in typeCharacter fails and the
// character falls to the shared digit, point and sign handling.
std::string entryTypeOf(const FieldController& field)
{
    const Units* units = field.currentUnits();
    return units ? units->entry : std::string();
}

// Taps the keypad's key of that title, as a person would; false when the
// keypad has none.
bool pressKey(const FieldController& field, const QString& title)
{
    const KeypadController* keypad = field.currentKeypad();
    // The button is found by the object name "key:" plus its title; a hidden button counts as
    // absent, so the caller sends the key code itself.
    auto* key = keypad ? keypad->keypadView()->findChild<QAbstractButton*>("key:" + title) : nullptr;
    if (!key || !key->isVisible())
        return false;
    key->click();
    return true;
}

bool isMorning(const FieldController& field)
{
    const ValuePtr value = field.currentValue();
    // A field with no value reads as zero seconds after the reference date.
    const double seconds = value ? value->numericValue() : 0;
    return QDateTime::fromSecsSinceEpoch(std::int64_t(seconds) + kReferenceDate).time().hour() < 12;
}

} // namespace

FieldKeyboard::FieldKeyboard(CalcViewController* area)
    : QObject(area)
    , area_(area)
{
}

bool FieldKeyboard::eventFilter(QObject*, QEvent* event)
{
    if (event->type() == QEvent::ShortcutOverride) {
        // Accepting the override claims the key for this widget, so Qt delivers it as a KeyPress
        // here instead of firing a window shortcut.
        if (handleKey(static_cast<QKeyEvent&>(*event), false)) {
            event->accept();
            return true;
        }
        return false;
    }
    if (event->type() == QEvent::KeyPress)
        return handleKey(static_cast<QKeyEvent&>(*event), true);
    return false;
}

bool FieldKeyboard::handleKey(const QKeyEvent& event, bool perform)
{
    FieldController* field = area_->activeField();
    if (!field)
        return false;
    // Keypad and Shift are masked out so that keypad digits and shifted characters such as '"' or
    // ':' count as unmodified; Shift is still read from the event for Tab below.
    const Qt::KeyboardModifiers modifiers = event.modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier);
    if (modifiers == Qt::ControlModifier) {
        if (event.key() == Qt::Key_C) {
            if (perform)
                field->copyToClipboard();
            return true;
        }
        if (event.key() == Qt::Key_V) {
            // The newest entry the field can take, never a date as a number.
            if (perform)
                if (const auto index = PasteKeypadController::newestEntryFor(*field))
                    field->pasteFromClipboard(*index);
            // The key is claimed even when no entry fits and nothing is pasted.
            return true;
        }
        return false;
    }
    if (modifiers != Qt::NoModifier)
        return false;
    // The keypads that move in a calendar, a list or a row of switches take
    // their keys before the field's own; what they leave comes here.
    if (perform) {
        // Runs only when performing, so the ShortcutOverride probe claims a key by the switch and
        // character tests alone; the current keypad is asked before the units keypad.
        for (KeypadController* keypad : {field->currentKeypad(), field->unitsKeypad()})
            if (keypad && keypad->keyboardKey(event))
                return true;
    }
    switch (event.key()) {
    case Qt::Key_Escape:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (perform)
            area_->deactivate();
        return true;
    case Qt::Key_Tab:
        // Shift+Tab can arrive as Tab with Shift held or as Backtab; both step back one field.
        if (perform)
            area_->activateNextField(event.modifiers() & Qt::ShiftModifier ? -1 : 1);
        return true;
    case Qt::Key_Backtab:
        if (perform)
            area_->activateNextField(-1);
        return true;
    case Qt::Key_Backspace:
        if (perform)
            field->keyPressed(KeyCode::kDelete);
        return true;
    case Qt::Key_Delete:
        if (perform) {
            // An entry field is emptied outright; other fields clear their current keypad, and a
            // field with neither does nothing but still claims the key.
            if (auto* entry = dynamic_cast<EntryFieldController*>(field))
                entry->clearField();
            else if (KeypadController* keypad = field->currentKeypad())
                keypad->clear();
        }
        return true;
    default:
        break;
    }
    const QString text = event.text();
    // Only single-character text is typed; keys without text and composed strings are left to
    // others.
    return text.size() == 1 && typeCharacter(*field, text[0], perform);
}

bool FieldKeyboard::typeCharacter(FieldController& field, QChar c, bool perform) const
{
    const std::string type = entryTypeOf(field);
    // send always claims the character and sends the code only when performing.
    auto send = [&](std::int64_t code) {
        if (perform)
            field.keyPressed(code);
        return true;
    };
    // Falls back to sending the code when the keypad shows no such button; either way the
    // character is claimed.
    auto press = [&](const QString& title, std::int64_t code) {
        if (perform && !pressKey(field, title))
            field.keyPressed(code);
        return true;
    };
    // Only ASCII digits qualify: digits of other scripts also pass isDigit.
    if (c.isDigit() && c.unicode() < 128)
        return send(c.digitValue());
    if (type == "feet" || type == "inches") {
        // The feet are typed: what follows the mark is inches, as in 5'6".
        if (c == '\'' && type == "feet")
            return press("Inches", KeyCode::kInchesMode);
        if (c == '"')
            return press("Inches", KeyCode::kInchesMode);
        // A slash starts the fraction part, as in 3/4.
        if (c == '/')
            return press("Fraction", KeyCode::kFractionMode);
        if (c == '-')
            return send(KeyCode::kPlusMinus);
        // Any other character, including '.' and ',', is refused in these types.
        return false;
    }
    if (type == "time" || type == "dateTime") {
        if (c == ':')
            return send(KeyCode::kMinutesMode);
        const QChar lower = c.toLower();
        // The typed letter sets a state rather than toggling: AmPm is sent only when the value's
        // half of the day differs from the one typed, so 'a' on a morning value changes nothing
        // but is still claimed.
        if (lower == 'a' || lower == 'p') {
            if (perform && isMorning(field) != (lower == 'a'))
                field.keyPressed(KeyCode::kAmPm);
            return true;
        }
        return false;
    }
    // Both point and comma type the decimal point.
    if (c == '.' || c == ',')
        return send(KeyCode::kPoint);
    if (c == '-')
        return send(KeyCode::kPlusMinus);
    return false;
}

} // namespace fb
