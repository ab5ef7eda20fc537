// The credits printed under captioned images, from the content's image
// sources, for everything that lays markup out.
#pragma once

#include "core/richtext/RichTextPreview.h"

#include <functional>
#include <optional>
#include <string>

namespace fb {

class Library;

// The library must outlive the function.
std::function<std::optional<ImageAttribution>(const std::string&)> imageCredits(Library* library);

} // namespace fb
