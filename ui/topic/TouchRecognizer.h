// The gestures of a calculator area, recognised from the mouse events that
// reach its viewport (touches arrive as the same events): tap, double tap,
// long press, a horizontal swipe of at least 50 points ending within half a
// second, and Ctrl+wheel as pinch. Presses, moves and releases also drive
// the viewport's kinetic scroller, which drags the column. A burst of wheel
// turns counts as a drag, so that the bars collapse as they do for one.
#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QPoint>
#include <QTimer>

#include <functional>

class QWidget;

namespace fb {

class TouchRecognizer : public QObject {
    Q_OBJECT

public:
    // Listens to the widget's events; the recogniser is the widget's child.
    explicit TouchRecognizer(QWidget* target);

    // A field that keeps a touch (a movie, an active row) answers true and
    // the touch is none of the area's gestures.
    std::function<bool(const QPoint& globalPos)> claimsTouch;
    // Gestures stop for good, as when the area is leaving the screen.
    void disable();
    bool pending() const;

    static constexpr int kSwipeDistance = 50;
    static constexpr int kSwipeDuration = 500;
    static constexpr int kLongPress = 500;
    static constexpr int kTapSlop = 10;

signals:
    void tapped(QPoint globalPos);
    void doubleTapped(QPoint globalPos);
    void pinched(QPoint globalPos);
    void longPressed(QPoint globalPos);
    void swipedLeft();
    void swipedRight();
    // A burst of wheel turns; the velocity at its end is 1 when the content
    // moved up, -1 when it moved down.
    void wheelBegan();
    void wheelEnded(double velocity);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    enum class State { Idle, Pressed, Done };

    // Hands a mouse event to the kinetic scroller.
    void scroll(int input, const QPoint& globalPos);

    QWidget* target_;
    State state_ = State::Idle;
    QPoint pressPos_;
    QElapsedTimer pressTime_;
    bool scrolling_ = false;
    QTimer longPressTimer_;
    QTimer wheelTimer_;
    double wheelVelocity_ = 0;
    bool enabled_ = true;
};

} // namespace fb
