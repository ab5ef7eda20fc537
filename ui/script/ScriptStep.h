// One step of the scripted mode, read from its text ("tap:12,40",
// "tap:@doneButton", "key:Ctrl+F", "shot:phone.png").
#pragma once

#include <QKeySequence>
#include <QPoint>
#include <QSize>
#include <QString>

#include <optional>

namespace fb {

struct ScriptStep {
    enum Kind { Tap, DoubleTap, LongPress, Drag, Swipe, Key, Type, Wait, Resize, Shot, Dump, Sample };
    // What a tap aims at: a window point, or the first visible element with
    // this object name or this accessible name.
    enum Target { AtPoint, ByObjectName, ByText };

    Kind kind = Tap;
    Target target = AtPoint;
    QPoint point;     // tap target; drag start
    QPoint end;       // drag end
    QString text;     // element name or text, typed text, file
    QKeySequence keys;
    bool left = true; // swipe direction
    int ms = 0;       // wait
    int count = 0;    // accelerometer samples
    QSize size;       // resize
};

// A window size "WIDTHxHEIGHT" in points, each side from 1 to 8192.
std::optional<QSize> parseWindowSize(const QString& text);

// The step, or nothing when the text is no step; error tells why.
std::optional<ScriptStep> parseScriptStep(const QString& text, QString& error);

} // namespace fb
