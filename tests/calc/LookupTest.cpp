// Lookup fields and their range tables; list fields written in the content.
#include "core/calc/EntryField.h"
#include "core/calc/ListField.h"
#include "core/calc/LookupField.h"
#include "tests/calc/CalcFixture.h"

namespace fb {
namespace {

using test::CalcFixture;
using test::fieldOf;

// A lookup "size" over the number typed into "x"; text results.
struct LookupFixture : CalcFixture {
    // Built once in the constructor and reused, so every lookUp works on the same topic and values
    // set on it, such as top, carry over between calls.
    std::unique_ptr<Topic> topic_;

    // The table is the valueRanges text. oldStyle "YES" makes the equation the bare name x, and
    // anything else makes it the tag [[x.value]], so both equation styles look up the same typed
    // number.
    LookupFixture(const std::string& table, const std::string& format = "0.2", const std::string& oldStyle = "YES")
    {
        field({{"fieldId", "x"}, {"fieldType", "entry"}, {"unitTypeId", "1"}, {"defaultUnitsId", "1"}});
        field({{"fieldId", "top"}, {"fieldType", "entry"}, {"unitTypeId", "1"}, {"defaultUnitsId", "1"}, {"defaultValue", "20"}});
        field({{"fieldId", "size"}, {"fieldType", "lookup"}, {"unitTypeId", "3"}, {"defaultUnitsId", "1"},
               {"equation", oldStyle == "YES" ? "x" : "[[x.value]]"}, {"oldStyle", oldStyle}, {"valueRanges", table},
               {"format", format}});
        // The topic is taken only after all three fields are added, so it is built with them.
        topic_ = topic();
    }

    // Types the text into x, runs a pass, and returns the lookup's raw text. An empty result means
    // no row matched.
    std::string lookUp(const std::string& typed)
    {
        fieldOf<EntryField>(*topic_, "x").changeValue(typed);
        // Without this pass, size would still hold the result for the previous x.
        topic_->refreshFields();
        return topic_->fieldForId("size")->rawString();
    }
};

TEST(LookupField, RowsAreHalfOpenRanges)
{
    // Each row is lower | upper | result, and an empty upper bound leaves the last row open. The
    // cases show the rule: 10 falls in the second row and 9.99 in the first, so a lower bound is
    // included and an upper one excluded. -1 is below every row and gives an empty result. Text
    // that is no number lands in the first row.
    LookupFixture f("0 | 10 | low\n10 | 20 | mid\n20 | | high");
    const std::pair<const char*, const char*> cases[] = {
        {"9.99", "low"}, {"10", "mid"}, {"0", "low"}, {"25", "high"}, {"-1", ""}, {"abc", "low"}};
    for (const auto& [typed, expected] : cases)
        EXPECT_EQ(f.lookUp(typed), expected) << typed;
}

TEST(LookupField, EqualBoundsAndShortRowsMatchExactly)
{
    // A row with two equal bounds matches only that number, and a two-part row matches only its
    // single bound. A one-part row matches its own number and shows it, so 8, between the 7 and 9
    // rows, matches nothing.
    LookupFixture f("5 | 5 | five\n7 | seven\n9");
    const std::pair<const char*, const char*> cases[] = {
        {"5", "five"}, {"5.01", ""}, {"4.99", ""}, {"7", "seven"}, {"9", "9"}, {"8", ""}};
    for (const auto& [typed, expected] : cases)
        EXPECT_EQ(f.lookUp(typed), expected) << typed;
}

TEST(LookupField, BoundsMayNameFields)
{
    // The bound @top reads the field top, default 20, and an empty lower bound opens the first row
    // downward. Raising top to 30 moves 20 into the first row, and lookUp sees this because it
    // refreshes before reading.
    LookupFixture f(" | @top | under the top\n@top | | over");
    EXPECT_EQ(f.lookUp("19"), "under the top");
    EXPECT_EQ(f.lookUp("20"), "over");
    fieldOf<EntryField>(*f.topic_, "top").changeValue("30");
    EXPECT_EQ(f.lookUp("20"), "under the top");
}

TEST(LookupField, BlankLinesSeparateRowsWithLineBreaks)
{
    // An empty line ends a row, so a single line break inside a row stays in its result text.
    LookupFixture f("0|10|low\n\n10|20|first line\nsecond line\n\n20||other");
    EXPECT_EQ(f.lookUp("3"), "low");
    EXPECT_EQ(f.lookUp("12"), "first line\nsecond line");
    EXPECT_EQ(f.lookUp("20"), "other");
}

TEST(LookupField, ValuesAreRewrittenWithTheNumberAndFields)
{
    // In a result, @value becomes the looked-up number in the field's format "0.1", so 3.25 shows
    // as 3.2. @top becomes top's number. The new-style tag [[top.formatted]] also carries top's
    // unit label, hence the trailing " #".
    LookupFixture oldStyle("||@value m of @top", "0.1");
    EXPECT_EQ(oldStyle.lookUp("3.25"), "3.2 m of 20");
    LookupFixture newStyle("||@value m of [[top.formatted]]", "0.1", "NO");
    EXPECT_EQ(newStyle.lookUp("3.25"), "3.2 m of 20 #");
}

TEST(LookupField, TablesFollowTheirTags)
{
    // Tag bounds are substituted on each pass, so dropping top from 20 to 10 moves 15 from the
    // first row into the second.
    LookupFixture f("0 | [[top.value]] | below\n[[top.value]] | | above");
    EXPECT_EQ(f.lookUp("15"), "below");
    fieldOf<EntryField>(*f.topic_, "top").changeValue("10");
    EXPECT_EQ(f.lookUp("15"), "above");
}

TEST(LookupField, NumericResultsAndErrors)
{
    CalcFixture f;
    // The equation "(1" does not parse. The expected result is the first row's 2.5, as a lookup of
    // 0 gives.
    f.field({{"fieldId", "rate"}, {"fieldType", "lookup"}, {"unitTypeId", "2"}, {"defaultUnitsId", "2"},
             {"equation", "(1"}, {"valueRanges", "0|1|2.5\n1||9"}, {"format", "0.1"}});
    auto topic = f.topic();
    auto& rate = fieldOf<LookupField>(*topic, "rate");
    // Changing the shown units before the pass alters only the converted text. The standard value
    // stays 2.5.
    rate.changeUnits("1");
    topic->refreshFields();
    // The broken equation looks up 0; the result is in metres, shown in feet.
    EXPECT_EQ(rate.stdValue->stringValue(), "2.5");
    EXPECT_EQ(rate.convertedStringValue(), "8.2 ft");
    // The value key gives six decimals regardless of the field's format.
    EXPECT_EQ(rate.stringForKey("value"), "2.500000");
}

TEST(ListField, EntriesFromText)
{
    CalcFixture f;
    // Rows are key|value with spaces around each part trimmed. A row with no bar uses its text as
    // both key and value. The three-part row 4|a|b is dropped, as the expected keys show.
    f.field({{"fieldId", "unit"}, {"fieldType", "list"}, {"keyValues", "1|Feet\n 2 | Meters \nyards\n4|a|b"},
             {"defaultValue", "2"}})
        .field({{"fieldId", "twice"}, {"fieldType", "calc"}, {"unitTypeId", "1"}, {"defaultUnitsId", "1"},
                {"equation", "unit*2"}});
    auto topic = f.topic();
    auto& list = fieldOf<ListField>(*topic, "unit");
    EXPECT_EQ(list.keys, (std::vector<std::string>{"1", "2", "yards"}));
    EXPECT_EQ(list.values, (std::vector<std::string>{"Feet", "Meters", "yards"}));
    // The default selects by key, so rawString is the key and formatted the display text.
    EXPECT_EQ(list.rawString(), "2");
    EXPECT_EQ(list.stringForKey("formatted"), "Meters");
    EXPECT_EQ(list.stringForKey("value"), "2");
    topic->refreshFields();
    // The calc equation reads the list as its key's number: 2*2 gives 4.00.
    EXPECT_EQ(topic->fieldForId("twice")->rawString(), "4.00");

    // Spaces around the key given to selectKey are ignored. An unknown key clears the selection to
    // index -1 and an empty raw string.
    list.selectKey(" yards ");
    EXPECT_EQ(list.selectedValue(), "yards");
    list.selectKey("3");
    EXPECT_EQ(list.selectedIndex, -1);
    EXPECT_EQ(list.rawString(), "");

    list.selectKey("1");
    // The saved selection is what a topic built afterwards shows.
    topic->saveState();
    auto reopened = f.topic();
    EXPECT_EQ(fieldOf<ListField>(*reopened, "unit").selectedValue(), "Feet");
}

} // namespace
} // namespace fb
