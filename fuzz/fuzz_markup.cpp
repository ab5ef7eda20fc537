// The markup compiler and layout: any text is compiled at a width, base size
// and mode taken from the input's first bytes, then drawn on a canvas,
// paginated into a PDF, highlighted for a search term and compiled again.
// Text is measured with the fixed metrics, so no fonts are involved.
#include "core/richtext/FixedMetrics.h"
#include "core/richtext/PorterStemmer.h"
#include "core/richtext/RichTextPreview.h"
#include "fuzz/FuzzSupport.h"
#include "tests/richtext/RecordingCanvas.h"

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <string>

namespace {

using namespace fb;

// Every file of the resource folder reads as a small picture.
class AnyImage : public ImageLoader {
public:
    std::optional<Size> naturalSize(const std::string&) const override { return Size{37, 23}; }
};

const std::string& resources()
{
    static const std::string folder = [] {
        const std::string path = fuzz::scratchFolder();
        for (const char* name : {"pic.png", "movie.png", "clip.mp4", "board-foot.png"})
            std::ofstream(path + "/" + name) << "x";
        return path;
    }();
    return folder;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // Two bytes of settings, then the markup.
    const std::uint8_t widthByte = size > 0 ? data[0] : 0;
    const std::uint8_t sizeByte = size > 1 ? data[1] : 0;
    const std::size_t skip = size < 2 ? size : 2;
    const std::string text(fuzz::asText(data + skip, size - skip));

    static AnyImage images;
    static test::RecordingPdfWriter pdf;
    static FixedMetrics metrics;
    RichTextServices services;
    services.measurer = &metrics;
    services.images = &images;
    services.pdfWriter = &pdf;
    services.resourceDir = resources();
    services.attribution = [](const std::string& file) -> std::optional<ImageAttribution> {
        if (file.size() % 2)
            return std::nullopt;
        return ImageAttribution{"someone", "http://example.com/" + file, file.size() % 4 == 0};
    };
    services.goToLink = [](const std::string&) {};

    const double width = 1 + widthByte * 4; // 1 to 1021 points
    RichTextPreview view(services, Rect{{0, 0}, {width, 692}});
    const float height = view.displayText(text, 1 + sizeByte % 40, sizeByte >= 128 ? StaticMode : InteractiveMode);
    if (!std::isfinite(height) || view.currentTable())
        std::abort();

    std::vector<test::DrawCall> calls;
    test::RecordingCanvas canvas(calls);
    view.processSearchTerm(text.substr(0, 24));
    view.drawRect(canvas, {{0, 0}, {width, double(height)}});
    for (LinkButton& button : view.linkButtons()) {
        view.buttonTouchDown(button);
        view.buttonTouchUp(button);
    }
    view.imageContainsPoint({width / 2, 10});
    view.movieContainsPoint({width / 2, 10});
    pdf.calls.clear();
    pdf.paths.clear();
    view.drawPDF("fuzz.pdf", {50, 50});
    view.recompile();

    const std::string words = text.substr(0, 400);
    for (const std::string_view word : fuzz::split(words, " "))
        stem(std::string(word));
    return 0;
}
