// The base of every keypad: the input panel shown inside the active field's
// row. A keypad holds no value; its keys send key codes to the field it
// edits, or call the field's value operations. The field's controller owns
// the keypad and places its view; the keypad lays its keys out in whatever
// rectangle it is given, once per layout pass.
//
// The class also keeps what every keypad shares: the width of key borders
// and keypad outlines, and P, the body text size key titles scale with.
// Both are one setting for the whole program, written by whoever lays
// keypads out.
#pragma once

#include <QPointer>
#include <QRectF>
#include <QWidget>

#include <cstdint>

class QKeyEvent;

namespace fb {

class FieldEditor;
class Units;

class KeypadController {
public:
    // The view is made here and owned by the keypad; whoever shows it gives
    // it a parent, and the keypad still deletes it.
    explicit KeypadController(FieldEditor* fieldController);
    virtual ~KeypadController();
    KeypadController(const KeypadController&) = delete;
    KeypadController& operator=(const KeypadController&) = delete;

    FieldEditor* fieldController() const { return fieldController_; }
    QWidget* keypadView() const { return view_; }

    // Lays the keys out in rect, in the view's own coordinates, replacing
    // the keys of the previous call.
    virtual void createButtonsInRect(const QRectF& rect) {}
    // The field's units changed without a change of keypad.
    virtual void unitsChanged(const Units* units) {}
    virtual void expandingShrinkingComplete() {}
    // A key typed on the keyboard while the field is active, handed on by
    // the field's controller before it acts on the key itself; true when
    // the keypad used it (arrows in a calendar, Space on a switch).
    virtual bool keyboardKey(const QKeyEvent& event) { return false; }
    // The clear button of an entry row.
    virtual void clear();
    // The value was cleared: a keypad of several segments goes back to its
    // first, where what is typed next begins.
    virtual void startOver() {}
    // Typing moved to another part of the value: the keypad shows the
    // segment whose key sends code (a mode such as 302, or 700 + c for
    // duration component c), as if it had been tapped.
    virtual void showSegmentFor(std::int64_t code) {}
    // Takes the view off its parent.
    void remove();
    // The field is going away: from now on keys reach nothing.
    void detach() { fieldController_ = nullptr; }

    static double defaultBorderWidth();
    // Half a point, or a whole one on screens of scale 1, where half a
    // point would blur.
    static void resetBorderWidth();

    static double bodyTextSize();
    static void setBodyTextSize(double size);

protected:
    // Sends a key code to the field, if there still is one.
    void send(std::int64_t keyCode) const;

private:
    FieldEditor* fieldController_;
    QPointer<QWidget> view_;
};

} // namespace fb
