// Key editing of entry fields: sequences of key codes typed into a freshly
// activated field of each entry type, and the value they leave.
#include "ui/topic/EntryKeyEditor.h"

#include "core/calc/EntryField.h"
#include "tests/calc/CalcFixture.h"

#include <cstdint>
#include <string>
#include <vector>

namespace fb {
namespace {

using test::CalcFixture;
using test::fieldOf;
using Keys = std::vector<std::int64_t>;

// One field per entry type; the clock's calendar is UTC, so hours read as stored.
struct KeysFixture : CalcFixture {
    KeysFixture()
    {
        test::addUnitType(content, "7",
                          {{{"unitsId", "1"}, {"title", "Inches"}, {"label", "in"}, {"entry", "inches"}},
                           {{"unitsId", "2"}, {"title", "Days"}, {"label", ""}, {"entry", "d h:m"}},
                           {{"unitsId", "3"}, {"title", "Hours"}, {"label", ""}, {"entry", "h:m"}},
                           {{"unitsId", "4"}, {"title", "Years"}, {"label", ""}, {"entry", "y m d"}},
                           {{"unitsId", "5"}, {"title", "Clock"}, {"symbol", "HH:mm"}, {"entry", "time"}},
                           {{"unitsId", "6"}, {"title", "Clock 12"}, {"symbol", "h:mm a"}, {"entry", "time"}},
                           {{"unitsId", "7"}, {"title", "Moment"}, {"symbol", "MMM d, yyyy 'at' HH:mm"},
                            {"entry", "dateTime"}},
                           {{"unitsId", "8"}, {"title", "Angle"}, {"label", "°"}, {"entry", "angle"}}});
        entry("num", "1", "1");
        entry("text", "3", "1");
        entry("feet", "2", "3");
        entry("inch", "7", "1");
        entry("dhm", "7", "2");
        entry("hm", "7", "3");
        entry("ymd", "7", "4");
        entry("time24", "7", "5");
        entry("time12", "7", "6");
        entry("stamp", "7", "7");
        entry("angle", "7", "8");
        built = topic();
    }

    void entry(const char* id, const char* family, const char* units)
    {
        field({{"fieldId", id}, {"fieldType", "entry"}, {"unitTypeId", family}, {"defaultUnitsId", units}});
    }

    EntryField& fieldFor(const std::string& id) { return fieldOf<EntryField>(*built, id); }

    // Activates the field showing start, types the keys and answers the field.
    EntryField& type(const std::string& id, double start, const Keys& keys)
    {
        EntryField& f = fieldFor(id);
        f.changeDoubleValue(start);
        typeInto(f, keys);
        return f;
    }

    EntryField& typeText(const std::string& id, const std::string& start, const Keys& keys)
    {
        EntryField& f = fieldFor(id);
        f.changeValue(start);
        typeInto(f, keys);
        return f;
    }

    double at(int hour, int minute) const
    {
        return calendar.instantFrom({2020, 3, 14, hour, minute, 30});
    }

    // Activates the field showing start and types the characters, '\b'
    // standing for Backspace; refused keeps the characters refused.
    EntryField& typeChars(const std::string& id, double start, const std::string& chars)
    {
        EntryField& f = fieldFor(id);
        f.changeDoubleValue(start);
        typeInto(f, {});
        typeMore(chars);
        return f;
    }

    EntryField& typeCharsAfterText(const std::string& id, const std::string& start, const std::string& chars)
    {
        EntryField& f = fieldFor(id);
        f.changeValue(start);
        typeInto(f, {});
        typeMore(chars);
        return f;
    }

    void typeMore(const std::string& chars)
    {
        for (const char c : chars)
            if (editor->typeCharacter(c) == EntryKeyEditor::Typed::Refused)
                refused += c;
    }

    std::unique_ptr<Topic> built;
    std::unique_ptr<EntryKeyEditor> editor;
    std::string refused;

private:
    void typeInto(EntryField& f, const Keys& keys)
    {
        editor = std::make_unique<EntryKeyEditor>(&f);
        editor->activate();
        for (const std::int64_t key : keys)
            editor->keyPressed(key);
    }
};

struct TextCase {
    const char* field;
    const char* start;
    Keys keys;
    const char* text;
};

TEST(EntryKeys, NumericRuleEditsTheShownText)
{
    const TextCase cases[] = {
        {"num", "12.5", {7}, "7"},                 // the first digit replaces the value
        {"num", "12.5", {20}, "0."},               // so does the point
        {"num", "12.5", {20, 5, 20, 2}, "0.52"},   // a second point is ignored
        {"num", "12.5", {0, 0, 7}, "7"},           // no leading zeros in numbers
        {"num", "12.5", {106}, "12."},             // backspace edits the shown value
        {"num", "4", {106, 106}, ""},
        {"num", "", {108}, "-"},                   // a lone minus before the digits
        {"num", "", {108, 108}, ""},
        {"num", "", {108, 3}, "-3"},
        {"num", "3", {108}, "-3"},
        {"num", "-3", {108}, "3"},
        {"num", "12.5", {101, 305, 711, 7}, "7"},  // codes that are no digits change nothing
        {"text", "AB12", {0, 7}, "07"},            // text codes keep their leading zeros
        {"text", "", {0, 0, 3}, "003"},
        {"text", "B", {20, 5}, ".5"},
        {"text", "Zoë", {106}, "Zo"},              // backspace removes a whole character
    };
    for (const TextCase& c : cases) {
        KeysFixture f;
        EXPECT_EQ(f.typeText(c.field, c.start, c.keys).rawString(), c.text) << c.field << " from " << c.start;
    }
}

TEST(EntryKeys, NumericRuleSaysWhetherItWrote)
{
    KeysFixture f;
    EntryField& field = f.typeText("num", "2.5", {});
    EXPECT_FALSE(f.editor->keyPressed(101));
    EXPECT_EQ(field.rawString(), "2.5");
    EXPECT_TRUE(f.editor->keyPressed(20));
    EXPECT_FALSE(f.editor->keyPressed(20));
    EXPECT_EQ(field.rawString(), "0.");
}

struct NumberCase {
    const char* field;
    double start;
    Keys keys;
    double value;
};

void expectNumbers(const NumberCase* begin, const NumberCase* end, double tolerance)
{
    for (const NumberCase* c = begin; c != end; ++c) {
        KeysFixture f;
        std::string keys;
        for (const std::int64_t key : c->keys)
            keys += std::to_string(key) + " ";
        EXPECT_NEAR(f.type(c->field, c->start, c->keys).currentValue()->numericValue(), c->value, tolerance)
            << c->field << " from " << c->start << " keys " << keys;
    }
}

TEST(EntryKeys, FeetRuleTypesFeetInchesAndSixteenths)
{
    const NumberCase cases[] = {
        {"feet", 7.25, {1, 2}, 12},                          // feet take any number of digits
        {"feet", 7.25, {302, 1, 5}, 5.0 / 12},               // inches roll over: 15 is too many
        {"feet", 7.25, {302, 1, 0}, 10.0 / 12},
        {"feet", 7.25, {2, 302, 3, 206}, 2 + 3.0 / 12 + 0.375 / 12},
        {"feet", 7.25, {303, 5}, 0},                         // digits do nothing in fraction mode
        {"feet", 5.5, {106}, 0.5},                           // feet mode: 5 loses its only digit
        {"feet", 5.5, {302, 106}, 5},                        // otherwise the inches go first
        {"feet", 5 + 6.25 / 12, {302, 106}, 5.5},           // and the fraction before them
        {"feet", 12, {302, 106}, 1},                         // then the feet lose a digit
        {"feet", 2.999, {302, 106}, 2},                      // 0.988 inch is carried: 2 ft 12 in
        {"feet", 3, {108}, -3},
        {"feet", -3, {108, 108}, -3},
        {"feet", -5.5, {302, 106, 106, 106, 1}, 1.0 / 12},  // backspace on nothing drops the sign
        {"feet", 7.25, {20, 101}, 7.25},                     // unknown codes change nothing
    };
    expectNumbers(std::begin(cases), std::end(cases), 1e-6);
}

TEST(EntryKeys, InchRuleTypesInchesAndSixteenths)
{
    const NumberCase cases[] = {
        {"inch", 9.5, {206}, 0.375},          // a fraction switches to the whole inches
        {"inch", 9.5, {303, 206, 2}, 2.375},
        {"inch", 9.5, {1, 2, 5}, 125},
        {"inch", 9.5, {303, 4}, 0},
        {"inch", 12.5, {106}, 12},
        {"inch", 12.5, {106, 106}, 1},
        {"inch", 9.99, {106}, 1},             // 9.99 reads as 10 inches
        {"inch", -2, {106, 106, 4}, 4},
        {"inch", 3, {108}, -3},
    };
    expectNumbers(std::begin(cases), std::end(cases), 1e-6);
}

TEST(EntryKeys, DurationRuleTypesEachComponent)
{
    const double year = 8760, month = 730, day = 24;
    const NumberCase cases[] = {
        {"dhm", 50, {705, 52, 55}, 5},                   // 25 hours is a day too many
        {"hm", 50, {705, 52, 55}, 25},
        {"hm", 50, {705, 51, 50, 55}, 105},              // a zero does not restart the hours
        {"hm", 50, {705, 52, 706, 63, 705, 54}, 4.05},   // choosing them again does
        {"dhm", 50, {704, 43, 705, 51, 706, 64, 65}, 3 * day + 1 + 45.0 / 60},
        {"dhm", 36.5, {-60}, 36.05},                     // deleting keeps the rest
        {"dhm", 36.5, {-50}, 25.5},
        {"dhm", 36.5, {-40, -40}, 12.5},
        {"hm", 2.5, {706, 68, 67}, 7.0 / 60},          // 87 minutes is too many
        {"hm", 2.5, {707, 77, 78}, 59.0 / 3600},         // seconds stop at 59
        {"ymd", 50, {701, 12, 10}, 20 * year},
        {"ymd", 50, {702, 21, 25}, 5 * month},           // 15 months is too many
        {"ymd", 50, {704, 43, 42}, 2 * day},             // and 32 days
        {"ymd", year + 2.5, {701}, year},                // hours, minutes and seconds are dropped
        {"ymd", year + month + 2 * day, {-40}, year + month},
        {"hm", -12, {-50}, -1},
        {"hm", 2.5, {108}, 2.5},
    };
    expectNumbers(std::begin(cases), std::end(cases), 1e-6);
}

TEST(EntryKeys, DurationRuleKeepsTheLastCode)
{
    KeysFixture f;
    EntryField& field = f.type("hm", 1.2345, {706});
    EXPECT_EQ(field.pendingOp, 706);
    // Any write keeps whole seconds: 1.2345 hours is 4444.2 seconds.
    EXPECT_NEAR(field.currentValue()->numericValue(), 4444.0 / 3600, 1e-6);
    f.editor->finish();
    EXPECT_EQ(field.pendingOp, 101);
}

struct TimeCase {
    const char* field;
    int hour, minute;
    Keys keys;
    int newHour, newMinute;
};

TEST(EntryKeys, TimeRuleTypesHoursAndMinutes)
{
    const TimeCase cases[] = {
        {"time24", 9, 20, {1, 3}, 13, 0},
        {"time12", 21, 20, {1, 3}, 15, 0},          // 13 is past 12: the hour is 3, still pm
        {"time12", 9, 20, {1, 2}, 0, 0},            // 12 am is midnight
        {"time12", 21, 20, {1, 2}, 12, 0},          // 12 pm is noon
        {"time12", 9, 20, {711}, 21, 20},
        {"time12", 21, 20, {711}, 9, 20},
        {"time24", 9, 20, {711}, 9, 20},            // no am and pm on a 24-hour clock
        {"time24", 9, 20, {312, 4, 7}, 0, 47},
        {"time24", 9, 20, {312, 4, 7, 8}, 0, 8},    // 78 minutes is too many
        {"time24", 9, 20, {2, 9}, 9, 0},            // and 29 hours
        {"time24", 13, 20, {106}, 1, 20},
        {"time24", 13, 20, {312, 106}, 13, 2},
        {"time24", 13, 0, {312, 106}, 1, 0},        // no minutes: the hours lose a digit
        {"time24", 0, 45, {106}, 0, 4},             // no hours: the minutes do
        {"time12", 0, 30, {106}, 1, 30},            // midnight shows as 12 am
        {"time24", 9, 20, {312, 310, 5}, 5, 0},
        {"stamp", 21, 20, {7}, 7, 0},               // 'at' is no day period: 24 hours
        {"stamp", 21, 20, {101, 20}, 21, 20},
    };
    for (const TimeCase& c : cases) {
        KeysFixture f;
        const CalendarFields before = f.calendar.fieldsOf(f.at(c.hour, c.minute));
        const EntryField& field = f.type(c.field, f.at(c.hour, c.minute), c.keys);
        const CalendarFields after = f.calendar.fieldsOf(field.currentValue()->numericValue());
        EXPECT_EQ(after.hour, c.newHour) << c.field << " " << c.hour << ":" << c.minute;
        EXPECT_EQ(after.minute, c.newMinute) << c.field << " " << c.hour << ":" << c.minute;
        EXPECT_EQ(after.second, before.second);
        EXPECT_EQ(after.day, before.day);
        EXPECT_EQ(after.month, before.month);
        EXPECT_EQ(after.year, before.year);
    }
}

TEST(EntryKeys, ActivationChoosesTheFirstMode)
{
    const std::pair<const char*, std::int64_t> cases[] = {
        {"feet", 301}, {"inch", 302}, {"time12", 311}, {"stamp", 311}, {"num", -1}, {"hm", -1},
    };
    for (const auto& [id, mode] : cases) {
        KeysFixture f;
        EntryKeyEditor editor(&f.fieldFor(id));
        editor.setHighlightedButton(303);
        editor.keyPressed(1);
        editor.activate();
        EXPECT_EQ(editor.highlightedButton(), mode) << id;
        EXPECT_TRUE(editor.newlyActive()) << id;
    }
}

TEST(EntryKeys, ModeKeysChangeNoValue)
{
    KeysFixture f;
    EntryField& feet = f.type("feet", 4.5, {});
    const ValuePtr before = feet.currentValue();
    EXPECT_FALSE(f.editor->keyPressed(302));
    EXPECT_EQ(f.editor->highlightedButton(), 302);
    EXPECT_EQ(feet.currentValue(), before);
    EXPECT_TRUE(f.editor->newlyActive());

    EntryField& angle = f.type("angle", 30, {});
    EXPECT_FALSE(f.editor->keyPressed(5));
    EXPECT_EQ(angle.rawString(), "30");
}

TEST(EntryKeys, FinishingLeavesTheModeAndCompletesNoNumber)
{
    KeysFixture f;
    EntryField& feet = f.type("feet", 4.5, {302});
    feet.changeOp(102);
    f.editor->finish();
    EXPECT_EQ(f.editor->highlightedButton(), -1);
    EXPECT_EQ(feet.pendingOp, -1);
    EXPECT_NEAR(feet.currentValue()->numericValue(), 4.5, 1e-9);

    // A pending operation on a number is completed by equals, which is no
    // digit to append.
    EntryField& number = f.typeText("num", "12", {});
    number.changeOp(103);
    f.editor->finish();
    EXPECT_EQ(number.rawString(), "12");
}

TEST(EntryKeys, FinishedNumbersShowNoDanglingPoint)
{
    // Typed from a fresh activation, then finished (Return or a tap
    // elsewhere): the value left is the one typing the digits alone leaves.
    const TextCase cases[] = {
        {"num", "0", {3, 3, 20, 5, 106}, "33"}, // 33.5, backspaced to 33.
        {"num", "0", {3, 3, 20}, "33"},         // the point typed last
        {"num", "0", {20}, "0"},                // a point alone is zero
        {"num", "0", {4, 108, 20}, "-4"},       // the sign stays
        {"num", "0", {3, 3, 20, 5}, "33.5"},    // decimals stay as typed
        {"num", "0", {3, 20, 5, 0}, "3.50"},
        {"text", "", {1, 2, 20}, "12."},         // a code keeps its point
    };
    for (const TextCase& c : cases) {
        KeysFixture f;
        EntryField& field = f.typeText(c.field, c.start, c.keys);
        f.editor->finish();
        EXPECT_EQ(field.rawString(), c.text) << c.field << " keys ending " << c.keys.back();
    }

    // Angles are typed by their keypad, which writes the text; finishing
    // completes them the same way.
    KeysFixture f;
    EntryField& angle = f.typeText("angle", "33.", {});
    f.editor->finish();
    EXPECT_EQ(angle.rawString(), "33");
}

TEST(EntryKeys, ClearEmptiesTextCodesAndZeroesNumbers)
{
    KeysFixture f;
    f.typeText("text", "0042", {});
    f.editor->clear();
    EXPECT_EQ(f.fieldFor("text").rawString(), "");
    f.typeText("num", "42", {});
    f.editor->clear();
    EXPECT_EQ(f.fieldFor("num").rawString(), "0");
}

struct TypedCase {
    const char* field;
    double start;
    const char* chars;
    double value;
    const char* refused = "";
};

void expectTyped(std::initializer_list<TypedCase> cases)
{
    for (const TypedCase& c : cases) {
        KeysFixture f;
        SCOPED_TRACE(std::string(c.field) + " typing " + c.chars);
        EXPECT_NEAR(f.typeChars(c.field, c.start, c.chars).currentValue()->numericValue(), c.value, 1e-9);
        EXPECT_EQ(f.refused, c.refused);
    }
}

TEST(EntryKeys, LengthsAreTypedAsPeopleWriteThem)
{
    expectTyped({
        {"feet", 7.25, "10'6\"", 10.5},
        {"feet", 7.25, "10'6 3/8\"", 10 + 6.375 / 12},
        {"feet", 7.25, "10'-6-3/8\"", 10 + 6.375 / 12},
        {"feet", 7.25, "6 3/8\"", 6.375 / 12},
        {"feet", 7.25, "5'", 5},
        {"feet", 7.25, "2.5", 2.5},                        // decimal feet: 2' 6"
        {"feet", 7.25, "-2'3", -2.25},
        {"feet", 7.25, "1,234", 1, ",234"},                // refused from the "," on: never 1.234 or 1234
        {"feet", 7.25, "1,\b234", 1234, ","},              // Backspace takes the refused key back
        {"feet", 7.25, "10'6\b", 10},
        {"feet", 7.25, "\b", 7},                            // Backspace edits the shown 7' 3"
        {"feet", 7.25, "\b\b\b\b", 0},
        {"feet", 7.25, "'", 7.25},                          // a mark alone chooses its part
        {"feet", 7.25, "\"6", 0.5},                         // inches chosen: a new 0' 6"
        {"feet", 7.25, "123456789012345678", 123456789012345, "678"},
        {"inch", 9.5, "3 1/2", 3.5},
        {"inch", 9.5, "5.5", 5.5},
        {"inch", 9.5, "6-3/8\"", 6.375},
        {"inch", 9.5, "/3/8", 0.375},                       // the fraction chosen first
        {"inch", 9.5, "\b", 9},                             // 9 1/2 loses its half
        {"inch", 9.5, "3x", 3, "x"},
    });
}

TEST(EntryKeys, HoursTakeTheirPointAndColon)
{
    expectTyped({
        {"hm", 16, "1:30", 1.5},
        {"hm", 16, "1.5", 1.5},
        {"hm", 16, "5.5", 5.5},
        {"hm", 16, ":45", 0.75},
        {"hm", 16, "1:75", 1, "75"},
        {"hm", 16, "\b", 1},                                // 16 loses a digit
        {"hm", 1.5, "\b", 1.05},                            // 1:30 becomes 1:3
        {"dhm", 50, "2d 4:30", 52.5},
        {"dhm", 50, "30:15", 30.25},
        {"ymd", 50, "3", 3 * 8760},                         // years come first
        {"ymd", 50, "3.", 3 * 8760, "."},
    });
}

TEST(EntryKeys, NumbersTakeThousandsSeparatorsAndNoMoreDigitsThanTheyHold)
{
    const struct {
        const char* field;
        const char* start;
        const char* chars;
        const char* text;
        const char* refused;
    } cases[] = {
        {"num", "7", "1,234", "1234", ""},
        {"num", "7", "1,234.5", "1234.5", ""},
        {"num", "7", "1.5,", "1.5", ","},
        {"num", "7", "12x34", "12", "x34"},
        {"num", "7", "1.2.3", "1.2", ".3"},
        {"num", "7", "1234567890123456789", "123456789012345", "6789"},
        {"num", "7", "0.000001234567890123456", "0.00000123456789012345", "6"},
        {"text", "", "007,", "007", ","},
    };
    for (const auto& c : cases) {
        KeysFixture f;
        SCOPED_TRACE(std::string(c.field) + " typing " + c.chars);
        EXPECT_EQ(f.typeCharsAfterText(c.field, c.start, c.chars).rawString(), c.text);
        EXPECT_EQ(f.refused, c.refused);
    }
}

TEST(EntryKeys, KeypadDigitsStopWhereANumberIsNoLongerExact)
{
    KeysFixture f;
    const Keys sixteenNines(16, 9);
    EntryField& feet = f.type("feet", 1, sixteenNines);
    EXPECT_EQ(feet.currentValue()->numericValue(), 999999999999999.0);
    EXPECT_TRUE(f.editor->keyRefused());
    f.editor->keyPressed(106);
    EXPECT_FALSE(f.editor->keyRefused());
    // Hours are kept as seconds, which is no longer exact at that size.
    EXPECT_NEAR(f.type("hm", 1, {705, 51, 52, 53, 54, 55, 56, 57, 58, 59, 50, 51, 52, 53, 54, 55, 56})
                    .currentValue()->numericValue(),
                123456789012345.0, 1);
    EXPECT_TRUE(f.editor->keyRefused());
}

struct TypedTime {
    const char* field;
    int hour, minute;
    const char* chars;
    int newHour, newMinute;
    const char* refused = "";
};

TEST(EntryKeys, TimesAreTypedAsPeopleWriteThem)
{
    const TypedTime cases[] = {
        {"time12", 9, 20, "730p", 19, 30},
        {"time12", 9, 20, "7:30p", 19, 30},
        {"time12", 9, 20, "0730", 7, 30},
        {"time12", 9, 20, "19:30", 19, 30},
        {"time12", 9, 20, "6:45a", 6, 45},
        {"time12", 9, 20, "12a", 0, 0},
        {"time24", 9, 20, "13:75", 13, 0, "75"},             // refused at the 7
        {"time24", 9, 20, "25:00", 2, 0, ":00"},             // refused at the ":"
        {"time12", 9, 20, "p", 21, 20},                      // alone, "p" moves to the afternoon
        {"time12", 21, 20, "p", 21, 20},
        {"time24", 9, 20, ":45", 0, 45},                     // the minutes chosen first
        {"time24", 9, 20, "\b", 9, 2},                       // 9:20 becomes 9:2
        {"stamp", 21, 20, "7:05", 7, 5},
    };
    for (const TypedTime& c : cases) {
        KeysFixture f;
        SCOPED_TRACE(std::string(c.field) + " typing " + c.chars);
        const EntryField& field = f.typeChars(c.field, f.at(c.hour, c.minute), c.chars);
        const CalendarFields after = f.calendar.fieldsOf(field.currentValue()->numericValue());
        EXPECT_EQ(after.hour, c.newHour);
        EXPECT_EQ(after.minute, c.newMinute);
        EXPECT_EQ(after.day, 14) << "the day stays";
        EXPECT_EQ(f.refused, c.refused);
    }
}

// Delete clears and starts over: whatever part was chosen, what is typed
// next begins the value.
TEST(EntryKeys, ClearStartsOverAtTheFirstPart)
{
    KeysFixture f;
    EntryField& feet = f.type("feet", 7.25, {303});
    f.editor->clear();
    f.editor->activate();
    EXPECT_EQ(f.editor->highlightedButton(), 301);
    f.typeMore("10'6");
    EXPECT_NEAR(feet.currentValue()->numericValue(), 10.5, 1e-9);

    EntryField& time = f.type("time12", f.at(9, 20), {312});
    f.editor->activate();
    f.typeMore("6:45a");
    const CalendarFields after = f.calendar.fieldsOf(time.currentValue()->numericValue());
    EXPECT_EQ(after.hour, 6);
    EXPECT_EQ(after.minute, 45);
}

// After keypad taps, typed digits go on as the keypad's digits; a mark
// typed then reads the value as shown.
TEST(EntryKeys, TypingGoesOnFromTappedKeys)
{
    KeysFixture f;
    EntryField& feet = f.type("feet", 7.25, {1, 2});
    f.typeMore("3'4");
    EXPECT_NEAR(feet.currentValue()->numericValue(), 123 + 4.0 / 12, 1e-9);
    EXPECT_EQ(f.editor->segmentCode(), 302);

    EntryField& inch = f.type("inch", 9.5, {206});
    f.typeMore("2");
    EXPECT_NEAR(inch.currentValue()->numericValue(), 2.375, 1e-9);

    EntryField& hours = f.type("hm", 16, {705, 52});
    f.typeMore(":3");
    EXPECT_NEAR(hours.currentValue()->numericValue(), 2.05, 1e-9);
    EXPECT_EQ(f.editor->segmentCode(), 706);
}

} // namespace
} // namespace fb
