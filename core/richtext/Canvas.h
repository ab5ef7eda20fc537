// The drawing surface the layout draws on: the screen, a picture or the
// pages of a PDF file. Coordinates are points, origin top left, y down.
#pragma once

#include "core/base/Color.h"
#include "core/richtext/Geometry.h"
#include "core/richtext/RichImage.h"
#include "core/richtext/TextFont.h"

#include <memory>
#include <string>

namespace fb {

class Canvas {
public:
    virtual ~Canvas() = default;
    virtual void fillRect(const Rect& rect, const Color& color) = 0;
    // A stroke of the given width centred on the rectangle's edges.
    virtual void strokeRect(const Rect& rect, const Color& color, double lineWidth) = 0;
    // Text whose line box has its top left corner at `topLeft`.
    virtual void drawText(const std::string& text, const Point& topLeft, const TextFont& font, const Color& color) = 0;
    virtual void drawImage(const RichImage& image, const Rect& rect) = 0;
    // Starts a page of that size; surfaces without pages ignore it.
    virtual void beginPage(const Size& size) = 0;
};

// Opens PDF files for writing; the file is complete when its canvas is destroyed.
class PdfWriterFactory {
public:
    virtual ~PdfWriterFactory() = default;
    // nullptr when the file cannot be written.
    virtual std::unique_ptr<Canvas> openPdf(const std::string& path) const = 0;
};

} // namespace fb
