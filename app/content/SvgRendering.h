// Drawings written as SVG become the PNG (or JPEG) images the reader loads.
#pragma once

#include <string>

namespace fb::content {

// The resource name an SVG source renders to: "ruler.svg" gives
// "ruler.png"; a name that already ends in an image type before ".svg"
// keeps it ("iTunesArtwork.jpg.svg" gives "iTunesArtwork.jpg").
std::string renderedImageName(const std::string& svgName);

// Renders svgPath to outPath with rsvg-convert, then re-encodes it as JPEG
// (on a white ground) when outPath ends in .jpg. Answers an empty string on
// success, else what went wrong.
std::string renderSvg(const std::string& svgPath, const std::string& outPath);

} // namespace fb::content
