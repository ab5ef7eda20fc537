// A tape of 100 saved results written as a PDF file, as the tape list's
// share action does: the report markup, its layout at base size 12 in the
// 512-point export view, and the numbered Letter pages. Beside it, Qt's
// own rich text document printed to a PDF writer with the same words, the
// peer a Qt program would use. Counters: pages and records per second.
#include "core/base/Clock.h"
#include "core/library/Library.h"
#include "core/tape/TapeExport.h"
#include "core/tape/TapeReport.h"
#include "platform/icu/IcuDateFormatter.h"
#include "platform/plist/LibplistIO.h"
#include "platform/qt/QtCanvas.h"
#include "platform/qt/QtImageLoader.h"
#include "platform/qt/QtTextMeasurer.h"

#include <QGuiApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QTextDocument>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

namespace {

using namespace fb;

// The record count also scales the records/s counters.
constexpr int kRecords = 100;

// Fonts and PDF writers need a GUI application, never a display.
void ensureApplication()
{
    // QGuiApplication keeps references to argc and argv, so both must outlive it.
    static int argc = 1;
    static char name[] = "tape_bench";
    static char* argv[] = {name, nullptr};
    // An application that already exists is reused; otherwise one is created once and lives until
    // exit.
    if (!QGuiApplication::instance()) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        static QGuiApplication app(argc, argv);
    }
}

DictRef dict(std::initializer_list<std::pair<const char*, PlistValue>> items)
{
    auto d = PlistDict::make();
    for (const auto& [key, value] : items)
        d->set(key, value);
    return d;
}

// A unit family with a single unit under id "1", which is also its default unit.
DictRef unitFamily(const char* id, DictRef unit)
{
    return dict({{"unitTypeId", id}, {"title", id}, {"defaultUnitsId", "1"}, {"units", dict({{"1", unit}})}});
}

// The tape record of a typical calculator: money, lengths, a date, a
// result, a heading and a passage.
DictRef tapeRecord(int n)
{
    // Price and total share this amount; n=2 gives "1074.5".
    const std::string amount = std::to_string(1000 + n * 37) + ".5";
    auto fields = dict({
        {"price", dict({{"fieldType", "entry"}, {"dataType", "money"}, {"value", amount}, {"shortLabel", "Price"},
                        {"unitTypeId", "5"}, {"unitsId", "1"}})},
        {"length", dict({{"fieldType", "entry"}, {"dataType", "feet"}, {"value", std::to_string(8 + n % 9) + ".3125"},
                         {"shortLabel", "Length"}})},
        {"count", dict({{"fieldType", "entry"}, {"dataType", "numeric"}, {"value", std::to_string(n + 1)},
                        {"shortLabel", "Pieces"}, {"unitTypeId", "2"}, {"unitsId", "1"}})},
        {"day", dict({{"fieldType", "entry"}, {"dataType", "date"}, {"value", std::to_string(600000000 + n * 86400)},
                      {"shortLabel", "Delivery"}, {"unitTypeId", "6"}, {"unitsId", "1"}})},
        {"heading", dict({{"fieldType", "spacer"}, {"label", "Totals"}})},
        {"total", dict({{"fieldType", "calc"}, {"dataType", "money"}, {"value", amount}, {"shortLabel", "Total"},
                        {"unitTypeId", "5"}, {"unitsId", "1"}})},
        {"note", dict({{"fieldType", "text"},
                       {"text", "Order ten percent more than the cut list needs, to allow for <b>defects</b>."}})},
    });
    auto list = PlistArray::make();
    for (const char* id : {"price", "length", "count", "day", "heading", "total", "note"})
        list->append(id);
    // Every record names topic "10"; only the title number differs.
    return dict({{"topicId", "10"}, {"title", "Board Feet " + std::to_string(n)}, {"fields", fields},
                 {"fieldList", list}});
}

// A library with the unit families the records name and a tape of 100
// records, in a folder of its own.
struct TapeLibrary {
    std::filesystem::path folder;
    LibplistIO io;
    SystemClock clock;
    IcuDateFormatter dates;
    Environment env;
    std::unique_ptr<Library> library;

    TapeLibrary()
    {
        // The folder is named with the process id, so two runs at the same time do not share
        // files.
        folder = std::filesystem::temp_directory_path() / ("tape_bench_" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
        // Families "2", "5" and "6" are the unitTypeId values that the records name, for pieces,
        // money and the date. The date family's symbol holds the same pattern that peerHtml passes
        // to formatDate.
        auto root = dict({
            {"library", dict({{"title", "Builder's Handbook"}, {"books", PlistArray::make()}})},
            {"unitTypes", dict({{"2", unitFamily("2", dict({{"unitsId", "1"}, {"label", "pcs"}}))},
                                {"5", unitFamily("5", dict({{"unitsId", "1"}, {"label", "USD"}, {"symbol", "$"}}))},
                                {"6", unitFamily("6", dict({{"unitsId", "1"}, {"symbol", "EEE MMM d, yyyy"}}))}})},
        });
        io.write((folder / "library.plist").string(), root);
        env.resourceDir = env.documentsDir = env.temporaryDir = folder.string();
        env.plist = &io;
        env.clock = &clock;
        env.dateFormatter = &dates;
        library = std::make_unique<Library>(env);
        // The current tape comes from the Library, so records can be added only after it is built.
        Tape& tape = *library->currentTape();
        for (int n = 0; n < kRecords; ++n)
            tape.savedTopics->append(tapeRecord(n));
    }
    ~TapeLibrary()
    {
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }
};

// One library shared by all three benchmarks, built on first use.
TapeLibrary& tapeLibrary()
{
    static TapeLibrary shared;
    return shared;
}

// pages is the count of one iteration, scaled by the iteration count and divided by the elapsed
// time. For example, 20 pages in each of 50 iterations over 2 s give 500 pages/s and 2,500
// records/s.
void setRates(benchmark::State& state, int pages)
{
    state.counters["pages/s"] = benchmark::Counter(double(pages) * state.iterations(), benchmark::Counter::kIsRate);
    state.counters["records/s"] =
        benchmark::Counter(double(kRecords) * state.iterations(), benchmark::Counter::kIsRate);
    state.counters["pages"] = pages;
}

void BM_TapePdf(benchmark::State& state)
{
    ensureApplication();
    TapeLibrary& t = tapeLibrary();
    QtTextMeasurer measurer;
    QtImageLoader images;
    QtPdfWriterFactory pdfWriter;
    RichTextServices services;
    services.measurer = &measurer;
    services.images = &images;
    services.pdfWriter = &pdfWriter;
    services.resourceDir = t.env.resourceDir;
    const TapeExport product(t.library.get(), t.library->currentTape(), services);
    const std::string path = (t.folder / "tape.pdf").string();
    int pages = 0;
    for (auto _ : state)
        pages = product.generatePDF(path);
    // A count of zero after the loop marks the run as failed.
    if (pages == 0)
        state.SkipWithError("no PDF written");
    setRates(state, pages);
}
BENCHMARK(BM_TapePdf)->Unit(benchmark::kMillisecond)->UseRealTime();

// The markup alone, to tell the report's share of the time from the layout's.
void BM_TapeMarkup(benchmark::State& state)
{
    TapeLibrary& t = tapeLibrary();
    // Empty services, since only the markup is built, with no layout or PDF.
    const TapeExport product(t.library.get(), t.library->currentTape(), {});
    for (auto _ : state)
        benchmark::DoNotOptimize(product.pdfMarkup());
    state.counters["records/s"] =
        benchmark::Counter(double(kRecords) * state.iterations(), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_TapeMarkup)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same words as HTML: a coloured title bar and one line per field.
QString peerHtml(TapeLibrary& t)
{
    QString html = "<p><small>Generated by</small><br><big>Builder's Handbook</big></p>";
    const TapeReport report(t.library.get());
    for (int n = 0; n < kRecords; ++n) {
        const DictRef record = t.library->currentTape()->savedTopics->dictAt(std::size_t(n));
        const DictRef fields = record->getDict("fields");
        // Reads the "value" string of the named field in this record.
        const auto value = [&](const char* id) { return fields->getDict(id)->getString("value"); };
        html += QString("<table width=\"100%\" bgcolor=\"#336600\"><tr><td><b><font color=\"#ffffff\">%1</font>"
                        "</b></td></tr></table>")
                    .arg(QString::fromStdString(record->stringOr("title", "")));
        // The same TapeReport formatters as the report, so both PDFs carry the same words.
        html += QString("Price: %1 USD<br>Length: %2<br>Pieces: %3 pcs<br>Delivery: %4<br><b>Totals</b><br>"
                        "Total: %5 USD<br>%6<p></p>")
                    .arg(QString::fromStdString(TapeReport::formatMoney(value("price"), "$")),
                         QString::fromStdString(TapeReport::formatFeetInch(value("length"))),
                         QString::fromStdString(TapeReport::formatValue(value("count"))),
                         QString::fromStdString(report.formatDate(value("day"), "EEE MMM d, yyyy")),
                         QString::fromStdString(TapeReport::formatMoney(value("total"), "$")),
                         QString::fromStdString(fields->getDict("note")->stringOr("text", "")));
    }
    return html;
}

void BM_QtTextDocumentPdf(benchmark::State& state)
{
    ensureApplication();
    TapeLibrary& t = tapeLibrary();
    const QString html = peerHtml(t);
    const QString path = QString::fromStdString((t.folder / "peer.pdf").string());
    int pages = 0;
    for (auto _ : state) {
        // A new writer on each iteration, so every iteration writes a complete file.
        QPdfWriter writer(path);
        // At 72 dots per inch one device unit is one point, matching the point margins and the
        // point page size below.
        writer.setResolution(72);
        writer.setPageSize(QPageSize(QPageSize::Letter));
        writer.setPageMargins(QMarginsF(50, 50, 50, 50), QPageLayout::Point);
        QTextDocument document;
        QFont font = document.defaultFont();
        font.setPointSizeF(12);
        document.setDefaultFont(font);
        document.setHtml(html);
        // The export view's size, so that the count is of the pages printed.
        document.setPageSize(QSizeF(512, 692));
        document.print(&writer);
        // Read after print, with the page size set to the export view's.
        pages = document.pageCount();
    }
    setRates(state, pages);
}
BENCHMARK(BM_QtTextDocumentPdf)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
