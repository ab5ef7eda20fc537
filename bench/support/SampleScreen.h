// The sample library with a state folder of its own, and its topic screen
// at phone size, for the screen benchmarks.
#pragma once

#include "bench/support/NoFlow.h"
#include "core/base/Clock.h"
#include "core/library/Library.h"
#include "platform/icu/IcuCalendarService.h"
#include "platform/icu/IcuDateFormatter.h"
#include "platform/plist/LibplistIO.h"
#include "ui/base/ScreenServices.h"
#include "ui/topic/CalcController.h"
#include "ui/topic/TopicBar.h"

#include <QTemporaryDir>

#include <memory>
#include <string>

namespace fb::bench {

constexpr int kPhoneWidth = 375;
constexpr int kPhoneHeight = 667;

struct SampleLibrary {
    QTemporaryDir documents;
    LibplistIO plist;
    SystemClock clock;
    IcuCalendarService calendar;
    IcuDateFormatter dateFormatter;
    Environment env;
    std::unique_ptr<Library> library;

    explicit SampleLibrary(const std::string& resourceDir)
    {
        env.resourceDir = resourceDir;
        env.documentsDir = documents.path().toStdString();
        env.temporaryDir = env.documentsDir;
        env.buildVersion = "1";
        env.plist = &plist;
        env.clock = &clock;
        env.calendar = &calendar;
        env.dateFormatter = &dateFormatter;
        library = std::make_unique<Library>(env);
    }
};

// The topic screen alone, without the shell or a header bar, shown at phone
// size on a topic of the sample library.
struct SampleTopicScreen {
    SampleLibrary sample;
    ScreenServices services;
    NoFlow flow;
    CalcController screen;

    SampleTopicScreen(const std::string& resourceDir, const std::string& topicId)
        : sample(resourceDir)
        , services(sample.library.get())
        , screen(&services, &flow, [](CalcController*) { return std::unique_ptr<HeaderBar>(); })
    {
        screen.resize(kPhoneWidth, kPhoneHeight);
        screen.show();
        screen.showTopicId(topicId);
    }
};

} // namespace fb::bench
