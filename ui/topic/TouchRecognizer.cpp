/*
 * Turns mouse and wheel events on a target widget into gestures. An event filter tracks each press
 * through the Idle, Pressed and Done states and emits taps, long presses, double taps and left or
 * right swipes. It also feeds presses, moves and releases to the target's QScroller, so the
 * content can be dragged. One single-shot timer fires the long press while a press lasts; another
 * marks the end of a burst of wheel events. When set, claimsTouch lets presses at the points it
 * accepts pass to the target.
 */
#include "ui/topic/TouchRecognizer.h"

#include <QMouseEvent>
#include <QScroller>
#include <QWheelEvent>
#include <QWidget>

#include <cmath>

namespace fb {

TouchRecognizer::TouchRecognizer(QWidget* target)
    : QObject(target)
    , target_(target)
    , longPressTimer_(this)
    , wheelTimer_(this)
{
    longPressTimer_.setSingleShot(true);
    longPressTimer_.setInterval(kLongPress);
    // A press that was already released, or taken by a double tap, is no longer Pressed, so it
    // gets no long press.
    connect(&longPressTimer_, &QTimer::timeout, this, [this] {
        if (state_ != State::Pressed)
            return;
        state_ = State::Done;
        emit longPressed(pressPos_);
    });
    wheelTimer_.setSingleShot(true);
    wheelTimer_.setInterval(250);
    // Each wheel event restarts the timer, so wheelEnded fires 250 ms after the last one.
    connect(&wheelTimer_, &QTimer::timeout, this, [this] { emit wheelEnded(wheelVelocity_); });
    target->installEventFilter(this);
}

void TouchRecognizer::disable()
{
    // While disabled the filter passes every event on; stopping the scroller and timers leaves no
    // gesture half done.
    enabled_ = false;
    QScroller::scroller(target_)->stop();
    longPressTimer_.stop();
    wheelTimer_.stop();
    state_ = State::Idle;
}

bool TouchRecognizer::pending() const
{
    return longPressTimer_.isActive() || wheelTimer_.isActive();
}

void TouchRecognizer::scroll(int input, const QPoint& globalPos)
{
    // Moves and releases reach the scroller only between a press and its release; a move without a
    // press before it is dropped.
    if (input == QScroller::InputPress)
        scrolling_ = true;
    else if (!scrolling_)
        return;
    if (input == QScroller::InputRelease)
        scrolling_ = false;
    QScroller::scroller(target_)->handleInput(QScroller::Input(input), target_->mapFromGlobal(globalPos),
                                              pressTime_.elapsed());
}

bool TouchRecognizer::eventFilter(QObject*, QEvent* event)
{
    if (!enabled_)
        return false;
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto* e = static_cast<QMouseEvent*>(event);
        const QPoint global = e->globalPosition().toPoint();
        // A claimed point is left to the target itself, with no gesture tracked.
        if (claimsTouch && claimsTouch(global)) {
            state_ = State::Idle;
            return false;
        }
        if (e->button() == Qt::RightButton) {
            state_ = State::Done;
            emit longPressed(global);
            return true;
        }
        if (e->button() != Qt::LeftButton)
            return false;
        state_ = State::Pressed;
        pressPos_ = global;
        pressTime_.start();
        longPressTimer_.start();
        scroll(QScroller::InputPress, global);
        return true;
    }
    case QEvent::MouseButtonDblClick: {
        auto* e = static_cast<QMouseEvent*>(event);
        const QPoint global = e->globalPosition().toPoint();
        if (e->button() != Qt::LeftButton || (claimsTouch && claimsTouch(global)))
            return false;
        longPressTimer_.stop();
        state_ = State::Done;
        emit doubleTapped(global);
        return true;
    }
    case QEvent::MouseMove: {
        if (state_ == State::Idle)
            return false;
        auto* e = static_cast<QMouseEvent*>(event);
        const QPoint global = e->globalPosition().toPoint();
        // Moving past the slop cancels the long press but keeps the press tracked, so it can still
        // end as a swipe or a drag.
        if ((global - pressPos_).manhattanLength() > kTapSlop)
            longPressTimer_.stop();
        scroll(QScroller::InputMove, global);
        return true;
    }
    case QEvent::MouseButtonRelease: {
        auto* e = static_cast<QMouseEvent*>(event);
        // Releases of other buttons are swallowed only while a gesture is under way.
        if (e->button() != Qt::LeftButton)
            return state_ != State::Idle;
        longPressTimer_.stop();
        const State state = state_;
        state_ = State::Idle;
        const QPoint global = e->globalPosition().toPoint();
        const QPoint moved = global - pressPos_;
        scroll(QScroller::InputRelease, global);
        // A press that already became a long press or a double tap (Done) emits nothing more on
        // release.
        if (state != State::Pressed)
            return state != State::Idle;
        // A swipe must be quick, reach the swipe distance, and be more horizontal than vertical; a
        // quick move of (-120, 30) gives swipedLeft if 120 reaches kSwipeDistance. Otherwise a
        // short press that stayed within the slop is a tap.
        if (pressTime_.elapsed() <= kSwipeDuration && std::abs(moved.x()) >= kSwipeDistance
            && std::abs(moved.x()) > std::abs(moved.y())) {
            if (moved.x() < 0)
                emit swipedLeft();
            else
                emit swipedRight();
        } else if (moved.manhattanLength() <= kTapSlop && pressTime_.elapsed() < kLongPress) {
            emit tapped(global);
        }
        return true;
    }
    case QEvent::Wheel: {
        auto* e = static_cast<QWheelEvent*>(event);
        if (e->modifiers() & Qt::ControlModifier) {
            emit pinched(e->globalPosition().toPoint());
            return true;
        }
        const int dy = e->angleDelta().y() ? e->angleDelta().y() : e->pixelDelta().y();
        if (dy == 0)
            return false;
        if (!wheelTimer_.isActive())
            emit wheelBegan();
        // Turning the wheel towards the user reads on: the content moves up.
        wheelVelocity_ = dy < 0 ? 1.0 : -1.0;
        wheelTimer_.start();
        // The wheel event is not consumed, so the target still scrolls by it.
        return false;
    }
    default:
        return false;
    }
}

} // namespace fb
