// A library with an angle family whose base unit is the radian, a length
// family that uses the same units ids, and an angle family without
// degrees; the angle keypad finds the family of a field's units in it.
#pragma once

#include "core/library/Library.h"
#include "core/library/UnitType.h"
#include "platform/plist/LibplistIO.h"
#include "tests/support/ContentBuilder.h"
#include "tests/support/TempDir.h"
#include "tests/units/UnitFamilies.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace fb::test {

struct AngleFixture : testing::Test {
    TempDir dir;
    LibplistIO io;
    Environment env;
    std::unique_ptr<Library> library = makeLibrary();
    UnitType family{"6", library.get()};

    std::unique_ptr<Library> makeLibrary()
    {
        ContentBuilder content;
        addUnitType(content, "2",
                    {{{"unitsId", "1"}, {"title", "Meters"}, {"label", "m"}, {"entry", "numeric"}},
                     {{"unitsId", "2"}, {"title", "Feet"}, {"label", "ft"}, {"entry", "feet"}, {"factor", "3.28084"}},
                     {{"unitsId", "3"}, {"title", "Inches"}, {"label", "in"}, {"entry", "inches"}, {"factor", "39.3701"}}});
        addUnitType(content, "6",
                    {{{"unitsId", "1"}, {"title", "Radians"}, {"label", "rad"}, {"entry", "angle"}},
                     {{"unitsId", "2"}, {"title", "Degrees"}, {"label", "°"}, {"entry", "angle"},
                      {"factor", "57.29577951308232"}},
                     {{"unitsId", "3"}, {"title", "Gradians"}, {"label", "gon"}, {"entry", "angle"},
                      {"factor", "63.66197723675813"}}});
        addUnitType(content, "8",
                    {{{"unitsId", "1"}, {"title", "Radians"}, {"label", "rad"}, {"entry", "angle"}},
                     {{"unitsId", "2"}, {"title", "Degrees"}, {"label", "deg"}, {"entry", "angle"}}});
        content.writeTo(dir.path());
        env.resourceDir = dir.path();
        env.documentsDir = dir.path();
        env.plist = &io;
        return std::make_unique<Library>(env);
    }

    // The angle unit by its label; "deg" is the degree ("°").
    const Units* unit(const std::string& label) const
    {
        return family.unitsForUnitsLabel(label == "deg" ? "°" : label);
    }
};

} // namespace fb::test
