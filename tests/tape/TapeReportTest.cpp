/*
 * Checks the rich-text markup TapeReport produces for a single saved record. A test builds the
 * record dict by hand (topic id, title, short title and an ordered field list) and report() runs
 * the generator on a one-element array, so each expectation is the title bar kBar followed by the
 * field markup. The cases cover field kinds and data types, the breaks and gaps between fields,
 * how the bar picks and escapes its title, appending by index to existing text, and the static
 * formatters on absent values.
 */
#include "core/tape/TapeReport.h"

#include "tests/tape/TapeFixture.h"

#include <gtest/gtest.h>

namespace fb {
namespace {

using test::Description;
using test::TapeFixture;

// The bar for the fixture's tape colour #224466 and the short title "Boards", which every record
// built by record() carries.
const std::string kBar =
    "<table@#224466@#000000@0.0><tr><td@300><b><fs@#ffffff>Boards</fs></b></td></tr></table><br.2>\n";

// Copies each key and value of the description into a new dict, giving one field entry.
DictRef entry(Description keys)
{
    auto dict = PlistDict::make();
    for (const auto& [key, value] : keys)
        dict->set(key, value);
    return dict;
}

// A record of topic "t" listing the entries as fields f0, f1, ... in order.
DictRef record(std::initializer_list<DictRef> entries)
{
    // The titles match the fixture's topic, so the bar shows "Boards" unless a test changes the
    // record.
    auto rec = PlistDict::make();
    rec->set("topicId", "t");
    rec->set("title", "Lumber");
    rec->set("shortTitle", "Boards");
    auto fields = PlistDict::make();
    auto fieldList = PlistArray::make();
    for (const DictRef& e : entries) {
        // Ids come from the list's current size, so the fields are f0, f1, ... and fieldList keeps
        // their order.
        const std::string id = "f" + std::to_string(fieldList->size());
        fields->set(id, e);
        fieldList->append(id);
    }
    rec->set("fields", fields);
    rec->set("fieldList", fieldList);
    return rec;
}

// Reports only record 0 of the one-element array into an empty string.
std::string report(Library& library, const DictRef& rec)
{
    PlistArray records;
    records.append(rec);
    std::string text;
    TapeReport(&library).generateRichTextWithString(text, records, 0);
    return text;
}

// name labels a failing case; expected is compared after kBar.
struct FieldCase {
    const char* name;
    Description entry;
    std::string expected; // after the title bar
};

TEST(TapeReport, EveryFieldKindAndDataType)
{
    // Durations are in hours: 50.5 is 2 days and 2.5 hours, shown as 2d 02:30, and 9125 is about
    // 380.2 days, one 365-day year and 15 days, with the zero months left out. Weekdays 62 sets
    // bits 1 to 5, shown as MTWThF. Feet 5.2708333 keeps 0.2708333 × 12 = 3.25 inches, shown as 3
    // and a raised 1 over a lowered 4.
    const FieldCase cases[] = {
        {"money entry: amount, space, unit label",
         {{"fieldType", "entry"}, {"dataType", "money"}, {"value", "1234.5"}, {"shortLabel", "Price"},
          {"unitTypeId", "5"}, {"unitsId", "1"}},
         "<ti1>Price: $1,234.5 USD\n"},
        {"number with unit label",
         {{"fieldType", "entry"}, {"dataType", "numeric"}, {"value", "1234.5"}, {"shortLabel", "Width"},
          {"unitTypeId", "2"}, {"unitsId", "1"}},
         "<ti1>Width: 1,234.5 ft\n"},
        {"no short label, no label prefix",
         {{"fieldType", "entry"}, {"dataType", "numeric"}, {"value", "12"}, {"label", "Long label"},
          {"unitTypeId", "2"}, {"unitsId", "1"}},
         "12 ft\n"},
        {"empty short label", {{"fieldType", "entry"}, {"value", "7"}, {"shortLabel", ""}}, "7 \n"},
        {"unknown unit family gives an empty label",
         {{"fieldType", "entry"}, {"value", "7"}, {"unitTypeId", "99"}, {"unitsId", "1"}}, "7 \n"},
        {"days hours minutes", {{"fieldType", "entry"}, {"dataType", "d h:m"}, {"value", "50.5"}}, "2d 02:30\n"},
        {"hours minutes", {{"fieldType", "calc"}, {"dataType", "h:m"}, {"value", "5.5"}}, "5:30\n"},
        {"years months days", {{"fieldType", "entry"}, {"dataType", "y m d"}, {"value", "9125"}}, "1y 15d \n"},
        {"date in the unit's pattern",
         {{"fieldType", "entry"}, {"dataType", "date"}, {"value", "86400"}, {"unitTypeId", "6"}, {"unitsId", "1"}},
         "yyyy-MM-dd|86400\n"},
        {"date and time", {{"fieldType", "calc"}, {"dataType", "dateTime"}, {"value", "60"}, {"unitTypeId", "6"},
                           {"unitsId", "1"}},
         "yyyy-MM-dd|60\n"},
        {"time without a unit has no pattern", {{"fieldType", "entry"}, {"dataType", "time"}, {"value", "60"}},
         "|60\n"},
        {"weekdays", {{"fieldType", "entry"}, {"dataType", "weekdays"}, {"value", "62"}}, "MTWThF\n"},
        {"feet, whole inches", {{"fieldType", "entry"}, {"dataType", "feet"}, {"value", "5.5"}}, "5\u2019 6\u201D\n"},
        {"feet with a fraction as markup",
         {{"fieldType", "calc"}, {"dataType", "feet"}, {"value", "5.2708333333"}},
         "5\u2019 3 <super>1</super>/<sub>4</sub>\u201D\n"},
        {"inches with a fraction", {{"fieldType", "entry"}, {"dataType", "inches"}, {"value", "3.5"}},
         "3 <super>1</super>/<sub>2</sub>\u201D\n"},
        {"text entry is shown as a number", {{"fieldType", "entry"}, {"dataType", "text"}, {"value", "1234"}},
         "1,234 \n"},
        {"text result is shown as it is", {{"fieldType", "calc"}, {"dataType", "text"}, {"value", "1234"}},
         "1234\n"},
        {"boxed lookup reports like a result",
         {{"fieldType", "lookup"}, {"showBox", "YES"}, {"dataType", "text"}, {"value", "1234"}, {"shortLabel", "L"}},
         "<ti1>L: 1234\n"},
        {"plain lookup: its value, no line end",
         {{"fieldType", "lookup"}, {"showBox", "NO"}, {"dataType", "numeric"}, {"value", "1234"},
          {"shortLabel", "Wood"}},
         "<ti1>Wood: 1234"},
        {"list: its selected text, no line end",
         {{"fieldType", "list"}, {"value", "350"}, {"text", "Interior latex"}, {"shortLabel", "Paint"}},
         "<t1><in3>Paint: Interior latex"},
        {"text passage trimmed", {{"fieldType", "text"}, {"text", " \n Hello <b>x</b>\n\n"}}, "Hello <b>x</b>\n"},
        {"text passage trimmed of every kind of blank",
         {{"fieldType", "text"}, {"text", "\u00A0\u2028Hello\u3000x\r\n\u00A0"}}, "Hello\u3000x\n"},
        {"text passage ending in a caption, any case",
         {{"fieldType", "text"}, {"text", "<imgCaption@a.jpg>Saw</IMGCAPTION>  \n"}},
         "<imgCaption@a.jpg>Saw</IMGCAPTION>\n<br-1>"},
        {"first spacer with a label: no gap", {{"fieldType", "spacer"}, {"label", "Totals"}}, "<b>Totals</b>\n"},
        {"first spacer without a label", {{"fieldType", "spacer"}}, "<p>"},
        {"database field", {{"fieldType", "db"}, {"label", ""}, {"shortLabel", ""}}, ""},
        {"no kind", {{"value", "3"}}, ""},
        {"absent money", {{"fieldType", "entry"}, {"dataType", "money"}, {"unitTypeId", "5"}, {"unitsId", "1"}},
         " USD\n"},
        {"absent date", {{"fieldType", "entry"}, {"dataType", "date"}, {"unitTypeId", "6"}, {"unitsId", "1"}}, "\n"},
        {"absent feet", {{"fieldType", "entry"}, {"dataType", "feet"}}, "\n"},
        {"absent number", {{"fieldType", "calc"}, {"unitTypeId", "2"}, {"unitsId", "1"}}, " ft\n"},
    };
    // One library serves every case, and each case builds its own record.
    TapeFixture f;
    Library& library = f.open();
    for (const auto& c : cases)
        EXPECT_EQ(report(library, record({entry(c.entry)})), kBar + c.expected) << c.name;
}

TEST(TapeReport, OneBreakBetweenFieldsAndAGapBeforeLaterSpacers)
{
    TapeFixture f;
    const std::string text = report(f.open(), record({
        entry({{"fieldType", "entry"}, {"value", "2"}, {"shortLabel", "A"}}),
        entry({{"fieldType", "spacer"}, {"label", "Totals"}}),
        entry({{"fieldType", "spacer"}}),
        entry({{"fieldType", "text"}, {"text", "Done."}}),
    }));
    // After the first field, each field begins with "<br>", a later spacer adds "<p.5>" before
    // itself, and an unlabelled spacer is just "<p>", so the sequence is exact.
    EXPECT_EQ(text, kBar + "<ti1>A: 2 \n<br><p.5><b>Totals</b>\n<br><p.5><p><br>Done.\n");
}

TEST(TapeReport, TitleBarTakesTheShortTitleWheneverTheRecordHasOne)
{
    TapeFixture f;
    Library& library = f.open();
    DictRef rec = record({});
    // An empty short title is still used, which leaves the bar empty; only when the key is absent
    // does the bar fall back to "Lumber".
    rec->set("shortTitle", "");
    EXPECT_EQ(report(library, rec), "<table@#224466@#000000@0.0><tr><td@300><b><fs@#ffffff></fs></b></td></tr>"
                                    "</table><br.2>\n");
    rec->remove("shortTitle");
    EXPECT_NE(report(library, rec).find("<fs@#ffffff>Lumber</fs>"), std::string::npos);
}

// Titles are plain text: a "<" in one must not open a tag, which would
// style the rest of the bar ("<b>") or drop the text ("<br>").
TEST(TapeReport, TitlesAreShownAsTypedNotReadAsMarkup)
{
    TapeFixture f;
    Library& library = f.open();
    // Each "<" turns into U+2039 while ">" stays, so no tag can open; a title without "<" is shown
    // unchanged.
    const struct {
        const char* title;
        const char* shown;
    } cases[] = {
        {"a<b>c", "a\u2039b>c"},
        {"<br>", "\u2039br>"},
        {"<<fs24>>", "\u2039\u2039fs24>>"},
        {"2 < 3 > 1", "2 \u2039 3 > 1"},
        {"Plain title", "Plain title"},
    };
    for (const auto& c : cases) {
        // A fresh record per case, so one title never leaks into the next.
        DictRef rec = record({});
        rec->set("shortTitle", c.title);
        EXPECT_EQ(report(library, rec), "<table@#224466@#000000@0.0><tr><td@300><b><fs@#ffffff>" +
                                            std::string(c.shown) + "</fs></b></td></tr></table><br.2>\n")
            << c.title;
    }
}

TEST(TapeReport, AppendsOnlyTheRecordAsked)
{
    TapeFixture f;
    TapeReport report(&f.open());
    PlistArray records;
    records.append(record({entry({{"fieldType", "entry"}, {"value", "1"}})}));
    records.append("not a record");

    // The generators append to the text they are given rather than replacing it.
    std::string text = "before\n";
    // The PDF variant appends the same markup for record 0.
    report.generatePDFRichTextWithString(text, records, 0);
    EXPECT_EQ(text, "before\n" + kBar + "1 \n");
    // Index 1 holds a string rather than a record and index 2 is past the end; both append
    // nothing.
    report.generateRichTextWithString(text, records, 1);
    report.generateRichTextWithString(text, records, 2);
    EXPECT_EQ(text, "before\n" + kBar + "1 \n");
}

TEST(TapeReport, AbsentValuesFormatAsNothing)
{
    TapeFixture f;
    const TapeReport report(&f.open());
    // Each formatter returns an empty string for a missing value; formatDate is the only one that
    // needs a report instance.
    const std::nullopt_t none = std::nullopt;
    EXPECT_EQ(TapeReport::formatValue(none), "");
    EXPECT_EQ(TapeReport::formatMoney(none, "$"), "");
    EXPECT_EQ(TapeReport::formatDurationDHM(none), "");
    EXPECT_EQ(TapeReport::formatDurationHM(none), "");
    EXPECT_EQ(TapeReport::formatDurationYMD(none), "");
    EXPECT_EQ(report.formatDate(none, "yyyy"), "");
    EXPECT_EQ(TapeReport::formatWeekdays(none), "");
    EXPECT_EQ(TapeReport::formatFeetInch(none), "");
    EXPECT_EQ(TapeReport::formatInch(none), "");
    // Present values go through the display formatters unpadded.
    EXPECT_EQ(TapeReport::formatMoney(std::string("-12.5"), "$"), "-$12.5");
    // The sign goes before the currency symbol, and "inf" reads as a word with the infinity sign.
    EXPECT_EQ(TapeReport::formatValue(std::string("inf")), "Infinity (\u221E)");
}

} // namespace
} // namespace fb
