/*
 * Turns the scripted mode's taps, presses, drags and key strokes into the low-level mouse and key
 * events that QtTest hands to Qt's window system layer, so that routing, mouse grabs, double
 * clicks and shortcuts happen as they do for real input. Every mouse event passes through mouse(),
 * which maps the window point onto the receiver and stamps the event with now(): the real elapsed
 * time plus skipped_. Each gesture that begins anew calls pressAfresh, which moves skipped_
 * forward when the last press is too recent, so separate taps never pair into a double click. Key
 * strokes go through key() as a press and then a release.
 */
#include "ui/script/ScriptInput.h"

#include "ui/base/IdleWatch.h"

#include <QGuiApplication>
#include <QKeySequence>
#include <QStyleHints>
#include <QWindow>
#include <QtTest/qtestkeyboard.h>
#include <QtTest/qtestmouse.h>

namespace fb {
namespace {

// Longer than the 0.5 s a long press takes.
constexpr int longPressMs = 600;
// Each step of a drag waits this long, so a drag lasting ms milliseconds makes ms / 15 moves.
constexpr int dragStepMs = 15;

// The text a key press carries, as a keyboard would give it.
QString keyText(int key, Qt::KeyboardModifiers modifiers)
{
    if (modifiers & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return {};
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return "\r";
    case Qt::Key_Tab:
        return "\t";
    case Qt::Key_Backspace:
        return "\b";
    case Qt::Key_Escape:
        return "\x1b";
    case Qt::Key_Delete:
        return "\x7f";
    default:
        break;
    }
    // Qt gives a printable key the code of its upper-case character, and these codes lie below
    // those of special keys such as Escape: Key_A gives "A" with Shift and "a" without.
    if (key < Qt::Key_Escape) {
        const QString text = QString(QChar(char32_t(key)));
        return modifiers & Qt::ShiftModifier ? text : text.toLower();
    }
    return {};
}

} // namespace

ScriptInput::ScriptInput(QWindow* window)
    : window_(window)
    , receiver_(window)
{
    clock_.start();
}

unsigned long ScriptInput::now() const
{
    return (unsigned long)(clock_.elapsed()) + skipped_;
}

void ScriptInput::mouse(int type, const QPoint& point, bool pressed)
{
    // button is the one whose state changes, which is none for a move; pressed gives the buttons
    // held once the event is done.
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    // Points are in window_'s coordinates. Passing through the global position puts them in the
    // right place on a dialog that receives the events.
    const QPoint global = window_->mapToGlobal(point);
    qt_handleMouseEvent(receiver_, receiver_->mapFromGlobal(global), global,
                        pressed ? Qt::LeftButton : Qt::NoButton, button, QEvent::Type(type), Qt::NoModifier,
                        int(now()));
}

void ScriptInput::press(const QPoint& point)
{
    lastPress_ = now();
    mouse(QEvent::MouseButtonPress, point, true);
}

void ScriptInput::release(const QPoint& point)
{
    mouse(QEvent::MouseButtonRelease, point, false);
}

void ScriptInput::pressAfresh(const QPoint& point)
{
    const unsigned long interval = unsigned(QGuiApplication::styleHints()->mouseDoubleClickInterval());
    // Example with a 400 ms interval: presses at 1000 ms and 1100 ms would be 100 apart, so 401 is
    // added and the new press is stamped 1501.
    if (lastPress_ && now() - lastPress_ <= interval)
        skipped_ += interval + 1;
    mouse(QEvent::MouseMove, point, false);
    press(point);
}

void ScriptInput::tap(const QPoint& point)
{
    pressAfresh(point);
    release(point);
}

void ScriptInput::doubleTap(const QPoint& point)
{
    tap(point);
    // The second press skips pressAfresh and falls within the interval of the tap's press, so Qt
    // makes a double click of the pair.
    press(point);
    release(point);
}

void ScriptInput::longPress(const QPoint& point)
{
    pressAfresh(point);
    IdleWatch::runFor(longPressMs);
    release(point);
}

void ScriptInput::drag(const QPoint& from, const QPoint& to, int ms)
{
    pressAfresh(from);
    // Example: 300 ms gives 20 moves, each a twentieth of the way, and the last lands exactly on
    // to. A drag under 15 ms still makes one move.
    const int steps = std::max(1, ms / dragStepMs);
    for (int i = 1; i <= steps; ++i) {
        IdleWatch::runFor(dragStepMs);
        mouse(QEvent::MouseMove, from + (to - from) * i / steps, true);
    }
    release(to);
}

void ScriptInput::key(int key, int modifiers, const QString& text)
{
    const auto mods = Qt::KeyboardModifiers(modifiers);
    qt_handleKeyEvent(receiver_, QEvent::KeyPress, key, mods, text);
    qt_handleKeyEvent(receiver_, QEvent::KeyRelease, key, mods, text);
}

void ScriptInput::keys(const QKeySequence& keys)
{
    for (int i = 0; i < keys.count(); ++i) {
        const QKeyCombination combination = keys[i];
        key(combination.key(), combination.keyboardModifiers(),
            keyText(combination.key(), combination.keyboardModifiers()));
    }
}

void ScriptInput::type(const QString& text)
{
    for (const QChar c : text) {
        if (c == '\n') {
            key(Qt::Key_Return, Qt::NoModifier, "\r");
            continue;
        }
        const bool upper = c.isUpper();
        key(c.toUpper().unicode(), upper ? Qt::ShiftModifier : Qt::NoModifier, QString(c));
    }
}

} // namespace fb
