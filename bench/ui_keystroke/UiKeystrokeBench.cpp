// A keystroke in the sample's loan topic over 30 years, whose passage lists
// 360 months: from the key press in the active "amount" field to the topic
// screen painted with every result and the table recalculated. Beside it,
// its floor: the engine's bare refresh of the same topic plus the layout of
// its passage at the same width, without widgets. The keystroke reports its
// time as a ratio of the floor's.
#include "bench/support/CpuTime.h"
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
#include <QImage>
#include <QTest>

#include <memory>
#include <string>

namespace {

using namespace fb;
using namespace fb::bench;

double floorSecondsPerIteration = 0;

void BM_RefreshAndPassageLayout(benchmark::State& state)
{
    SampleLibrary sample(FIELDBOOK_SAMPLE_DIR);
    ScreenServices services(sample.library.get());
    Topic topic("60", sample.library.get());
    dynamic_cast<EntryField&>(*topic.fieldForId("years")).changeValue("30");
    auto& schedule = dynamic_cast<TextField&>(*topic.fieldForId("schedule"));
    RichTextPreview passage(services.richTextServices({}), Rect{0, 0, kPhoneWidth - 30, 1});
    const double baseSize = 0.8 * layoutSize(FieldFonts::textFont());
    double amount = 25000;
    auto& amountField = dynamic_cast<EntryField&>(*topic.fieldForId("amount"));
    const double start = cpuSeconds();
    for (auto _ : state) {
        amount = amount == 25000 ? 25005 : 25000;
        amountField.changeDoubleValue(amount);
        // The refresh processes the passage's text too; the layout takes it from there.
        topic.refreshFields();
        benchmark::DoNotOptimize(passage.displayText(schedule.processedText, baseSize));
    }
    floorSecondsPerIteration = (cpuSeconds() - start) / double(state.iterations());
}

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
    QImage canvas(kPhoneWidth, kPhoneHeight, QImage::Format_ARGB32_Premultiplied);

    bool typed = false;
    const double start = cpuSeconds();
    for (auto _ : state) {
        if (typed)
            QTest::keyClick(keys, Qt::Key_Backspace);
        else
            QTest::keyClick(keys, '5');
        typed = !typed;
        QApplication::processEvents();
        screen.render(&canvas);
    }
    const double perIteration = (cpuSeconds() - start) / double(state.iterations());
    if (floorSecondsPerIteration > 0)
        state.counters["ratio_to_floor"] = perIteration / floorSecondsPerIteration;
    state.counters["in_60hz_frames"] = perIteration * 60;
}

// The floor first: the keystroke's ratio is taken against it.
BENCHMARK(BM_RefreshAndPassageLayout)->Unit(benchmark::kMillisecond)->MinTime(3);
BENCHMARK(BM_KeystrokeToPaintedFrame)->Unit(benchmark::kMillisecond)->MinTime(3);

} // namespace
