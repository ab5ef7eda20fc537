// A library of a few chapters and topics in a temporary folder, with the
// platform services the screens need and a clock the test sets.
#pragma once

#include "core/library/Library.h"
#include "platform/icu/IcuCalendarService.h"
#include "platform/icu/IcuDateFormatter.h"
#include "platform/plist/LibplistIO.h"
#include "tests/support/ContentBuilder.h"
#include "tests/support/FixedClock.h"
#include "tests/support/TempDir.h"

#include <memory>

namespace fb::test {

struct ShellFixture {
    TempDir resources;
    TempDir documents;
    LibplistIO io;
    FixedClock clock{100};
    IcuCalendarService calendar;
    IcuDateFormatter dateFormatter;
    Environment env;
    ContentBuilder content;

    // Book "1": chapter c1 (topics 1, 2 and the section row s1, 3), c2
    // (topic 4), c3 in the section "Tools" (topic 5), the empty chapter c4;
    // c9 is listed but has no record.
    ShellFixture()
    {
        env.resourceDir = resources.path();
        env.documentsDir = documents.path();
        env.temporaryDir = documents.path();
        env.buildVersion = "42";
        env.plist = &io;
        env.clock = &clock;
        env.calendar = &calendar;
        env.dateFormatter = &dateFormatter;
        content.book("1", "Handbook", {"c1", "c2", "c9", "c3", "c4"})
            .chapter("c1", {"1", "2", "s1", "3"})
            .chapter("c2", {"4"})
            .chapter("c3", {"5"})
            .chapter("c4", {})
            .topic("1", "c1", "page", "Footings")
            .topic("2", "c1", "page", "Walls")
            .topic("s1", "c1", "section", "More")
            .topic("3", "c1", "page", "Roofs")
            .topic("4", "c2", "page", "Stairs")
            .topic("5", "c3", "page", "Angles");
        chapterKey("c1", "title", "Concrete");
        chapterKey("c2", "title", "Framing");
        chapterKey("c3", "title", "Layout");
        chapterKey("c3", "section", "Tools");
        chapterKey("c4", "title", "Empty");
    }

    void chapterKey(const char* chapterId, const char* key, const std::string& value)
    {
        content.root()->getDict("chapters")->getDict(chapterId)->set(key, value);
    }
    std::string statePath() const { return documents.file("librarystate.plist"); }
    void writeState(const DictRef& state) { io.write(statePath(), state); }
    DictRef readState() const
    {
        auto root = LibplistIO().read(statePath());
        return root ? root->dict() : nullptr;
    }
    void writeContent() { content.writeTo(resources.path()); }
    std::unique_ptr<Library> open()
    {
        writeContent();
        return std::make_unique<Library>(env);
    }
};

} // namespace fb::test
