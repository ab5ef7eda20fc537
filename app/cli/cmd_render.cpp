// render: lays markup out in a view of a given width and writes the layout
// as JSON, a picture of the view and/or a PDF file of numbered pages. The
// layout reported (JSON, height) is measured with fixed proportions unless
// --metrics qt; the picture and the PDF file are always laid out with the Qt
// fonts they are drawn with.
#include "app/cli/Command.h"
#include "core/tape/ImageCredits.h"
#include "app/cli/Json.h"
#include "core/library/Library.h"
#include "core/richtext/FixedMetrics.h"
#include "core/richtext/RichTextPreview.h"
#include "platform/qt/QtCanvas.h"
#include "platform/qt/QtImageLoader.h"
#include "platform/qt/QtTextMeasurer.h"

#include <QImage>

#include <charconv>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

namespace fb::cli {
namespace {

// The exports' view is 692 points high, which makes Letter pages with margins of 50.
constexpr double kDefaultHeight = 692;

struct RenderOptions {
    std::string file;
    double width = 320, height = kDefaultHeight, baseSize = 15;
    int mode = InteractiveMode;
    bool qtMetrics = false;
    std::optional<std::string> search, pdf, png;
};

// Parses the whole text as a double and accepts it only if every character was consumed and the
// value lies in (0, 1e6]. For example, "320px" fails because parsing stops at 'p', "0" and "-5"
// fail the positivity test, and "nan" fails because !(value > 0) is true for NaN.
double numberOption(const std::string& name, const std::string& text)
{
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || !(value > 0) || value > 1e6)
        throw UsageError{name + " needs a positive number, not '" + text + "'"};
    return value;
}

// Options and the file name may come in any order, and a repeated option keeps its last value. A
// lone "-" is taken as the file name, meaning standard input, and a second non-option argument is
// an error.
RenderOptions parseOptions(const std::vector<std::string>& args)
{
    RenderOptions o;
    bool haveFile = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // The lambda captures i by reference, so consuming the value also makes the loop skip it.
        // For example, "--width 400" sets width and resumes after "400".
        const auto value = [&]() -> const std::string& {
            // An option given as the last argument has no value to take.
            if (i + 1 >= args.size())
                throw UsageError{a + " needs a value"};
            return args[++i];
        };
        if (a == "--width") o.width = numberOption(a, value());
        else if (a == "--height") o.height = numberOption(a, value());
        else if (a == "--base-size") o.baseSize = numberOption(a, value());
        else if (a == "--mode") {
            const std::string& m = value();
            if (m != "0" && m != "1")
                throw UsageError{"--mode is 0 (interactive) or 1 (static)"};
            o.mode = m == "1" ? StaticMode : InteractiveMode;
        } else if (a == "--metrics") {
            const std::string& m = value();
            if (m != "fixed" && m != "qt")
                throw UsageError{"--metrics is fixed or qt"};
            o.qtMetrics = m == "qt";
        } else if (a == "--search") o.search = value();
        else if (a == "--pdf") o.pdf = value();
        else if (a == "--png") o.png = value();
        else if (a.size() > 1 && a[0] == '-' && a != "-")
            throw UsageError{"unknown option " + a};
        else if (haveFile)
            throw UsageError{"only one markup file"};
        else {
            o.file = a;
            haveFile = true;
        }
    }
    // At least one non-option argument is required. "-" satisfies this.
    if (!haveFile)
        throw UsageError{"no markup file given (use - for standard input)"};
    return o;
}

// Returns the whole input as raw bytes, or nothing when the path is a directory, cannot be opened
// or fails while being read. An empty file yields an empty string, not nothing.
std::optional<std::string> readMarkup(const std::string& file)
{
    std::istream* in = &std::cin;
    // The file stream is declared outside the branch so it stays open while in points at it.
    std::ifstream stream;
    if (file != "-") {
        // A folder opens like a file but throws on the first read.
        std::error_code ec;
        if (std::filesystem::is_directory(file, ec))
            return std::nullopt;
        stream.open(file, std::ios::binary);
        if (!stream)
            return std::nullopt;
        in = &stream;
    }
    std::ostringstream text;
    // Streaming rdbuf copies every remaining byte into text in one step.
    text << in->rdbuf();
    if (in->bad())
        return std::nullopt;
    return text.str();
}

// point gives [x, y], size gives [width, height], and rect joins both into [x, y, width, height]
// for readers that want one array.
Json point(Point p) { return Json::array().push(p.x).push(p.y); }
Json size(Size s) { return Json::array().push(s.width).push(s.height); }
Json rect(Point p, Size s) { return Json::array().push(p.x).push(p.y).push(s.width).push(s.height); }

// An absent colour becomes JSON null; otherwise the colour is written as [red, green, blue,
// alpha].
Json color(const std::optional<Color>& c)
{
    if (!c)
        return Json();
    return Json::array().push(c->red).push(c->green).push(c->blue).push(c->alpha);
}

const char* kindName(TokenKind kind)
{
    switch (kind) {
    case TokenKind::Word: return "word";
    case TokenKind::Image: return "image";
    case TokenKind::Rectangle: return "rect";
    case TokenKind::Link: return "link";
    case TokenKind::Movie: return "movie";
    }
    // Reached only for a kind value outside the listed cases, which is then reported as an empty
    // string.
    return "";
}

// The "link" field is the token's own string for a Link token, the link target for a Word that has
// one, and null otherwise. Font size, bold and italic are filled only for words and are null for
// every other kind.
Json tokenJson(const TextToken& t, const std::string& resourceDir)
{
    const bool word = t.command == TokenKind::Word;
    Json link;
    if (t.command == TokenKind::Link)
        link = t.string;
    else if (word && !t.link.empty())
        link = t.link;
    Json j = Json::object()
                 .set("kind", kindName(t.command))
                 .set("text", t.string)
                 .set("origin", point(t.origin))
                 .set("size", size(t.size))
                 .set("rect", rect(t.origin, t.size))
                 .set("fontSize", word ? Json(t.font.pointSize) : Json())
                 .set("bold", word ? Json(t.font.bold) : Json())
                 .set("italic", word ? Json(t.font.italic) : Json())
                 .set("color", color(t.color))
                 .set("fillColor", color(t.fillColor))
                 .set("lineWidth", t.lineWidth)
                 .set("link", link);
    // The image path is made relative to the canonical resource directory. weakly_canonical
    // resolves "." and ".." and symbolic links so that an absolute image path inside that
    // directory shortens cleanly.
    if (t.image)
        j.set("file", std::filesystem::path(t.image->path).lexically_relative(
                          std::filesystem::weakly_canonical(resourceDir)).string());
    if (t.moviePlayer)
        j.set("file", t.moviePlayer->file);
    return j;
}

// Blocks nest through "children"; the lines of every block are listed in
// document order beside them.
Json blockJson(const TextBlock& block, Json& lines, const std::string& resourceDir)
{
    Json children = Json::array();
    for (const auto& child : block.blocks()) {
        // Each child is either a nested block or a line. Nested blocks recurse before later lines
        // are pushed, so the shared lines array ends up in depth-first document order.
        if (auto b = std::get_if<std::unique_ptr<TextBlock>>(&child)) {
            children.push(blockJson(**b, lines, resourceDir));
            continue;
        }
        // Lines are not put into children; they appear only in the flat lines array.
        const TextLine& line = *std::get<std::unique_ptr<TextLine>>(child);
        Json tokens = Json::array();
        for (const auto& token : line.tokens())
            tokens.push(tokenJson(token, resourceDir));
        lines.push(Json::object()
                       .set("origin", point(line.origin()))
                       .set("size", size(line.size()))
                       .set("rect", rect(line.origin(), line.size()))
                       .set("alignment", line.alignment())
                       .set("tokens", tokens));
    }
    return Json::object()
        .set("origin", point(block.origin()))
        .set("size", size(block.size()))
        .set("rect", rect(block.origin(), block.size()))
        .set("children", children);
}

// The steps run in order: parse, read the markup, set up services, lay out with the reported
// measurer, optionally lay out again with Qt fonts, then build the JSON, write the PNG, write the
// PDF and print. Each failure returns 1 before any report is printed.
int runRender(CliContext& ctx, const std::vector<std::string>& args)
{
    const RenderOptions o = parseOptions(args);
    const auto markup = readMarkup(o.file);
    if (!markup) {
        *ctx.err << "fieldbook-cli render: cannot read " << o.file << "\n";
        return 1;
    }

    // Both measurers and the loaders live for the whole function because the services and views
    // hold pointers to them.
    FixedMetrics fixedMetrics;
    QtTextMeasurer qtMetrics;
    QtImageLoader images;
    QtPdfWriterFactory pdfWriter;
    std::unique_ptr<Library> library;
    // The library, and with it image attribution, is used only when library.plist exists in the
    // resource directory.
    if (std::filesystem::exists(ctx.env.resourceDir + "/library.plist"))
        library = std::make_unique<Library>(ctx.env);

    RichTextServices services;
    services.images = &images;
    services.pdfWriter = &pdfWriter;
    services.resourceDir = ctx.env.resourceDir;
    if (library)
        services.attribution = imageCredits(library.get());

    // Each call copies the shared services with its own measurer and builds a fresh preview at
    // origin 0,0 with the chosen width and height. It then displays the markup and applies any
    // search term, so two layouts can exist side by side.
    const auto layOut = [&](const TextMeasurer& measurer) {
        RichTextServices measured = services;
        measured.measurer = &measurer;
        auto view = std::make_unique<RichTextPreview>(measured, Rect{{0, 0}, {o.width, o.height}});
        view->displayText(*markup, o.baseSize, o.mode);
        if (o.search)
            view->processSearchTerm(*o.search);
        return view;
    };

    // The layout reported (JSON, height) is measured as --metrics says.
    const TextMeasurer& reported = o.qtMetrics ? static_cast<const TextMeasurer&>(qtMetrics) : fixedMetrics;
    const auto view = layOut(reported);
    // The reported height comes from the layout that follows the --metrics choice.
    const double textHeight = view->textHeight();

    // A picture or PDF file is drawn with Qt's fonts, so it is laid out with
    // them too: words placed by other measurements would overlap or gape.
    std::unique_ptr<RichTextPreview> drawnLayout;
    // A second layout is made only when something is drawn and the reported layout used fixed
    // metrics. With --metrics qt, the reported view is itself the drawn one.
    if ((o.png || o.pdf) && &reported != &qtMetrics)
        drawnLayout = layOut(qtMetrics);
    RichTextPreview& drawn = drawnLayout ? *drawnLayout : *view;
    // This height can differ from textHeight when fixed metrics are reported. The picture uses it
    // so that all of the drawn text fits.
    const double drawnHeight = drawn.textHeight();

    // textHeight and lineHeight are always present, while blocks and lines are added only under
    // --json.
    Json layout = Json::object().set("textHeight", textHeight).set("lineHeight", view->lineHeight());
    if (ctx.json) {
        Json lines = Json::array();
        Json blocks = Json::array();
        // With no top block, "blocks" stays an empty array and "lines" stays empty.
        if (view->topBlock())
            blocks.push(blockJson(*view->topBlock(), lines, ctx.env.resourceDir));
        layout.set("blocks", blocks).set("lines", lines);
    }

    if (o.png) {
        // The picture is o.width wide and as tall as the whole drawn text, not as tall as the
        // view.
        const QImage picture = renderToImage(drawn, {o.width, drawnHeight});
        if (!picture.save(QString::fromStdString(*o.png), "PNG")) {
            *ctx.err << "fieldbook-cli render: cannot write " << *o.png << "\n";
            return 1;
        }
    }
    // PDF pagination moves the lines onto their pages, so it comes last.
    if (o.pdf) {
        // Pages get margins of 50 points on both axes.
        drawn.drawPDF(*o.pdf, {50, 50});
        // Zero pages counts as a failed write only when there was something to lay out. Without a
        // top block, zero pages is accepted.
        if (drawn.topBlock() && drawn.pageNumber() == 0) {
            *ctx.err << "fieldbook-cli render: cannot write " << *o.pdf << "\n";
            return 1;
        }
        layout.set("pages", drawn.pageNumber());
    }

    if (ctx.json)
        *ctx.out << layout << "\n";
    else {
        *ctx.out << "height " << textHeight << "\n";
        // The page count is printed only when a PDF was requested.
        if (o.pdf)
            *ctx.out << "pages " << drawn.pageNumber() << "\n";
    }
    return 0;
}

CommandRegistration render({"render",
                            "FILE [--width W] [--height H] [--base-size S] [--mode 0|1] [--metrics fixed|qt] "
                            "[--search TERM] [--pdf OUT] [--png OUT]",
                            "lay out markup (FILE or - for standard input) in a view W wide (320) and H high (692) "
                            "with base size S (15); --json dumps its blocks, lines and tokens, measured with fixed "
                            "proportions unless --metrics qt; --png and --pdf (numbered pages with margins of 50) "
                            "are laid out with the fonts they are drawn with",
                            runRender});

} // namespace
} // namespace fb::cli
