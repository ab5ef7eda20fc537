// A font as the layout names it: a family (empty for the system font), a
// point size and the bold and italic traits. The platform turns it into a
// real face when measuring and drawing.
#pragma once

#include <string>

namespace fb {

struct TextFont {
    std::string family;
    double pointSize = 0;
    bool bold = false;
    bool italic = false;

    bool operator==(const TextFont&) const = default;

    // The same face at another size.
    TextFont withSize(double size) const
    {
        TextFont f = *this;
        f.pointSize = size;
        return f;
    }

    static TextFont system(double size, bool bold = false, bool italic = false) { return {"", size, bold, italic}; }
};

// The size of the body text style, used where a line has no view to take its font from.
inline constexpr double kBodyFontSize = 17;

} // namespace fb
