// Layout speed of the markup compiler with real fonts, beside Qt's
// QTextDocument laying out the same document written as HTML at the same
// width and font, and PDF pages written per second.
//
// LayoutSpeedRatio runs both layouts alternately in one loop and reports
// words per second for each and their ratio (ours / QTextDocument).
#include "core/richtext/FixedMetrics.h"
#include "core/richtext/RichTextPreview.h"
#include "platform/qt/QtCanvas.h"
#include "platform/qt/QtFonts.h"
#include "platform/qt/QtImageLoader.h"
#include "platform/qt/QtTextMeasurer.h"

#include <benchmark/benchmark.h>

#include <QAbstractTextDocumentLayout>
#include <QGuiApplication>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextDocument>

#include <chrono>
#include <memory>

namespace fb {
namespace {

// Column width given to both layouts, so the markup view and QTextDocument wrap the same words at
// the same width.
constexpr double kWidth = 320;
// Base font size for both sides: the markup view gets it through displayText, and the HTML side
// gets it as the default font built by TextFont::system.
constexpr double kBaseSize = 15;

// Creates one QGuiApplication on the first call and keeps it until the process exits. Later calls
// do nothing, so each benchmark can call this first in any order.
void ensureApplication()
{
    // QGuiApplication keeps references to argc and argv, so both must outlive it; static storage
    // gives them that lifetime.
    static int argc = 1;
    static char name[] = "richtext_bench";
    static char* argv[] = {name, nullptr};
    // A static initialised by a lambda runs the lambda once, on the first call only.
    static const auto app = [] {
        // No display is needed: fonts, pictures and PDF files work off screen.
        if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        auto a = std::make_unique<QGuiApplication>(argc, argv);
        QGuiApplication::setFont(QFont("DejaVu Sans"));
        return a;
    }();
}

// The document in the markup, with the number of words it holds.
struct Document {
    std::string markup;
    // Summed by words() as the markup is built, and read by every words_per_s counter.
    int words = 0;
};

// Built once and shared by every benchmark, so each run lays out exactly the same text.
const Document& mixedDocument()
{
    static const Document doc = [] {
        Document d;
        const char* vocabulary[] = {"measure", "the", "length", "of", "each", "rafter", "before", "cutting", "and",
                                    "allow", "for", "overhang", "at", "eaves", "where", "boards", "meet"};
        // Shared by every words() call, so the vocabulary cycles through the whole document
        // instead of restarting each time. With 17 words, after words(3) the next call starts at
        // "of".
        int next = 0;
        auto words = [&](int n) {
            std::string out;
            for (int i = 0; i < n; ++i, ++next)
                out += std::string(i ? " " : "") + vocabulary[next % std::size(vocabulary)];
            d.words += n;
            return out;
        };
        // Each section holds 3 + 3×80 + 4×12 + 3×10 + 25 = 346 words, so the 20 sections hold
        // 6,920 words.
        for (int section = 1; section <= 20; ++section) {
            d.markup += "<fs20><b>" + words(3) + "</b></fs><p>";
            for (int para = 0; para < 3; ++para)
                d.markup += words(30) + " <b>" + words(2) + "</b> " + words(25) + " <fs18>" + words(3) + "</fs> " +
                            words(20) + "<p>";
            for (int item = 0; item < 4; ++item)
                d.markup += "<li>" + words(12);
            for (int item = 0; item < 3; ++item)
                d.markup += "<ol1@dn>" + words(10);
            d.markup += "<p><table><tr><td@100>" + words(4) + "</td><td@200>" + words(10) + "</td></tr><tr><td>" +
                        words(3) + "</td><td>" + words(8) + "</td></tr></table><p>";
        }
        return d;
    }();
    return doc;
}

// The same document as HTML: each construct of the markup becomes its HTML twin.
const QString& mixedHtml()
{
    static const QString html = [] {
        QString text = QString::fromStdString(mixedDocument().markup);
        text.replace("<fs20><b>", "<p style=\"font-size:20pt\"><b>").replace("</b></fs><p>", "</b></p><p>");
        text.replace("<fs18>", "<span style=\"font-size:18pt\">").replace("</fs>", "</span>");
        text.replace("<table>", "<table border=\"1\" cellpadding=\"5\" cellspacing=\"0\" width=\"100%\">");
        text.replace("<td@100>", "<td width=\"33%\">").replace("<td@200>", "<td width=\"67%\">");
        // The capture stops at the next '<', and the generated words never contain one. Each item
        // therefore becomes a one-item list of its own.
        text.replace(QRegularExpression("<li>([^<]*)"), "<ul><li>\\1</li></ul>");
        text.replace(QRegularExpression("<ol1@dn>([^<]*)"), "<ol><li>\\1</li></ol>");
        return text;
    }();
    return html;
}

// The pointers in services refer to members of this same object, so a copy would still point into
// the original.
struct Services {
    QtTextMeasurer measurer;
    QtImageLoader images;
    QtPdfWriterFactory pdf;
    RichTextServices services;
    Services()
    {
        services.measurer = &measurer;
        services.images = &images;
        services.pdfWriter = &pdf;
    }
};

// A new view on each call, so no layout is left over from the previous iteration.
void layOutMarkup(Services& s)
{
    RichTextPreview view(s.services, {{0, 0}, {kWidth, 692}});
    benchmark::DoNotOptimize(view.displayText(mixedDocument().markup, kBaseSize, StaticMode));
}

// A new QTextDocument on each call, for the same reason as layOutMarkup. The width is set before
// the HTML, and asking for the size makes the layout run.
void layOutHtml()
{
    QTextDocument document;
    QFont font = toQFont(TextFont::system(kBaseSize));
    document.setDefaultFont(font);
    document.setTextWidth(kWidth);
    document.setHtml(mixedHtml());
    benchmark::DoNotOptimize(document.documentLayout()->documentSize());
}

void RichTextLayout(benchmark::State& state)
{
    ensureApplication();
    Services s;
    for (auto _ : state)
        layOutMarkup(s);
    // kIsIterationInvariantRate multiplies by the iteration count and divides by the time. For
    // example, 6,920 words at 5 ms per iteration give about 1.38 million words per second.
    state.counters["words_per_s"] = benchmark::Counter(mixedDocument().words, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(RichTextLayout)->Unit(benchmark::kMillisecond);

// The compiler alone, measuring with fixed proportions instead of fonts.
void RichTextLayoutFixedMetrics(benchmark::State& state)
{
    // Only a measurer is set. The view here gets no image loader or PDF writer.
    FixedMetrics metrics;
    RichTextServices services;
    services.measurer = &metrics;
    for (auto _ : state) {
        RichTextPreview view(services, {{0, 0}, {kWidth, 692}});
        benchmark::DoNotOptimize(view.displayText(mixedDocument().markup, kBaseSize, StaticMode));
    }
    state.counters["words_per_s"] = benchmark::Counter(mixedDocument().words, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(RichTextLayoutFixedMetrics)->Unit(benchmark::kMillisecond);

void QTextDocumentLayout(benchmark::State& state)
{
    ensureApplication();
    for (auto _ : state)
        layOutHtml();
    state.counters["words_per_s"] = benchmark::Counter(mixedDocument().words, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(QTextDocumentLayout)->Unit(benchmark::kMillisecond);

// Both layouts run in the same iteration, so a slow spell of the machine affects both alike.
void LayoutSpeedRatio(benchmark::State& state)
{
    ensureApplication();
    Services s;
    using Clock = std::chrono::steady_clock;
    Clock::duration ours{}, theirs{};
    for (auto _ : state) {
        const auto a = Clock::now();
        layOutMarkup(s);
        const auto b = Clock::now();
        layOutHtml();
        const auto c = Clock::now();
        ours += b - a;
        theirs += c - b;
    }
    // Both sides laid out the same number of words, so one total serves both rates.
    const double words = double(mixedDocument().words) * double(state.iterations());
    const double oursSeconds = std::chrono::duration<double>(ours).count();
    const double theirsSeconds = std::chrono::duration<double>(theirs).count();
    state.counters["richtext_words_per_s"] = words / oursSeconds;
    state.counters["qtextdocument_words_per_s"] = words / theirsSeconds;
    // theirs/ours in seconds equals our rate divided by theirs. For example, 10 ms ours and 30 ms
    // theirs give 3.0.
    state.counters["ratio"] = theirsSeconds / oursSeconds;
}
BENCHMARK(LayoutSpeedRatio)->Unit(benchmark::kMillisecond);

void PdfPages(benchmark::State& state)
{
    ensureApplication();
    Services s;
    // The folder and the PDF inside it are removed when dir goes out of scope.
    QTemporaryDir dir;
    const std::string path = (dir.path() + "/bench.pdf").toStdString();
    int pages = 0;
    for (auto _ : state) {
        // The layout is left out of the timing, so only drawPDF is counted. The view is 512 wide
        // here, not kWidth.
        state.PauseTiming();
        RichTextPreview view(s.services, {{0, 0}, {512, 692}});
        view.displayText(mixedDocument().markup, kBaseSize, StaticMode);
        state.ResumeTiming();
        view.drawPDF(path, {50, 50});
        // Pages add up over all iterations; kIsRate then divides them by the timed seconds.
        pages += view.pageNumber();
    }
    state.counters["pages_per_s"] = benchmark::Counter(pages, benchmark::Counter::kIsRate);
}
BENCHMARK(PdfPages)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace fb
