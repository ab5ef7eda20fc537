// Image files read with Qt's image plugins; a pixel counts as a point.
#pragma once

#include "core/richtext/RichImage.h"

namespace fb {

class QtImageLoader : public ImageLoader {
public:
    std::optional<Size> naturalSize(const std::string& path) const override;
};

} // namespace fb
