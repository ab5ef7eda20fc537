// The sample library with a state folder of its own, for the screen
// benchmarks.
#pragma once

#include "core/base/Clock.h"
#include "core/library/Library.h"
#include "platform/icu/IcuCalendarService.h"
#include "platform/icu/IcuDateFormatter.h"
#include "platform/plist/LibplistIO.h"

#include <QTemporaryDir>

#include <memory>
#include <string>

namespace fb::bench {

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

} // namespace fb::bench
