// A keystroke in the sample's loan topic over 30 years, whose passage lists
// 360 months: from the key press in the active "amount" field to the topic
// screen painted with every result and the table recalculated. Beside it,
// its floor: the engine's bare refresh of the same topic plus the layout of
// its passage at the same width, without widgets. The keystroke reports its
// time as a ratio of the floor's.
#include "bench/support/CpuTime.h"
#include "bench/support/PaintCounter.h"
#include "bench/support/SampleScreen.h"
#include "core/calc/EntryField.h"
#include "core/calc/TextField.h"
#include "core/calc/Topic.h"
#include "core/library/Library.h"
#include "ui/base/ScreenServices.h"
#include "ui/base/UiFonts.h"
#include "ui/topic/CalcController.h"
#include "ui/topic/CalcViewController.h"
#include "ui/topic/EntryFieldController.h"
#include "ui/topic/FieldFonts.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTest>

#include <memory>
#include <string>

namespace {

using namespace fb;
using namespace fb::bench;

// The floor: the loan topic refreshed after a change of amount, and its
// passage laid out, without widgets.
class RefreshAndLayout {
public:
    explicit RefreshAndLayout(ScreenServices& services, Library* library)
        : topic_("60", library)
        , passage_(services.richTextServices({}), Rect{0, 0, kPhoneWidth - 30, 1})
        , baseSize_(0.8 * layoutSize(FieldFonts::textFont()))
        , amount_(dynamic_cast<EntryField&>(*topic_.fieldForId("amount")))
        , schedule_(dynamic_cast<TextField&>(*topic_.fieldForId("schedule")))
    {
        dynamic_cast<EntryField&>(*topic_.fieldForId("years")).changeValue("30");
    }

    void step()
    {
        value_ = value_ == 25000 ? 25005 : 25000;
        amount_.changeDoubleValue(value_);
        // The refresh processes the passage's text too; the layout takes it from there.
        topic_.refreshFields();
        benchmark::DoNotOptimize(passage_.displayText(schedule_.processedText, baseSize_));
    }

private:
    Topic topic_;
    RichTextPreview passage_;
    double baseSize_;
    EntryField& amount_;
    TextField& schedule_;
    double value_ = 25000;
};

void BM_RefreshAndPassageLayout(benchmark::State& state)
{
    SampleLibrary sample(FIELDBOOK_SAMPLE_DIR);
    ScreenServices services(sample.library.get());
    RefreshAndLayout floor(services, sample.library.get());
    for (auto _ : state)
        floor.step();
}

// Each iteration types a key and, apart, takes a step of the floor, so that
// both meet the same machine (a shared machine's load comes and goes): the
// ratio is of their CPU times summed over the run.
void BM_KeystrokeToPaintedFrame(benchmark::State& state)
{
    SampleTopicScreen loan(FIELDBOOK_SAMPLE_DIR, "60");
    CalcController& screen = loan.screen;
    CalcViewController* area = screen.calc();
    FieldController* years = nullptr;
    FieldController* amount = nullptr;
    for (const auto& controller : area->fieldControllers()) {
        if (controller->fieldId() == "years")
            years = controller.get();
        if (controller->fieldId() == "amount")
            amount = controller.get();
    }
    years->changeValue("30");
    area->requestActivate(amount);
    QWidget* keys = area->column();
    QTest::keyClicks(keys, "2500");
    QApplication::processEvents();
    // The window paints its frame as the event loop runs; the passage's
    // paints show that each keystroke reached one.
    PaintCounter passagePaints;
    screen.findChild<QWidget*>("field:schedule")->findChild<QWidget*>("passage")->installEventFilter(&passagePaints);

    SampleLibrary floorSample(FIELDBOOK_SAMPLE_DIR);
    RefreshAndLayout floor(loan.services, floorSample.library.get());

    bool typed = false;
    double keystrokeSeconds = 0;
    double floorSeconds = 0;
    for (auto _ : state) {
        const double start = cpuSeconds();
        if (typed)
            QTest::keyClick(keys, Qt::Key_Backspace);
        else
            QTest::keyClick(keys, '5');
        typed = !typed;
        QApplication::processEvents();
        const double typedAt = cpuSeconds();
        keystrokeSeconds += typedAt - start;
        state.PauseTiming();
        floor.step();
        floorSeconds += cpuSeconds() - typedAt;
        state.ResumeTiming();
    }
    const double iterations = double(state.iterations());
    state.counters["keystroke_ms"] = keystrokeSeconds / iterations * 1e3;
    state.counters["floor_ms"] = floorSeconds / iterations * 1e3;
    state.counters["ratio_to_floor"] = keystrokeSeconds / floorSeconds;
    state.counters["in_60hz_frames"] = keystrokeSeconds / iterations * 60;
    state.counters["passage_paints_per_keystroke"] = passagePaints.paints / iterations;
}

// The floor alone, then the keystroke beside it.
BENCHMARK(BM_RefreshAndPassageLayout)->Unit(benchmark::kMillisecond)->MinTime(3);
BENCHMARK(BM_KeystrokeToPaintedFrame)->Unit(benchmark::kMillisecond)->MinTime(3);

} // namespace
