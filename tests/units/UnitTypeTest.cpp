/*
 * Checks UnitType and Units as built through a Library from the fixture families. The checks cover
 * lookup by id, title and label, the sorted picker lists, the preference counterparts, and reading
 * one unit record's amounts and ids. Each test takes a fresh UnitsFixture, so the library files
 * are rewritten every time. UnitType is built by family id and reads its units from the library.
 */
#include "tests/units/UnitsFixture.h"

#include <gtest/gtest.h>

namespace fb {
namespace {

using test::UnitsFixture;
using Strings = std::vector<std::string>;

TEST(UnitType, BuiltFromTheContent)
{
    UnitsFixture f;
    UnitType lengths = f.family("2");
    EXPECT_EQ(lengths.unitTypeId, "2");
    EXPECT_EQ(lengths.title, "Family 2");
    EXPECT_EQ(lengths.defaultUnitsId, "1");
    // Filed under their own ids; a record without one is left out.
    std::vector<std::string> ids;
    // Units are keyed by their unitsId, so the record the builder filed as "k1" is found only as
    // "2".
    for (const auto& entry : lengths.units)
        ids.push_back(entry.first);
    EXPECT_EQ(ids, (Strings{"1", "2", "3", "4"}));
    EXPECT_FALSE(lengths.unitsForUnitsId("k1"));
    EXPECT_EQ(lengths.unitsForUnitsTitle("Inches")->unitsId, "3");
    // Lookup by title is case-sensitive: "inches" does not match "Inches".
    EXPECT_FALSE(lengths.unitsForUnitsTitle("inches"));
    EXPECT_EQ(lengths.unitsForUnitsLabel("ft")->unitsId, "2");
    // "x" is the label of the record with no unitsId, which was left out of the family.
    EXPECT_FALSE(lengths.unitsForUnitsLabel("x"));
    EXPECT_EQ(lengths.unitsTitleForUnitsId("2"), "feet");
    EXPECT_EQ(lengths.unitsLabelForUnitsId("3"), "in");
    EXPECT_FALSE(lengths.unitsSymbolForUnitsId("99"));
    EXPECT_FALSE(lengths.isMoney());
}

TEST(UnitType, AnUnknownFamilyHasNoUnits)
{
    UnitsFixture f;
    UnitType unknown = f.family("nope");
    EXPECT_EQ(unknown.unitTypeId, "???");
    EXPECT_TRUE(unknown.units.empty());
    EXPECT_TRUE(unknown.unitsIds().empty());
}

TEST(UnitType, PickerListsPairByPosition)
{
    UnitsFixture f;
    UnitType lengths = f.family("2");
    // By title without regard to case; "feet" is written in lower case.
    EXPECT_EQ(lengths.unitsTitles(), (Strings{"feet", "Inches", "Meters", "Yards"}));
    // The id list follows the same case-insensitive title order, so index i of each list names the
    // same unit.
    EXPECT_EQ(lengths.unitsIds(), (Strings{"2", "3", "1", "4"}));
    // By label; the unit without a label comes first.
    EXPECT_EQ(lengths.unitsLabels(), (Strings{"", "ft", "in", "m"}));
    // Yards has no label key, so it sorts first here with an empty label, although unitLabel()
    // falls back to its title.
    EXPECT_EQ(lengths.unitsIdsByLabel(), (Strings{"4", "2", "3", "1"}));
    EXPECT_EQ(lengths.unitsTitleLabels(), (Strings{"feet (ft)", "Inches (in)", "Meters (m)", "Yards ()"}));
    std::vector<std::string> all;
    for (const Units* u : lengths.allUnits())
        all.push_back(u->unitsId);
    // allUnits() also follows the title order.
    EXPECT_EQ(all, lengths.unitsIds());
}

TEST(UnitType, PreferenceCounterparts)
{
    UnitsFixture f;
    UnitType lengths = f.family("2");
    struct Case {
        const char* unitsId;
        std::optional<std::string> pref;
        const char* expected; // nullptr: no change
    };
    // The expected unit comes from the metric, US or imperial id that the preference selects. A
    // null result covers both a counterpart that is the unit itself and one that is missing from
    // the family.
    const Case cases[] = {
        {"2", "metric", "1"},
        {"2", "us", nullptr},        // no usUnitsId: the unit itself
        {"2", "imperial", nullptr},  // an empty id means the unit itself
        {"1", "us", "2"},
        {"1", std::nullopt, "2"},    // anything else selects the US counterpart
        {"1", "English", "2"},
        {"1", "metric", nullptr},
        {"3", "metric", nullptr},
        {"3", "us", nullptr},        // the counterpart is not in the family
        {"99", "metric", nullptr},
    };
    for (const auto& c : cases) {
        const Units* u = lengths.unitsForUnits(c.unitsId, c.pref);
        SCOPED_TRACE(std::string(c.unitsId) + " " + c.pref.value_or("(none)"));
        if (c.expected) {
            ASSERT_TRUE(u);
            EXPECT_EQ(u->unitsId, c.expected);
        } else {
            EXPECT_FALSE(u);
        }
    }
}

TEST(Units, ReadsItsRecord)
{
    UnitsFixture f;
    UnitType lengths = f.family("2");
    const Units& feet = *lengths.unitsForUnitsId("2");
    // The factor is parsed from its decimal string, and a missing offset reads as 0.
    EXPECT_DOUBLE_EQ(feet.conversionFactor(), 3.28084);
    EXPECT_EQ(feet.conversionOffset(), 0);
    EXPECT_EQ(feet.unitLabel(), "ft");
    // Feet has no usUnitsId and an empty imperialUnitsId, so both fall back to its own id.
    EXPECT_EQ(feet.usId(), "2");
    EXPECT_EQ(feet.imperialId(), "2");
    EXPECT_EQ(feet.metricId(), "1");
    const Units& yards = *lengths.unitsForUnitsId("4");
    // With no label, unitLabel() gives the title.
    EXPECT_EQ(yards.unitLabel(), "Yards");
    UnitType ratios = f.family("9");
    const Units& b = *ratios.unitsForUnitsId("b");
    EXPECT_EQ(b.conversionFactor(), 1); // empty strings read as unset
    EXPECT_EQ(b.conversionOffset(), 0);
    // Both orderings agree with the picker lists: Yards before feet by label, and feet before
    // Yards by title.
    EXPECT_LT(yards.compareLabel(feet), 0);
    EXPECT_LT(feet.compare(yards), 0);

    // Amounts stored as plist numbers mean what the same decimal strings do.
    auto numeric = PlistDict::make();
    numeric->set("unitsId", "F");
    numeric->set("factor", 1.8);
    numeric->set("offset", std::int64_t(-40));
    // Built straight from a dictionary whose amounts are a plist real and an integer rather than
    // strings.
    const Units fahrenheit(*numeric);
    EXPECT_DOUBLE_EQ(fahrenheit.conversionFactor(), 1.8);
    EXPECT_EQ(fahrenheit.conversionOffset(), -40);
}

TEST(UnitType, TheCurrencyFamily)
{
    test::TempDir dir;
    LibplistIO io;
    test::ContentBuilder content;
    // A family whose unit has entry "money" reports isMoney(); it needs its own library because
    // the fixture families have no such unit.
    test::addUnitType(content, "5", {{{"unitsId", "1"}, {"title", "US Dollars"}, {"entry", "money"}}});
    content.writeTo(dir.path());
    Environment env;
    env.resourceDir = env.documentsDir = dir.path();
    env.plist = &io;
    Library library(env);
    EXPECT_TRUE(UnitType("5", &library).isMoney());
}

TEST(UnitType, CleanupDropsTheUnits)
{
    UnitsFixture f;
    UnitType lengths = f.family("2");
    // cleanup() empties the unit map.
    lengths.cleanup();
    EXPECT_TRUE(lengths.units.empty());
}

} // namespace
} // namespace fb
