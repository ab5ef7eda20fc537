#include "ui/base/IdleWatch.h"

#include <QAbstractAnimation>
#include <QAnimationDriver>
#include <QApplication>
#include <QBasicTimer>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QTimer>
#include <QTimerEvent>
#include <QWidget>

namespace fb {
namespace {

// The rate at which Qt's own driver advances animations.
constexpr int frameMs = 16;

bool hasPendingTimer(const QObject* root)
{
    for (const QTimer* timer : root->findChildren<QTimer*>())
        if (timer->isActive() && timer->isSingleShot())
            return true;
    return false;
}

} // namespace

// Qt's own driver is private; this one advances animations the same way and,
// being ours, can say whether any animation is running.
class IdleWatch::Driver : public QAnimationDriver {
protected:
    void start() override
    {
        QAnimationDriver::start();
        timer_.start(frameMs, Qt::PreciseTimer, this);
    }
    void stop() override
    {
        timer_.stop();
        QAnimationDriver::stop();
    }
    void timerEvent(QTimerEvent* event) override
    {
        if (event->timerId() == timer_.timerId())
            advance();
    }

private:
    QBasicTimer timer_;
};

IdleWatch::IdleWatch()
    : driver_(std::make_unique<Driver>())
{
    driver_->install();
    qApp->installEventFilter(this);
}

IdleWatch::~IdleWatch()
{
    qApp->removeEventFilter(this);
    driver_->uninstall();
}

bool IdleWatch::eventFilter(QObject*, QEvent* event)
{
    // Timer events are the ticks of what busy() looks at (animations, the
    // pending timers) or background ticks such as a cursor's blinking,
    // which never end.
    if (event->type() != QEvent::Timer)
        ++delivered_;
    return false;
}

bool IdleWatch::busy() const
{
    if (driver_->isRunning() || hasPendingTimer(qApp))
        return true;
    for (const QWidget* window : QApplication::topLevelWidgets())
        if (hasPendingTimer(window))
            return true;
    return false;
}

bool IdleWatch::waitUntilIdle(int timeoutMs, const std::function<bool()>& screensBusy)
{
    const QDeadlineTimer deadline(timeoutMs);
    bool quietBefore = false;
    for (;;) {
        delivered_ = 0;
        QCoreApplication::sendPostedEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        // Idle once two rounds in a row delivered nothing and nothing is
        // pending: a timer that fired in the last round (its tick is not
        // counted) may have posted work that only the next round delivers.
        const bool quiet = delivered_ == 0 && !busy() && !screensBusy();
        if (quiet && quietBefore)
            return true;
        quietBefore = quiet;
        if (deadline.hasExpired())
            return false;
        runFor(2);
    }
}

void IdleWatch::runFor(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

} // namespace fb
