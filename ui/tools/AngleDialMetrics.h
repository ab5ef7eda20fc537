// Where the parts of the angle instrument go in a view of a given size, and
// where its bubbles and needle stand for an angle. Everything scales with
// u, a tenth of the view's shorter side.
#pragma once

#include "ui/tools/AngleReading.h"

namespace fb {

struct AngleDialMetrics {
    AngleDialMetrics(double width, double height);

    double width, height; // whole points
    double u;             // bar thickness
    double a, b;          // lengths of the horizontal and the vertical bar
    double d, g;          // bubble thickness and length
    double s;             // line scale: 2 on wide views
    double f;             // distance of the bars from the view's edges
    double t;             // minor tick length
    double cx, cy, r;     // dial centre and radius

    // How far each bubble can move from its bar's centre.
    double topTravel() const { return a / 2 - g / 2; }
    double sideTravel() const { return b / 2 - g / 2; }
};

// Where each bubble rests for an angle x in degrees, in [-180, 180], as a
// share of its travel: -1 or +1 at the ends of the bar, passing the centre
// along a 4-degree ramp about each level position of the bar (x = +-90 for
// the first, x = 0 and +-180 for the second).
double levelAcross(double x);
double levelAlong(double x);

struct AnglePose {
    float topBubbleOffset = 0, sideBubbleOffset = 0, pointerAngle = 0;
};

AnglePose anglePose(float x, const AngleDialMetrics& metrics, InterfaceOrientation orientation);

} // namespace fb
