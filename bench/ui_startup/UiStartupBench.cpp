// Two costs a reader feels before anything else:
//
// - start-up on a library of 10,000 topics, from nothing to the first frame
//   of the window painted, beside its floor, the bare libplist parse of the
//   library's library.plist (reported as a ratio of it), at a first start
//   and for a user with some months of state;
// - a page turn between two long topics of the sample library: the time in
//   our code from the turn to its first frame, and the CPU time of the whole
//   slide, each also given in 60 Hz frames, against the slide's length.
//
// Start-up reads the content and the state file on threads of their own,
// so its time is wall time, as the user waits it; the process's CPU time
// (all the work done, whatever ran side by side) is given beside it as a
// second ratio. Each start-up iteration parses the floor first, so that
// both meet the machine in the same moments. The page turn runs on one
// thread and is measured in CPU time, which a machine busy with other work
// blurs less.
#include "bench/search/SearchBenchLibrary.h"
#include "bench/support/CpuTime.h"
#include "bench/support/PaintCounter.h"
#include "bench/support/SampleScreen.h"
#include "bench/support/WallTime.h"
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

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <malloc.h>
#include <iterator>
#include <string>
#include <vector>

namespace {

using namespace fb;
using namespace fb::bench;

constexpr double kFrameSeconds = 1.0 / 60;

// Every start-up and every parse of the floor begins on a heap as a new
// process has it: what the previous iteration freed is handed back first,
// rather than swept up on the next one's first large allocation (by then
// in another thread's arena), and the pages used are faulted in afresh.
void settleHeap()
{
    malloc_trim(0);
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n == 0 ? 0 : n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// The wall and CPU times of each run of a step, and their medians: on a
// shared machine a few runs meet another program's work, and a mean would
// follow them.
class StepTimes {
public:
    void start()
    {
        wall_ = wallSeconds();
        cpu_ = cpuSeconds();
    }
    // The run's wall time.
    double stop()
    {
        walls_.push_back(wallSeconds() - wall_);
        cpus_.push_back(cpuSeconds() - cpu_);
        return walls_.back();
    }
    double medianWall() const { return median(walls_); }
    double medianCpu() const { return median(cpus_); }

private:
    double wall_ = 0, cpu_ = 0;
    std::vector<double> walls_, cpus_;
};

// The floor: the bare libplist parse of the library's library.plist. Gives
// the parse's wall time.
double parseLibraryPlist(StepTimes& times)
{
    const std::string path = (benchLibrary().folder / "library.plist").string();
    settleHeap();
    times.start();
    std::ifstream file(path, std::ios::binary);
    const std::string xml{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    plist_t root = nullptr;
    plist_from_xml(xml.data(), uint32_t(xml.size()), &root);
    benchmark::DoNotOptimize(root);
    const double wall = times.stop();
    plist_free(root);
    return wall;
}

// A step of start-up timed beside its floor: each iteration parses the
// floor, then runs the step, so that both meet the machine in the same
// moments, and the ratios are of their medians.
class BesideTheFloor {
public:
    explicit BesideTheFloor(benchmark::State& state) : state_(state) {}
    void start()
    {
        parseLibraryPlist(floor_);
        settleHeap();
        step_.start();
    }
    void stop() { state_.SetIterationTime(step_.stop()); }
    ~BesideTheFloor()
    {
        state_.counters["median_ms"] = step_.medianWall() * 1e3;
        state_.counters["median_cpu_ms"] = step_.medianCpu() * 1e3;
        state_.counters["floor_median_ms"] = floor_.medianWall() * 1e3;
        state_.counters["ratio_to_floor"] = step_.medianWall() / floor_.medianWall();
        state_.counters["cpu_ratio_to_floor"] = step_.medianCpu() / floor_.medianCpu();
    }

private:
    benchmark::State& state_;
    StepTimes step_, floor_;
};

void BM_ParseLibraryPlist(benchmark::State& state)
{
    StepTimes floor;
    for (auto _ : state)
        state.SetIterationTime(parseLibraryPlist(floor));
    state.counters["median_ms"] = floor.medianWall() * 1e3;
}

// The engine's share of start-up: the library and the user's state read,
// without a window.
void BM_ReadLibrary(benchmark::State& state)
{
    const Environment& env = benchLibrary().env;
    BesideTheFloor timer(state);
    for (auto _ : state) {
        timer.start();
        auto library = std::make_unique<Library>(env);
        timer.stop();
        benchmark::DoNotOptimize(library.get());
        library.reset();
    }
}

// A first start has no state file; a returning user's holds some months
// of use (tapes, topic states, history, hits).
enum class Start { First, Returning };

// The library is read, the window built and shown, and the event loop run
// until the window has painted its first frame; tearing it down (which
// writes the state file) is not part of start-up.
void BM_StartupToFirstFrame(benchmark::State& state, Start start)
{
    Environment env = benchLibrary().env;
    std::filesystem::path firstStartFolder;
    if (start == Start::First) {
        firstStartFolder = benchLibrary().folder / "first-start";
        std::filesystem::create_directory(firstStartFolder);
        env.documentsDir = firstStartFolder.string();
    }
    PaintCounter paints;
    qApp->installEventFilter(&paints);
    int unpainted = 0;
    {
        BesideTheFloor timer(state);
        for (auto _ : state) {
            paints.paints = 0;
            timer.start();
            auto window = std::make_unique<CalcLibraryController>(env);
            window->resize(kPhoneWidth, kPhoneHeight);
            window->show();
            // A frame is painted whole in one pass of the loop.
            for (int pass = 0; pass < 100 && paints.paints == 0; ++pass)
                QApplication::processEvents();
            timer.stop();
            unpainted += paints.paints == 0;
            window.reset();
            if (start == Start::First)
                std::filesystem::remove(firstStartFolder / "librarystate.plist");
        }
    }
    qApp->removeEventFilter(&paints);
    state.counters["unpainted_starts"] = unpainted;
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

BENCHMARK(BM_ParseLibraryPlist)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_ReadLibrary)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK_CAPTURE(BM_StartupToFirstFrame, first_start, Start::First)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20);
BENCHMARK_CAPTURE(BM_StartupToFirstFrame, returning_user, Start::Returning)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20);
BENCHMARK(BM_PageTurnBetweenLongTopics)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

} // namespace
