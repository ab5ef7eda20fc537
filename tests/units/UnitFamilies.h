// Fixture unit families for the unit tests, written into a test library.
#pragma once

#include "core/base/PropertyTree.h"
#include "tests/support/ContentBuilder.h"

#include <initializer_list>
#include <string>
#include <utility>

namespace fb::test {

using UnitFields = std::initializer_list<std::pair<const char*, const char*>>;

inline DictRef unitRecord(UnitFields fields)
{
    auto record = PlistDict::make();
    for (const auto& [key, value] : fields)
        record->set(key, value);
    return record;
}

// Adds a unit type whose units are filed under the keys "k0", "k1"...: the
// keys are never read, each unit goes by its own unitsId.
inline void addUnitType(ContentBuilder& content, const std::string& id, std::initializer_list<UnitFields> members)
{
    DictRef root = content.root();
    if (!root->getDict("unitTypes"))
        root->set("unitTypes", PlistDict::make());
    auto family = PlistDict::make();
    family->set("unitTypeId", id);
    family->set("title", "Family " + id);
    family->set("defaultUnitsId", "1");
    family->set("maxUnitsId", std::to_string(members.size()));
    auto units = PlistDict::make();
    int n = 0;
    for (const auto& fields : members)
        units->set("k" + std::to_string(n++), unitRecord(fields));
    family->set("units", units);
    root->getDict("unitTypes")->set(id, family);
}

// Lengths ("2", metres the base), temperatures ("7", kelvin the base),
// and plain ratios ("9", for watching the chosen decimals).
inline void addFixtureFamilies(ContentBuilder& content)
{
    addUnitType(content, "2",
                {
                    {{"unitsId", "1"}, {"title", "Meters"}, {"label", "m"}, {"entry", "numeric"}, {"usUnitsId", "2"}},
                    {{"unitsId", "2"}, {"title", "feet"}, {"label", "ft"}, {"entry", "feet"}, {"factor", "3.28084"},
                     {"metricUnitsId", "1"}, {"imperialUnitsId", ""}},
                    {{"unitsId", "3"}, {"title", "Inches"}, {"label", "in"}, {"entry", "inches"}, {"factor", "39.3701"},
                     {"metricUnitsId", ""}, {"usUnitsId", "9"}},
                    {{"unitsId", "4"}, {"title", "Yards"}, {"entry", "numeric"}, {"factor", "1.09361"}},
                    {{"title", "No id"}, {"label", "x"}},
                });
    addUnitType(content, "7",
                {
                    {{"unitsId", "K"}, {"title", "Kelvin"}, {"label", "K"}, {"entry", "numeric"}},
                    {{"unitsId", "C"}, {"title", "Celsius"}, {"label", "°C"}, {"entry", "numeric"}, {"offset", "273.15"}},
                    {{"unitsId", "F"}, {"title", "Fahrenheit"}, {"label", "°F"}, {"entry", "numeric"}, {"factor", "1.8"},
                     {"offset", "255.37222222222222"}},
                });
    addUnitType(content, "9",
                {
                    {{"unitsId", "a"}, {"title", "A"}, {"entry", "numeric"}},
                    {{"unitsId", "b"}, {"title", "B"}, {"entry", "numeric"}, {"factor", ""}, {"offset", ""}},
                });
}

} // namespace fb::test
