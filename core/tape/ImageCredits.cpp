/*
 * Builds a lookup from an image file name to its credit: the attribution and change flag of the
 * image source, plus the source URL when the source id resolves; an unknown image gives no credit.
 */
#include "core/tape/ImageCredits.h"

#include "core/library/Library.h"

namespace fb {

std::function<std::optional<ImageAttribution>(const std::string&)> imageCredits(Library* library)
{
    return [library](const std::string& file) -> std::optional<ImageAttribution> {
        auto image = library->imageSource(file);
        if (!image)
            return std::nullopt;
        ImageAttribution credit{image->attribution, "", image->sourceChanged};
        if (auto source = library->sourceForSourceId(image->sourceId))
            credit.sourceURL = source->sourceURL;
        return credit;
    };
}

} // namespace fb
