// A canvas that writes down what is drawn on it, one entry per call, and a
// PDF writer that hands out such canvases.
#pragma once

#include "core/richtext/Canvas.h"

#include <memory>
#include <string>
#include <vector>

namespace fb::test {

struct DrawCall {
    std::string op; // "fill", "stroke", "text", "image", "page"
    Rect rect;      // the rectangle, the text's origin with the font's size, or the page size
    std::string text;
    std::optional<Color> color;
    double lineWidth = 0;
};

class RecordingCanvas : public Canvas {
public:
    explicit RecordingCanvas(std::vector<DrawCall>& calls) : calls_(calls) {}
    void fillRect(const Rect& rect, const Color& color) override { calls_.push_back({"fill", rect, "", color, 0}); }
    void strokeRect(const Rect& rect, const Color& color, double width) override
    {
        calls_.push_back({"stroke", rect, "", color, width});
    }
    void drawText(const std::string& text, const Point& at, const TextFont& font, const Color& color) override
    {
        calls_.push_back({"text", {at, {font.pointSize, 0}}, text, color, 0});
    }
    void drawImage(const RichImage& image, const Rect& rect) override { calls_.push_back({"image", rect, image.path, std::nullopt, 0}); }
    void beginPage(const Size& size) override { calls_.push_back({"page", {{0, 0}, size}, "", std::nullopt, 0}); }

private:
    std::vector<DrawCall>& calls_;
};

class RecordingPdfWriter : public PdfWriterFactory {
public:
    std::unique_ptr<Canvas> openPdf(const std::string& path) const override
    {
        paths.push_back(path);
        return std::make_unique<RecordingCanvas>(calls);
    }
    mutable std::vector<std::string> paths;
    mutable std::vector<DrawCall> calls;
};

} // namespace fb::test
