/*
 * Lays out the angle instrument from a view size floored to whole points, and maps an angle to
 * bubble offsets and a needle angle.
 */
#include "ui/tools/AngleDialMetrics.h"

#include <algorithm>
#include <cmath>

namespace fb {

AngleDialMetrics::AngleDialMetrics(double w, double h) : width(std::floor(w)), height(std::floor(h))
{
    // For 375 by 300: u = 30, a = 300, b = 225, centre (210, 172.5), r = 90.
    u = std::floor(std::min(0.1 * height, 0.1 * width));
    a = std::floor(width - 2.5 * u);
    b = std::floor(height - 2.5 * u);
    d = std::floor(0.9 * u);
    g = std::floor(1.5 * d);
    s = width > 400 ? 2 : 1;
    f = std::floor(0.6 * u);
    t = std::floor(0.5 * u);
    cx = 2 * u + a / 2;
    cy = 2 * u + b / 2;
    r = std::min(0.4 * a, 0.4 * b);
}

double levelAcross(double x)
{
    if (x < -92 || x > 92)
        return -1;
    // Ramp examples: x = -89 gives 0.5, x = 89 gives 0.5, x = 91 gives -0.5.
    if (x <= -88)
        return (x + 90) / 2;
    if (x < 88)
        return 1;
    return -(x - 90) / 2;
}

double levelAlong(double x)
{
    if (x <= -178)
        return (x + 180) / 2;
    if (x < -2)
        return 1;
    if (x <= 2)
        return -x / 2;
    if (x < 178)
        return -1;
    return (x - 180) / 2;
}

AnglePose anglePose(float x, const AngleDialMetrics& m, InterfaceOrientation orientation)
{
    const double across = levelAcross(x), along = levelAlong(x);
    AnglePose pose;
    // In landscape the two functions swap bubbles and the top one is mirrored.
    if (isLandscape(orientation)) {
        pose.topBubbleOffset = float(-m.topTravel() * along);
        pose.sideBubbleOffset = float(m.sideTravel() * across);
    } else {
        pose.topBubbleOffset = float(m.topTravel() * across);
        pose.sideBubbleOffset = float(m.sideTravel() * along);
    }
    pose.pointerAngle = x - 90;
    return pose;
}

} // namespace fb
