// A library holding the fixture unit families.
#pragma once

#include "core/library/Library.h"
#include "core/library/UnitType.h"
#include "platform/plist/LibplistIO.h"
#include "tests/support/TempDir.h"
#include "tests/units/UnitFamilies.h"

#include <memory>

namespace fb::test {

// The members are destroyed in reverse order, so the library goes before io, which env points at,
// and before the directory it reads.
struct UnitsFixture {
    TempDir dir;
    LibplistIO io;
    Environment env;
    std::unique_ptr<Library> library;

    UnitsFixture()
    {
        ContentBuilder content;
        addFixtureFamilies(content);
        content.writeTo(dir.path());
        env.resourceDir = dir.path();
        env.documentsDir = dir.path();
        // env keeps only a pointer to io, so io must stay a member that outlives library.
        env.plist = &io;
        library = std::make_unique<Library>(env);
    }

    // A fresh UnitType is built on each call; an unknown id still yields an empty one.
    UnitType family(const std::string& id) { return UnitType(id, library.get()); }
};

} // namespace fb::test
