#include "ui/topic/FieldKeyboard.h"

#include "core/calc/EntryField.h"
#include "core/library/Units.h"
#include "ui/keypads/KeyCodes.h"
#include "ui/keypads/KeypadController.h"
#include "ui/keypads/PasteKeypadController.h"
#include "ui/keypads/SystemClipboard.h"
#include "ui/topic/CalcViewController.h"
#include "ui/topic/EntryFieldController.h"

#include <QKeyEvent>

namespace fb {
namespace {

std::string entryTypeOf(const FieldController& field)
{
    const Units* units = field.currentUnits();
    return units ? units->entry : std::string();
}

// The typed character as the field reads it: the printed primes and quotes
// are the feet and inch marks, anything else outside ASCII no key of a value.
char valueCharacter(QChar c)
{
    switch (c.unicode()) {
    case u'\u2032':
    case u'\u2019':
        return '\'';
    case u'\u2033':
    case u'\u201D':
        return '"';
    default:
        return c.unicode() < 128 ? char(c.unicode()) : '\0';
    }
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
    const Qt::KeyboardModifiers modifiers = event.modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier);
    if (modifiers == Qt::ControlModifier) {
        if (event.key() == Qt::Key_C) {
            if (perform)
                field->copyToClipboard();
            return true;
        }
        if (event.key() == Qt::Key_V) {
            if (!perform)
                return true;
            // Text copied in another program since the last copy here is
            // typed into an entry field; else the newest entry the field can
            // take, never a date as a number.
            Library* library = field->library();
            const bool typed = library && dynamic_cast<EntryFieldController*>(field);
            if (const auto text = typed ? foreignClipboardText(*library) : std::nullopt)
                typeText(*text);
            else if (const auto index = PasteKeypadController::newestEntryFor(*field))
                field->pasteFromClipboard(*index);
            return true;
        }
        return false;
    }
    if (modifiers != Qt::NoModifier)
        return false;
    // The keypads that move in a calendar, a list or a row of switches take
    // their keys before the field's own; what they leave comes here.
    if (perform) {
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
        if (perform)
            area_->activateNextField(event.modifiers() & Qt::ShiftModifier ? -1 : 1);
        return true;
    case Qt::Key_Backtab:
        if (perform)
            area_->activateNextField(-1);
        return true;
    case Qt::Key_Backspace:
        if (perform)
            typeCharacter(*field, QChar('\b'), true);
        return true;
    case Qt::Key_Delete:
        if (perform) {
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
    return text.size() == 1 && typeCharacter(*field, text[0], perform);
}

void FieldKeyboard::typeText(const QString& text)
{
    // The field starts over, as after Delete; then each character arrives
    // as its key would, and what the field cannot take is refused as typed.
    handleKey(QKeyEvent(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier), true);
    for (QChar c : text) {
        // The marks the program writes for feet and inches, and curly
        // quotes, are the keyboard's quotes.
        if (c == u'′' || c == u'’')
            c = '\'';
        else if (c == u'″' || c == u'”')
            c = '"';
        else if (c.isSpace())
            c = ' ';
        const int key = c.unicode() < 128 ? int(c.toUpper().unicode()) : int(Qt::Key_unknown);
        if (area_->activeField())
            handleKey(QKeyEvent(QEvent::KeyPress, key, Qt::NoModifier, QString(c)), true);
    }
}

bool FieldKeyboard::typeCharacter(FieldController& field, QChar c, bool perform) const
{
    // Every printable character belongs to an entry field while it is
    // active: the field takes it or refuses it where the user sees it, and
    // no shortcut of the window ever reads it.
    auto* entry = dynamic_cast<EntryFieldController*>(&field);
    if (entry && entryTypeOf(field) != TypeName::angle) {
        if (!c.isPrint() && c != QChar('\b'))
            return false;
        if (perform)
            entry->typeCharacter(valueCharacter(c));
        return true;
    }
    const int code = KeyCode::ofCharacter(valueCharacter(c));
    if (code < 0)
        return false;
    if (perform)
        field.keyPressed(code);
    return true;
}

} // namespace fb
