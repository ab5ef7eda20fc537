// Where the instrument puts its bubbles and needle: the ramps about each
// bar's level positions, the travel the view's size allows, and the swap
// of the bars in landscape.
#include "ui/tools/AngleDialMetrics.h"

#include <gtest/gtest.h>

namespace fb::test {
namespace {

TEST(LevelRamps, BubblesLeaveTheirEndsOnlyNearLevel)
{
    struct Case {
        double x, across, along;
    };
    for (const Case& c : {Case{-180, -1, 0}, Case{-179, -1, 0.5}, Case{-178, -1, 1}, Case{-120, -1, 1},
                          Case{-92, -1, 1}, Case{-91, -0.5, 1}, Case{-90, 0, 1}, Case{-88, 1, 1},
                          Case{-45, 1, 1}, Case{-2, 1, 1}, Case{-1, 1, 0.5}, Case{0, 1, 0}, Case{1, 1, -0.5},
                          Case{2, 1, -1}, Case{45, 1, -1}, Case{88, 1, -1}, Case{89, 0.5, -1}, Case{90, 0, -1},
                          Case{91, -0.5, -1}, Case{92, -1, -1}, Case{150, -1, -1}, Case{178, -1, -1},
                          Case{179, -1, -0.5}, Case{180, -1, 0}}) {
        EXPECT_DOUBLE_EQ(levelAcross(c.x), c.across) << c.x;
        EXPECT_DOUBLE_EQ(levelAlong(c.x), c.along) << c.x;
    }
}

TEST(AngleDialMetrics, ScaleWithTheShorterSide)
{
    const AngleDialMetrics m(375.6, 216.9);
    EXPECT_EQ(m.width, 375);
    EXPECT_EQ(m.u, 21);
    EXPECT_EQ(m.a, 322);
    EXPECT_EQ(m.b, 163);
    EXPECT_EQ(m.d, 18);
    EXPECT_EQ(m.g, 27);
    EXPECT_EQ(m.s, 1);
    EXPECT_EQ(m.f, 12);
    EXPECT_EQ(m.t, 10);
    EXPECT_DOUBLE_EQ(m.cx, 42 + 161);
    EXPECT_DOUBLE_EQ(m.cy, 42 + 81.5);
    EXPECT_DOUBLE_EQ(m.r, 0.4 * 163);
    EXPECT_DOUBLE_EQ(m.topTravel(), 147.5);
    EXPECT_DOUBLE_EQ(m.sideTravel(), 68);
    // Lines thicken on wide views.
    EXPECT_EQ(AngleDialMetrics(401, 300).s, 2);
    EXPECT_EQ(AngleDialMetrics(400, 300).s, 1);
}

TEST(AnglePose, PortraitAndLandscape)
{
    const AngleDialMetrics m(375, 216); // travel 147.5 across, 68 along
    struct Case {
        float x;
        InterfaceOrientation orientation;
        float top, side, pointer;
    };
    using O = InterfaceOrientation;
    for (const Case& c : {
             // Upright: the top bubble centred, the side one at the upper end, the needle up.
             Case{90, O::Portrait, 0, -68, 0},
             Case{90, O::PortraitUpsideDown, 0, -68, 0},
             Case{91, O::Portrait, -73.75, -68, 1},
             Case{1, O::Portrait, 147.5, -34, -89},
             Case{0, O::LandscapeRight, 0, 68, -90},
             Case{-1, O::LandscapeLeft, -73.75, 68, -91},
             Case{90, O::LandscapeLeft, 147.5, 0, 0},
         }) {
        const AnglePose pose = anglePose(c.x, m, c.orientation);
        EXPECT_FLOAT_EQ(pose.topBubbleOffset, c.top) << c.x << " " << int(c.orientation);
        EXPECT_FLOAT_EQ(pose.sideBubbleOffset, c.side) << c.x << " " << int(c.orientation);
        EXPECT_FLOAT_EQ(pose.pointerAngle, c.pointer) << c.x << " " << int(c.orientation);
    }
}

} // namespace
} // namespace fb::test
