// What the scripted mode waits for before a step.
#include "ui/base/IdleWatch.h"

#include "tests/support/ScreenTestApp.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QPropertyAnimation>
#include <QTimer>
#include <QWidget>

namespace fb {
namespace {

// The extra busy check always answers not busy, so only animations, timers and posted work decide.
const auto nothingElse = [] { return false; };

class IdleWatchTest : public testing::Test {
protected:
    void SetUp() override
    {
        window.resize(200, 200);
        window.show();
    }

    QApplication& app = test::screenTestApp();
    QWidget window;
    IdleWatch watch;
};

TEST_F(IdleWatchTest, WaitsForAnimationsToEnd)
{
    QWidget child(&window);
    QPropertyAnimation slide(&child, "pos");
    slide.setDuration(150);
    slide.setEndValue(QPoint(100, 0));
    slide.start();
    // The 150 ms slide ends well within 5000 ms, and the wait returns only once it has stopped at
    // its end value.
    ASSERT_TRUE(watch.waitUntilIdle(5000, nothingElse));
    EXPECT_EQ(slide.state(), QAbstractAnimation::Stopped);
    EXPECT_EQ(child.pos(), QPoint(100, 0));
}

TEST_F(IdleWatchTest, WaitsForPendingSingleShotTimersAndPostedWork)
{
    auto* longPress = new QTimer(&window);
    longPress->setSingleShot(true);
    longPress->setInterval(100);
    bool fired = false, posted = false;
    QObject::connect(longPress, &QTimer::timeout, [&] {
        fired = true;
        // Work posted by the timer's handler must also run before the watch reports idle.
        QMetaObject::invokeMethod(&window, [&] { posted = true; }, Qt::QueuedConnection);
    });
    longPress->start();
    ASSERT_TRUE(watch.waitUntilIdle(5000, nothingElse));
    EXPECT_TRUE(fired);
    EXPECT_TRUE(posted);
}

TEST_F(IdleWatchTest, GivesUpWhenTheScreensStayBusy)
{
    int asked = 0;
    // The check is always busy, so the wait gives up after 50 ms; the count shows it was
    // consulted.
    EXPECT_FALSE(watch.waitUntilIdle(50, [&] { return ++asked > 0; }));
    EXPECT_GT(asked, 0);

    QWidget child(&window);
    QPropertyAnimation endless(&child, "pos");
    endless.setDuration(100);
    endless.setEndValue(QPoint(10, 10));
    // A loop count of -1 never ends, so only stopping it lets the next wait succeed.
    endless.setLoopCount(-1);
    endless.start();
    EXPECT_FALSE(watch.waitUntilIdle(50, nothingElse));
    endless.stop();
    EXPECT_TRUE(watch.waitUntilIdle(5000, nothingElse));
}

} // namespace
} // namespace fb
