// Two costs a reader feels before anything else:
//
// - start-up on a library of 10,000 topics, from nothing to the first frame
//   of the window painted, beside its floor, the bare libplist parse of the
//   library's library.plist (reported as a ratio of it);
// - a page turn between two long topics of the sample library: the time in
//   our code from the turn to its first frame, and the CPU time of the whole
//   slide, each also given in 60 Hz frames, against the slide's length.
//
// Times are the process's CPU time, so that a machine busy with other work
// does not blur the ratios.
#include "bench/search/SearchBenchLibrary.h"
#include "bench/support/CpuTime.h"
#include "bench/support/SampleScreen.h"
#include "ui/shell/CalcLibraryController.h"
#include "ui/topic/CalcController.h"

#include <benchmark/benchmark.h>
#include <plist/plist.h>

#include <QAbstractAnimation>
#include <QApplication>
#include <QEventLoop>
#include <QTimer>
#include <QImage>
#include <QTest>

#include <fstream>
#include <iterator>
#include <string>

namespace {

using namespace fb;
using namespace fb::bench;

constexpr double kFrameSeconds = 1.0 / 60;

double floorSecondsPerIteration = 0;

void BM_ParseLibraryPlist(benchmark::State& state)
{
    const std::string path = (benchLibrary().folder / "library.plist").string();
    double total = 0;
    for (auto _ : state) {
        const double parseStart = cpuSeconds();
        std::ifstream file(path, std::ios::binary);
        const std::string xml{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
        plist_t root = nullptr;
        plist_from_xml(xml.data(), uint32_t(xml.size()), &root);
        benchmark::DoNotOptimize(root);
        const double seconds = cpuSeconds() - parseStart;
        total += seconds;
        state.SetIterationTime(seconds);
        plist_free(root);
    }
    floorSecondsPerIteration = total / double(state.iterations());
}

// The engine's share of start-up: the library and the user's state read,
// without a window.
void BM_ReadLibrary(benchmark::State& state)
{
    const Environment& env = benchLibrary().env;
    double total = 0;
    for (auto _ : state) {
        const double start = cpuSeconds();
        auto library = std::make_unique<Library>(env);
        const double seconds = cpuSeconds() - start;
        total += seconds;
        state.SetIterationTime(seconds);
        benchmark::DoNotOptimize(library.get());
    }
    if (floorSecondsPerIteration > 0)
        state.counters["ratio_to_floor"] = total / double(state.iterations()) / floorSecondsPerIteration;
}

// The library is read, the window built, shown and painted once; tearing
// it down (which writes the state file) is not part of start-up.
void BM_StartupToFirstFrame(benchmark::State& state)
{
    const Environment& env = benchLibrary().env;
    QImage frame(kPhoneWidth, kPhoneHeight, QImage::Format_ARGB32_Premultiplied);
    double total = 0;
    for (auto _ : state) {
        const double start = cpuSeconds();
        auto window = std::make_unique<CalcLibraryController>(env);
        window->resize(kPhoneWidth, kPhoneHeight);
        window->show();
        QApplication::processEvents();
        window->render(&frame);
        const double seconds = cpuSeconds() - start;
        total += seconds;
        state.SetIterationTime(seconds);
        window.reset();
    }
    if (floorSecondsPerIteration > 0)
        state.counters["ratio_to_floor"] = total / double(state.iterations()) / floorSecondsPerIteration;
}

// Turns between the loan topic (a passage of 360 months) and the job
// estimate, one way and back.
void BM_PageTurnBetweenLongTopics(benchmark::State& state)
{
    SampleTopicScreen loan(FIELDBOOK_SAMPLE_DIR, "60");
    CalcController& screen = loan.screen;
    QApplication::processEvents();
    QImage frame(kPhoneWidth, kPhoneHeight, QImage::Format_ARGB32_Premultiplied);

    bool forward = true;
    double toFirstFrame = 0;
    double slideCpu = 0;
    for (auto _ : state) {
        const double start = cpuSeconds();
        if (forward)
            screen.pageRightToTopicId("61");
        else
            screen.pageLeftToTopicId("60");
        screen.render(&frame);
        const double seconds = cpuSeconds() - start;
        toFirstFrame += seconds;
        state.SetIterationTime(seconds);
        // The rest of the slide runs on the event loop's animation timer;
        // what it costs shows in the CPU time of the whole turn. The loop
        // sleeps between frames, so waiting adds nothing of its own.
        QEventLoop slide;
        QTimer::singleShot(CalcController::kPageTurn + 100, &slide, &QEventLoop::quit);
        slide.exec();
        slideCpu += cpuSeconds() - start;
        forward = !forward;
    }
    const double turns = double(state.iterations());
    state.counters["first_frame_in_frames"] = toFirstFrame / turns / kFrameSeconds;
    state.counters["slide_cpu_ms"] = slideCpu / turns * 1e3;
    state.counters["slide_cpu_in_frames"] = slideCpu / turns / kFrameSeconds;
}

// The floor first: start-up's ratios are taken against it.
BENCHMARK(BM_ParseLibraryPlist)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_ReadLibrary)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_StartupToFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_PageTurnBetweenLongTopics)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

} // namespace
