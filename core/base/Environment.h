// What the engine needs from the machine it runs on: where the content and
// the user's files live, the build's version, and the services that read
// files and tell the time. The platform layer (or a test) fills it in; the
// pointers are not owned and outlive every object built from it.
#pragma once

#include "core/base/Clock.h"
#include "core/base/PropertyListIO.h"

#include <string>

namespace fb {

class CalendarService; // core/base/CalendarService.h: Gregorian calendar fields in the local zone
class DateFormatter;   // core/base/DateFormatter.h: Unicode date patterns in the current locale

struct Environment {
    std::string resourceDir;   // library.plist, library_v2.db, images
    std::string documentsDir;  // librarystate.plist
    std::string temporaryDir;  // exported files
    std::string buildVersion;  // compared with the saved version on start-up
    PropertyListIO* plist = nullptr;
    const Clock* clock = nullptr;
    const CalendarService* calendar = nullptr;
    const DateFormatter* dateFormatter = nullptr;
};

} // namespace fb
