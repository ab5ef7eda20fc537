// Points, sizes and rectangles of the layout: points, origin top left, y down.
#pragma once

namespace fb {

struct Point {
    double x = 0, y = 0;
    bool operator==(const Point&) const = default;
};

struct Size {
    double width = 0, height = 0;
    bool operator==(const Size&) const = default;
};

struct Rect {
    Point origin;
    Size size;
    bool operator==(const Rect&) const = default;

    double right() const { return origin.x + size.width; }
    double bottom() const { return origin.y + size.height; }
    // Edges included.
    bool contains(const Point& p) const
    {
        return p.x >= origin.x && p.x <= right() && p.y >= origin.y && p.y <= bottom();
    }
};

} // namespace fb
