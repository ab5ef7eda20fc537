// What every keypad shares: the width of key borders and keypad outlines,
// and P, the body text size key titles scale with. Both are one setting for
// the whole program, written by whoever lays keypads out.
#pragma once

namespace fb {

class KeypadController {
public:
    // Half a point, or a whole one on screens of scale 1, where half a
    // point would blur.
    static double defaultBorderWidth();
    static void resetBorderWidth();

    static double bodyTextSize();
    static void setBodyTextSize(double size);
};

} // namespace fb
