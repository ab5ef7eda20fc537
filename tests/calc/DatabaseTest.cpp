// Database fields and lists read from the library database, and the rule
// that values typed by the user never change what a query does.
#include "core/calc/CalcField.h"
#include "core/calc/DBField.h"
#include "core/calc/EntryField.h"
#include "core/calc/ListField.h"
#include "core/calc/SqlTemplate.h"
#include "core/calc/TextField.h"
#include "tests/calc/CalcFixture.h"

namespace fb {
namespace {

using test::CalcFixture;
using test::fieldOf;

// Gauge 10 has a NULL note and gauge 12 has the literal text "(null)", so a missing value can be
// told apart from that string.
const char* const kWires =
    "CREATE TABLE wire (gauge INTEGER, name TEXT, amps REAL, note TEXT);"
    "INSERT INTO wire VALUES (10, 'ten', 30, NULL), (12, 'twelve', 20, '(null)'), (14, 'fourteen', 15, 'thin');";

// A database field "w" over the wires whose gauge is at least the text typed
// into "min", and a passage listing them.
struct WireFixture : CalcFixture {
    // Built on first use by current, so fields added after construction but before that first use
    // are still written into the library.
    std::unique_ptr<Topic> topic_;

    // The default query compares gauge with the text typed into min, a text entry (family "3")
    // that starts at "0".
    explicit WireFixture(const std::string& sql = "SELECT gauge, name, note FROM wire WHERE gauge >= [[min.formatted]] ORDER BY gauge")
    {
        database(kWires);
        field({{"fieldId", "min"}, {"fieldType", "entry"}, {"unitTypeId", "3"}, {"defaultUnitsId", "1"}, {"defaultValue", "0"}});
        field({{"fieldId", "w"}, {"fieldType", "db"}, {"sql", sql}});
        // Prints each row's name in angle brackets, and only when the query returned rows.
        field({{"fieldId", "list"}, {"fieldType", "text"},
               {"text", "[[w.if.numRows]][[w.loop]]<[[w.name]]>[[w.next]][[w.endif]]"}});
    }

    Topic& current()
    {
        if (!topic_)
            topic_ = topic();
        return *topic_;
    }

    DBField& wires() { return fieldOf<DBField>(current(), "w"); }

    // Types into min and refreshes every field, so w runs again with the new value, then returns
    // the passage's text.
    std::string listed(const std::string& typed)
    {
        fieldOf<EntryField>(current(), "min").changeValue(typed);
        current().refreshFields();
        return fieldOf<TextField>(current(), "list").processedText;
    }
};

TEST(DBField, LoopsOverTheRows)
{
    WireFixture f;
    DBField& w = f.wires();
    EXPECT_EQ(w.stringForKey("numRows"), "3");
    // Before any loop, the cursor is on the first row.
    EXPECT_EQ(w.stringForKey("resultNum"), "1");
    EXPECT_EQ(w.stringForKey("name"), "ten");
    EXPECT_EQ(w.stringForKey("note"), "");
    EXPECT_EQ(w.stringForKey("missing"), std::nullopt);
    EXPECT_EQ(f.listed("0"), "<ten><twelve><fourteen>");
    // A loop through all three rows leaves the cursor past the last one: resultNum is 4 and every
    // column reads N/A.
    EXPECT_EQ(w.stringForKey("resultNum"), "4");
    EXPECT_EQ(w.stringForKey("name"), "N/A");
    EXPECT_EQ(f.listed("12"), "<twelve><fourteen>");
    // With 99 no row matches, so the if skips the loop, the passage is empty and loop reads NO.
    EXPECT_EQ(f.listed("99"), "");
    EXPECT_EQ(w.stringForKey("loop"), "NO");
}

TEST(DBField, AResetInsideItsOwnLoopEnds)
{
    WireFixture f;
    f.field({{"fieldId", "again"}, {"fieldType", "text"}, {"text", "[[w.reset]][[w.loop]]x[[w.reset]][[w.next]]done"}});
    f.listed("0");
    const std::string& text = fieldOf<TextField>(f.current(), "again").processedText;
    // A reset inside its own loop would repeat it without end. The pass stops after 100001 x's and
    // still goes on to "done", which makes 100005 characters in all.
    EXPECT_EQ(text.size(), 100001u + 4u);
    EXPECT_EQ(text.substr(text.size() - 5), "xdone");
}

TEST(DBField, AnUnchangedQueryOnlyRewinds)
{
    WireFixture f;
    f.listed("0");
    // The new row is invisible to the next pass because the query text is unchanged, so that pass
    // only rewinds the old cursor.
    f.database("INSERT INTO wire VALUES (16, 'sixteen', 10, '');");
    EXPECT_EQ(f.listed("0"), "<ten><twelve><fourteen>");
    // The pass again leaves the cursor past the end; resetLoops alone brings it back to row one.
    EXPECT_EQ(f.wires().stringForKey("resultNum"), "4");
    f.current().resetLoops();
    EXPECT_EQ(f.wires().stringForKey("resultNum"), "1");
    // Typing 11 changes the query, so it runs again and now finds the sixteen row.
    EXPECT_EQ(f.listed("11"), "<twelve><fourteen><sixteen>");
}

TEST(DBField, RowsFeedEquationsAndDebugText)
{
    // Each column becomes a variable named by the field id followed by the column name, such as
    // wamps.
    WireFixture f("SELECT gauge, amps, 7 AS resultNum FROM wire ORDER BY gauge");
    f.field({{"fieldId", "load"}, {"fieldType", "calc"}, {"unitTypeId", "1"}, {"defaultUnitsId", "1"},
             {"equation", "wamps*2+wresultNum"}});
    Topic& topic = f.current();
    topic.refreshFields();
    // The passage before it leaves the cursor past the last row.
    EXPECT_EQ(topic.fieldForId("load")->rawString(), "0.00");
    // Rewinding puts the cursor on row one, so calculate reads gauge 10 and amps 30.
    topic.resetLoops();
    fieldOf<CalcField>(topic, "load").calculate();
    // The query's own resultNum column adds 0, as the debug text also shows, so 30*2 + 0 gives 60.
    EXPECT_EQ(topic.fieldForId("load")->rawString(), "60.00");
    // The three row variables come first, longest name first: wresultNum (10 letters), wgauge (6),
    // wamps (5).
    auto ids = topic.fieldIdsSorted();
    EXPECT_EQ(std::vector<std::string>(ids.begin(), ids.begin() + 3),
              (std::vector<std::string>{"wresultNum", "wgauge", "wamps"}));
    // amps comes from a REAL column and prints as 30.0, while the integer gauge prints as 10.
    EXPECT_EQ(f.wires().stringForKey("debug"),
              "Row: 1 of 3<br>gauge<t4>10<br>amps<t4>30.0<br>resultNum<t4>0<br><p>");
}

TEST(DBField, AQueryThatFailsHasNoRows)
{
    WireFixture f("SELECT nothing FROM nowhere");
    // A query on a table that does not exist gives zero rows: loop reads NO and each column reads
    // N/A.
    EXPECT_EQ(f.wires().stringForKey("numRows"), "0");
    EXPECT_EQ(f.wires().stringForKey("loop"), "NO");
    EXPECT_EQ(f.wires().stringForKey("gauge"), "N/A");
    EXPECT_EQ(f.listed("0"), "");
}

TEST(DBField, TypedValuesNeverChangeTheQuery)
{
    // Each string would change the query if it were pasted into the SQL. Bound as one text value
    // instead, it matches nothing, because SQLite orders every integer below any text, so no gauge
    // is >= it.
    const char* attempts[] = {
        "0 OR 1=1",
        "99; DROP TABLE wire",
        "99 UNION SELECT 1, 'injected', NULL",
        "' OR ''='",
        "99) OR (1=1",
        "99 -- ",
    };
    for (const char* typed : attempts) {
        WireFixture f;
        EXPECT_EQ(f.listed(typed), "") << typed;
        // The table survives each attempt: typing 14 afterwards still lists the fourteen row.
        EXPECT_EQ(f.listed("14"), "<fourteen>") << typed;
    }
    // Inside quotes, the tag and the surrounding '%…%' literal merge into one bound LIKE pattern.
    WireFixture quoted("SELECT gauge, name FROM wire WHERE name LIKE '%[[min.formatted]]%' ORDER BY gauge");
    EXPECT_EQ(quoted.listed("een"), "<fourteen>");
    // The quotes typed here stay inside the pattern, so no name matches.
    EXPECT_EQ(quoted.listed("x' OR 'a'='a"), "");
    // A typed % is a LIKE wildcard inside the pattern and matches every name. The sql key shows
    // the template with the typed text put in, not the bound form.
    EXPECT_EQ(quoted.listed("%"), "<ten><twelve><fourteen>");
    EXPECT_EQ(quoted.wires().stringForKey("sql"), "SELECT gauge, name FROM wire WHERE name LIKE '%%%' ORDER BY gauge");
}

TEST(DBField, OnlyTheFirstStatementRuns)
{
    WireFixture f("SELECT name FROM wire WHERE gauge = 10; DELETE FROM wire");
    f.field({{"fieldId", "all"}, {"fieldType", "db"}, {"sql", "SELECT count(*) AS n FROM wire"}});
    // The DELETE after the semicolon never runs: a second pass still lists ten, and the other
    // field still counts three rows.
    EXPECT_EQ(f.listed("0"), "<ten>");
    EXPECT_EQ(f.listed("0"), "<ten>");
    EXPECT_EQ(fieldOf<DBField>(f.current(), "all").stringForKey("n"), "3");
}

TEST(SqlTemplate, KeepsTheContentsStructure)
{
    struct Case {
        std::vector<std::pair<bool, std::string>> pieces; // true: a tag's value
        std::string text;
        std::vector<std::string> parameters;
        bool valid = true;
    };
    const Case cases[] = {
        {{{false, "SELECT a FROM t WHERE b = "}, {true, "5"}}, "SELECT a FROM t WHERE b = ?1", {"5"}},
        {{{false, "WHERE n LIKE '%"}, {true, "it's"}, {false, "%' AND m = 'x'"}},
         "WHERE n LIKE ?1 AND m = 'x'", {"%it's%"}},
        {{{false, "WHERE n = 'don''t "}, {true, "stop"}, {false, "'"}}, "WHERE n = ?1", {"don't stop"}},
        {{{false, "LIMIT "}, {true, "2"}, {false, "5"}}, "LIMIT ?1 5", {"2"}},
        {{{false, "SELECT 1 -- "}, {true, "x\nDROP"}, {false, "\nFROM t"}}, "SELECT 1 -- \nFROM t", {}},
        {{{false, "SELECT /* "}, {true, "*/ DROP"}, {false, " */ 1"}}, "SELECT /*  */ 1", {}},
        {{{false, "SELECT \"col"}, {true, "x"}, {false, "\" FROM [t]"}}, "SELECT ?1 FROM [t]", {"colx"}},
        {{{false, "WHERE a = 'open "}, {true, "x"}}, "WHERE a = ", {}, false},
    };
    // Each case builds a fresh template.
    for (const Case& c : cases) {
        SqlTemplate builder;
        for (const auto& [isValue, text] : c.pieces) {
            if (isValue)
                builder.appendValue(text);
            else
                builder.appendText(text);
        }
        const SqlQuery query = builder.query();
        EXPECT_EQ(query.valid, c.valid) << c.text;
        // An invalid query's text and parameters are not checked.
        if (c.valid) {
            EXPECT_EQ(query.text, c.text);
            EXPECT_EQ(query.parameters, c.parameters) << c.text;
        }
    }
}

TEST(SqlTemplate, NumbersBindAsNumbers)
{
    // Integers and decimals bind as numbers, with surrounding spaces allowed. Grouping commas,
    // extra words, empty text, inf and a doubled sign stay text. 12345678901234567890 is above the
    // 64-bit integer range, so it binds as a real.
    const std::pair<const char*, SqlParameterKind> cases[] = {
        {"42", SqlParameterKind::Integer},   {"-7", SqlParameterKind::Integer},
        {"2.500000", SqlParameterKind::Real}, {" .5e3 ", SqlParameterKind::Real},
        {"1,234", SqlParameterKind::Text},    {"1 OR 1", SqlParameterKind::Text},
        {"", SqlParameterKind::Text},         {"inf", SqlParameterKind::Text},
        {"--5", SqlParameterKind::Text},      {"12345678901234567890", SqlParameterKind::Real},
    };
    for (const auto& [value, kind] : cases)
        EXPECT_EQ(parameterKind(value), kind) << value;
}

TEST(ListField, EntriesFromTheDatabase)
{
    CalcFixture f;
    f.database(kWires);
    // In gauge, the first column gives the keys and the second the values. names has one column,
    // so its values equal its keys.
    f.field({{"fieldId", "min"}, {"fieldType", "entry"}, {"unitTypeId", "1"}, {"defaultUnitsId", "1"}, {"defaultValue", "0"}})
        .field({{"fieldId", "gauge"}, {"fieldType", "list"}, {"fromDb", "YES"}, {"defaultValue", "12"},
                {"keyValues", "SELECT gauge, name FROM wire WHERE gauge >= [[min.value]] ORDER BY gauge"}})
        .field({{"fieldId", "names"}, {"fieldType", "list"}, {"fromDb", "YES"}, {"keyValues", "SELECT name FROM wire"}});
    auto topic = f.topic();
    auto& gauge = fieldOf<ListField>(*topic, "gauge");
    // The default 12 selects key 12, whose value is twelve.
    EXPECT_EQ(gauge.selectedValue(), "twelve");
    topic->refreshFields();
    // Refreshing twice runs the same query again and keeps the selection.
    topic->refreshFields();
    EXPECT_EQ(gauge.selectedValue(), "twelve");
    EXPECT_EQ(fieldOf<ListField>(*topic, "names").values, fieldOf<ListField>(*topic, "names").keys);

    // With min at 13 only gauge 14 remains; key 12 is gone, so nothing is selected and the raw
    // string is empty.
    fieldOf<EntryField>(*topic, "min").changeValue("13");
    topic->refreshFields();
    EXPECT_EQ(gauge.keys, std::vector<std::string>{"14"});
    EXPECT_EQ(gauge.selectedIndex, -1);
    EXPECT_EQ(gauge.rawString(), "");
}

} // namespace
} // namespace fb
