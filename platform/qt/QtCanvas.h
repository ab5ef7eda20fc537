// Drawing the layout with a QPainter: on a widget, into a picture, or into
// the pages of a PDF file.
#pragma once

#include "core/richtext/Canvas.h"

#include <QImage>
#include <QPainter>

#include <map>
#include <memory>

class QFile;
class QPdfWriter;

namespace fb {

class QtCanvas : public Canvas {
public:
    // The painter is not owned and must be active while the canvas is used.
    explicit QtCanvas(QPainter* painter) : painter_(painter) {}

    void fillRect(const Rect& rect, const Color& color) override;
    void strokeRect(const Rect& rect, const Color& color, double lineWidth) override;
    void drawText(const std::string& text, const Point& topLeft, const TextFont& font, const Color& color) override;
    void drawImage(const RichImage& image, const Rect& rect) override;
    void beginPage(const Size&) override {}

protected:
    QPainter* painter_;

private:
    std::map<std::string, QImage> images_; // decoded once per drawing
};

// A PDF file whose pages take the size each page asks for.
class QtPdfCanvas : public QtCanvas {
public:
    explicit QtPdfCanvas(std::unique_ptr<QFile> file);
    ~QtPdfCanvas() override;
    void beginPage(const Size& size) override;

private:
    std::unique_ptr<QFile> file_;
    std::unique_ptr<QPdfWriter> writer_;
    QPainter pdfPainter_;
    bool started_ = false;
};

class QtPdfWriterFactory : public PdfWriterFactory {
public:
    std::unique_ptr<Canvas> openPdf(const std::string& path) const override;
};

class RichTextPreview;

// A picture of the view's layout on a white ground, one pixel a point.
QImage renderToImage(RichTextPreview& view, const Size& size);

} // namespace fb
