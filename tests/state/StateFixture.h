// A library in a temporary folder with a clock the test sets, for the tests
// of the user state.
#pragma once

#include "core/library/Library.h"
#include "platform/plist/LibplistIO.h"
#include "tests/support/ContentBuilder.h"
#include "tests/support/FixedClock.h"
#include "tests/support/TempDir.h"

#include <memory>

namespace fb::test {

struct StateFixture {
    TempDir resources;
    TempDir documents;
    LibplistIO io;
    FixedClock clock{100}; // 1 January 2001 00:01:40 UTC
    Environment env;
    ContentBuilder content;

    // The content, one book with two chapters and three topics, is only written to resources when
    // open() is called.
    StateFixture()
    {
        env.resourceDir = resources.path();
        env.documentsDir = documents.path();
        env.buildVersion = "42";
        env.plist = &io;
        env.clock = &clock;
        content.book("1", "Handbook", {"c1", "c2"})
            .chapter("c1", {"1", "2"})
            .chapter("c2", {"3"})
            .topic("1", "c1")
            .topic("2", "c1")
            .topic("3", "c2");
    }

    std::string statePath() const { return documents.file("librarystate.plist"); }

    void writeState(const DictRef& state) { io.write(statePath(), state); }

    DictRef readState() const
    {
        // A separate LibplistIO reads the file; the result is null when read returns nothing.
        auto root = LibplistIO().read(statePath());
        return root ? root->dict() : nullptr;
    }

    std::unique_ptr<Library> open()
    {
        // The content is written again before each Library is made, so open() may be called twice
        // to reopen the same state.
        content.writeTo(resources.path());
        return std::make_unique<Library>(env);
    }
};

inline ArrayRef strings(std::initializer_list<const char*> items)
{
    auto list = PlistArray::make();
    for (auto item : items)
        list->append(item);
    return list;
}

} // namespace fb::test
