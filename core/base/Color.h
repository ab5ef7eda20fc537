// A colour as the engine stores it: red, green, blue and alpha from 0 to 1.
#pragma once

namespace fb {

struct Color {
    double red = 0, green = 0, blue = 0, alpha = 1;
    bool operator==(const Color&) const = default;
};

} // namespace fb
