// Tells when the program has nothing left to do on its own: no animation is
// running, no timer of a gesture or of a delayed page turn is pending and no
// posted event waits. The scripted mode waits for this before every step.
//
// What counts, so that the screens need no registration of their own:
// - every QAbstractAnimation (property animations, groups, QScroller's
//   deceleration), through the animation driver installed here;
// - every active single-shot QTimer that is a child of a widget of a window
//   or of the application;
// - whatever the screens report through the screensBusy function (the topic
//   screen's busy()), for timers they keep as plain members.
// A gesture's timer (long press, double tap) or a delayed page turn must
// therefore be a child QTimer or be counted in busy(); a QTimer::singleShot
// call with a delay leaves nothing to see.
#pragma once

#include <QObject>

#include <functional>
#include <memory>

namespace fb {

class IdleWatch : public QObject {
public:
    IdleWatch();
    ~IdleWatch() override;

    // Runs the event loop until the program is idle or timeoutMs passed;
    // answers whether it became idle. screensBusy adds what the screens
    // know is still running beyond the above.
    bool waitUntilIdle(int timeoutMs, const std::function<bool()>& screensBusy);
    // Runs the event loop for ms milliseconds.
    static void runFor(int ms);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool busy() const;

    class Driver;
    std::unique_ptr<Driver> driver_;
    int delivered_ = 0;
};

} // namespace fb
