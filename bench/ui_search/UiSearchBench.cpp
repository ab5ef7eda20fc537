// A keystroke in the header's search field on a library of 10,000 topics,
// from the key press to the header painted with its completion panel,
// beside its floor: the bare full-text query for the same term. The
// keystroke is measured twice, with the state file written behind the typing
// (as the header does) and written at once on every keystroke, so the run
// shows what the write costs. Each reports its time as a ratio of the floor's.
#include "bench/search/SearchBenchLibrary.h"
#include "bench/support/NoFlow.h"
#include "ui/base/ScreenServices.h"
#include "ui/shell/CalcHeaderController.h"
#include "ui/shell/SearchField.h"
#include "ui/topic/CalcController.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QTest>

#include <chrono>
#include <string>
#include <vector>

namespace {

using namespace fb;
using namespace fb::bench;

// A phone-sized topic screen with the real header, its field in use.
struct SearchScreen {
    ScreenServices services;
    NoFlow flow;
    // Set by the screen's header factory, so declared before the screen.
    CalcHeaderController* header = nullptr;
    CalcController screen;
    QImage canvas{375, 667, QImage::Format_ARGB32_Premultiplied};

    explicit SearchScreen(Library* library)
        : services(library)
        , screen(&services, &flow, [this](CalcController* calcController) {
            auto made = std::make_unique<CalcHeaderController>(calcController);
            header = made.get();
            return std::unique_ptr<HeaderBar>(std::move(made));
        })
    {
        screen.resize(375, 667);
        screen.show();
        screen.showTopicId("1");
        header->searchBar()->setFocus(Qt::MouseFocusReason);
        QApplication::processEvents();
    }

    // The text but its last letter is in the field; the letter is typed and
    // the header painted with the completion list it shows while typing.
    void keystroke(const std::string& text)
    {
        SearchField* field = header->searchBar();
        field->setText(QString::fromStdString(text.substr(0, text.size() - 1)));
        QTest::keyClick(field, text.back());
        QApplication::processEvents();
        header->render(&canvas);
    }
};

double floorSecondsPerIteration = 0;

void BM_FullTextQuery(benchmark::State& state)
{
    FullTextQuery query(benchLibrary());
    std::size_t rows = 0;
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        const std::vector<std::string> ids = query.next();
        rows += ids.size();
        benchmark::DoNotOptimize(ids.data());
    }
    floorSecondsPerIteration = secondsSince(start) / double(state.iterations());
    state.counters["results"] = double(rows) / double(state.iterations());
}

void measureKeystrokes(benchmark::State& state, bool writeAtOnce)
{
    BenchLibrary& bench = benchLibrary();
    SearchScreen screen(bench.library.get());
    if (writeAtOnce) {
        Library* library = bench.library.get();
        screen.header->search().saveState = [library] { library->saveStates(); };
    }
    const std::vector<std::string> texts = bench.typedTexts();

    std::size_t next = 0;
    std::size_t rows = 0;
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        screen.keystroke(texts[next++ % texts.size()]);
        rows += screen.header->search().topicIds.size();
    }
    const double perIteration = secondsSince(start) / double(state.iterations());
    state.counters["results"] = double(rows) / double(state.iterations());
    if (floorSecondsPerIteration > 0)
        state.counters["ratio_to_floor"] = perIteration / floorSecondsPerIteration;
}

void BM_KeystrokeToPaintedLists(benchmark::State& state)
{
    measureKeystrokes(state, false);
}

void BM_KeystrokeWritingStateAtOnce(benchmark::State& state)
{
    measureKeystrokes(state, true);
}

// The floor first: the keystrokes' ratios are taken against it.
BENCHMARK(BM_FullTextQuery)->UseRealTime()->Unit(benchmark::kMillisecond)->MinTime(3);
BENCHMARK(BM_KeystrokeToPaintedLists)->UseRealTime()->Unit(benchmark::kMillisecond)->MinTime(3);
BENCHMARK(BM_KeystrokeWritingStateAtOnce)->UseRealTime()->Unit(benchmark::kMillisecond)->MinTime(3);

} // namespace
