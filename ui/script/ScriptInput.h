// Input of the scripted mode as a person's would arrive: mouse and key
// events handed to the window system layer of Qt, which finds the widget
// under the point or with the focus, grabs the mouse for a drag, makes
// double clicks and runs shortcuts, as it does for real input.
#pragma once

#include <QElapsedTimer>
#include <QPoint>

class QKeySequence;
class QString;
class QWindow;

namespace fb {

class ScriptInput {
public:
    explicit ScriptInput(QWindow* window);

    // Points stay in the window's coordinates; the events go to receiver,
    // the window or a dialog in front of it.
    void setReceiver(QWindow* receiver) { receiver_ = receiver; }

    void tap(const QPoint& point);
    void doubleTap(const QPoint& point);
    // Held for longer than a long press needs, the event loop running.
    void longPress(const QPoint& point);
    // Pressed at from, moved in even steps over ms, released at to.
    void drag(const QPoint& from, const QPoint& to, int ms);
    void keys(const QKeySequence& keys);
    void type(const QString& text);

private:
    void mouse(int type, const QPoint& point, bool pressed);
    void press(const QPoint& point);
    // A press that starts a gesture of its own: never the second half of a
    // double click with the press before it.
    void pressAfresh(const QPoint& point);
    void release(const QPoint& point);
    void key(int key, int modifiers, const QString& text);
    unsigned long now() const;

    QWindow* window_;
    QWindow* receiver_;
    QElapsedTimer clock_;
    // Added to the real time so that separate taps at one place are never
    // taken for a double click, however quickly the steps follow.
    unsigned long skipped_ = 0;
    unsigned long lastPress_ = 0;
};

} // namespace fb
