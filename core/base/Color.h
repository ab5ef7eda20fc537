// A colour as the engine stores it: red, green, blue and alpha from 0 to 1.
#pragma once

#include <optional>
#include <string>

namespace fb {

struct Color {
    double red = 0, green = 0, blue = 0, alpha = 1;
    bool operator==(const Color&) const = default;
};

// The content's colour strings: exactly seven characters, the first ignored
// (written "#"), then hexadecimal pairs for red, green and blue, each over
// 255; alpha 1. Any other length gives no colour. A pair that is not
// hexadecimal reads as far as its digits go, like scanf's %x.
std::optional<Color> colorFromHexString(const std::string& colorString);

} // namespace fb
