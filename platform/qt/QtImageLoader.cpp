/*
 * Gives an image file's width and height in pixels as a size, read through QImageReader, or
 * nothing when that size can't be read or is zero either way.
 */
#include "platform/qt/QtImageLoader.h"

#include <QImageReader>

namespace fb {

std::optional<Size> QtImageLoader::naturalSize(const std::string& path) const
{
    QImageReader reader(QString::fromStdString(path));
    const QSize size = reader.size();
    if (!size.isValid() || size.isEmpty())
        return std::nullopt;
    return Size{double(size.width()), double(size.height())};
}

} // namespace fb
