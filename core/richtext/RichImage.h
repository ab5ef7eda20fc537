// A picture from the resource folder, known by its file and its natural size.
#pragma once

#include "core/richtext/Geometry.h"

#include <optional>
#include <string>

namespace fb {

struct RichImage {
    std::string path; // resolved inside the resource folder
    Size size;        // natural size in points
};

// Reads the natural size of image files; the platform decodes them.
class ImageLoader {
public:
    virtual ~ImageLoader() = default;
    // None when the file is not a readable image.
    virtual std::optional<Size> naturalSize(const std::string& path) const = 0;
};

// A movie file named by the markup. A movie that cannot be found still gets
// a player: it simply has nothing to play.
struct MoviePlayer {
    std::string file;                // the name as written
    std::optional<std::string> path; // resolved inside the resource folder
    Rect frame;                      // the player view, set when the layout is drawn
};

} // namespace fb
