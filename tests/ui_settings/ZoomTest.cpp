#include "tests/ui_settings/SettingsScreen.h"
#include "ui/base/ImageView.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QPointingDevice>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QWheelEvent>

#include <cmath>

namespace fb {
namespace {

using test::SettingsScreen;

ZoomController* openZoom(SettingsScreen& s, const std::string& image = "two.png")
{
    s.root->showZoomImage(s.resources.file(image));
    s.settle();
    return s.overlay<ZoomController>();
}

QWidget* viewport(ZoomController* zoom)
{
    return zoom->scrollView()->viewport();
}

QPoint offset(ZoomController* zoom)
{
    return {zoom->scrollView()->horizontalScrollBar()->value(), zoom->scrollView()->verticalScrollBar()->value()};
}

// Turns of the wheel at a point of the picture's view, in notches of 120.
void wheel(ZoomController* zoom, QPoint at, int notches, Qt::KeyboardModifiers modifiers = Qt::ControlModifier)
{
    QWidget* view = viewport(zoom);
    QWheelEvent event(at, view->mapToGlobal(at), QPoint(), QPoint(0, 120 * notches), Qt::NoButton, modifiers,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(view, &event);
}

// The point of the picture (at scale 1) under a point of the view.
QPointF pictureAt(ZoomController* zoom, QPoint at)
{
    return QPointF(at + offset(zoom)) / zoom->zoomScale();
}

TEST(Zoom, OpensOnlyWhenNoOtherScreenIsUpAndFitsThePictureToTheScreen)
{
    for (QSize size : {QSize(375, 667), QSize(1024, 768)}) {
        SCOPED_TRACE(size.width());
        SettingsScreen s;
        s.startScreens(size.width(), size.height());
        ZoomController* zoom = openZoom(s);
        ASSERT_TRUE(zoom);
        EXPECT_EQ(s.root->overlayName(), "zoom");
        EXPECT_EQ(zoom->image().size(), QSize(40, 48));
        EXPECT_EQ(zoom->scrollView()->geometry(), QRect(QPoint(), size));
        EXPECT_EQ(zoom->imageView()->geometry(), QRect(QPoint(), size));
        EXPECT_EQ(zoom->doneButton()->geometry(), QRect(0, 0, 60, 40));
        EXPECT_EQ(zoom->zoomScale(), 1);
        // Beside the picture the screen shows dimmed to near black, not
        // covered by a light page.
        const QImage shown = zoom->window()->grab().toImage();
        for (const QPoint corner : {QPoint(2, size.height() - 3), QPoint(size.width() - 3, size.height() - 3)})
            EXPECT_LT(qGray(shown.pixel(corner)), 64) << corner.x() << "," << corner.y();
        QTest::mouseClick(zoom->doneButton(), Qt::LeftButton);
        s.settle();
        EXPECT_FALSE(s.root->overlayController());

        s.root->showTour();
        s.settle();
        s.root->showZoomImage(s.resources.file("one.png"));
        s.settle();
        EXPECT_EQ(s.root->overlayName(), "tour") << "a picture does not open over another screen";
    }
}

// A picture opened over the topic on a phone-sized screen.
class ZoomedPicture : public testing::Test {
protected:
    void SetUp() override
    {
        s.startScreens();
        zoom = openZoom(s);
        ASSERT_TRUE(zoom);
    }

    SettingsScreen s;
    ZoomController* zoom = nullptr;
};

TEST_F(ZoomedPicture, CtrlWheelZoomsAboutThePointerWithinOneToTen)
{
    const QPoint pointer(100, 300);
    struct Step {
        int notches;
        double scale;
    };
    // A notch zooms by the fourth root of 2; the scale stops at 1 and 10.
    const std::vector<Step> steps{{4, 2}, {-2, std::sqrt(2.0)}, {30, 10}, {1, 10}, {-60, 1}, {-1, 1}};
    for (const Step& step : steps) {
        SCOPED_TRACE(step.notches);
        const QPointF under = pictureAt(zoom, pointer);
        wheel(zoom, pointer, step.notches);
        EXPECT_NEAR(zoom->zoomScale(), step.scale, 1e-9);
        EXPECT_EQ(zoom->imageView()->size(),
                  QSize(int(std::lround(375 * step.scale)), int(std::lround(667 * step.scale))));
        // The point under the pointer stays where it was, to the pixel.
        EXPECT_NEAR(pictureAt(zoom, pointer).x(), under.x(), 1.0 / step.scale);
        EXPECT_NEAR(pictureAt(zoom, pointer).y(), under.y(), 1.0 / step.scale);
    }
    EXPECT_EQ(offset(zoom), QPoint(0, 0));

    // The wheel without Ctrl scrolls the picture rather than zooming it.
    wheel(zoom, pointer, 4);
    wheel(zoom, pointer, -2, Qt::NoModifier);
    EXPECT_EQ(zoom->zoomScale(), 2);
}

TEST_F(ZoomedPicture, ADragMovesTheZoomedPictureAndADoubleClickReturnsToOne)
{
    wheel(zoom, QPoint(187, 333), 8); // scale 4
    ASSERT_EQ(zoom->zoomScale(), 4);
    const QPoint before = offset(zoom);

    QTest::mousePress(viewport(zoom), Qt::LeftButton, {}, QPoint(200, 300));
    QTest::mouseMove(viewport(zoom), QPoint(150, 270));
    QTest::mouseRelease(viewport(zoom), Qt::LeftButton, {}, QPoint(150, 270));
    EXPECT_EQ(offset(zoom), before + QPoint(50, 30)) << "the picture follows the pointer";

    // Dragged past its edge, the picture stops there.
    for (int drag = 0; drag < 3; ++drag) {
        // Late enough after the last release to be no double click.
        QTest::mousePress(viewport(zoom), Qt::LeftButton, {}, QPoint(10, 10), QApplication::doubleClickInterval() + 10);
        QTest::mouseMove(viewport(zoom), QPoint(370, 660));
        QTest::mouseRelease(viewport(zoom), Qt::LeftButton, {}, QPoint(370, 660));
    }
    EXPECT_EQ(offset(zoom), QPoint(0, 0));
    EXPECT_EQ(zoom->zoomScale(), 4);

    wheel(zoom, QPoint(300, 600), 2);
    QTest::mouseDClick(viewport(zoom), Qt::LeftButton, {}, QPoint(120, 120));
    EXPECT_EQ(zoom->zoomScale(), 1);
    EXPECT_EQ(offset(zoom), QPoint(0, 0));
    EXPECT_EQ(zoom->imageView()->size(), viewport(zoom)->size());
    EXPECT_EQ(s.root->overlayName(), "zoom") << "a double click does not close the picture";
}

TEST_F(ZoomedPicture, AResizeFitsThePictureToTheNewScreenAtOne)
{
    wheel(zoom, QPoint(100, 100), 6);
    s.root->resize(1024, 768);
    s.settle();
    EXPECT_EQ(zoom->zoomScale(), 1);
    EXPECT_EQ(zoom->imageView()->size(), QSize(1024, 768));
    EXPECT_EQ(offset(zoom), QPoint(0, 0));
}

TEST_F(ZoomedPicture, ATouchPinchZoomsStretchesPastTenAndSpringsBack)
{
    // One device for the program, as a machine has; Qt keeps it to the end.
    static QPointingDevice* const screen = QTest::createTouchDevice();
    QWidget* view = viewport(zoom);
    // Two fingers 40 points apart move out to a spread of `spread`.
    const auto pinch = [&](std::initializer_list<int> spreads) {
        const QPoint centre(187, 333);
        QTest::touchEvent(view, screen).press(0, centre - QPoint(20, 0)).press(1, centre + QPoint(20, 0));
        for (int spread : spreads) {
            QTest::touchEvent(view, screen).move(0, centre - QPoint(spread / 2, 0)).move(1, centre + QPoint(spread / 2, 0));
            QApplication::processEvents();
        }
        QTest::touchEvent(view, screen).release(0, centre - QPoint(*std::rbegin(spreads) / 2, 0))
            .release(1, centre + QPoint(*std::rbegin(spreads) / 2, 0));
        QApplication::processEvents();
    };
    pinch({60, 80, 120});
    s.settle();
    EXPECT_NEAR(zoom->zoomScale(), 3, 0.2);

    // Far past the limit: the scale stretches a little beyond 10, then
    // settles back on it.
    pinch({100, 200, 300, 400, 500, 600});
    EXPECT_GT(zoom->zoomScale(), 10);
    EXPECT_LE(zoom->zoomScale(), 12.5);
    EXPECT_TRUE(QTest::qWaitFor([this] { return zoom->zoomScale() == 10; }, 2000)) << zoom->zoomScale();
}

} // namespace
} // namespace fb
