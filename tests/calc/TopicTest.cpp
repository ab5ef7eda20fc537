// Topics: building with state, presets and preferences; saving; tape and
// share records; rebuilding from a tape record. Entry and spacer fields.
#include "core/calc/CalcField.h"
#include "core/calc/EntryField.h"
#include "core/calc/SpacerField.h"
#include "core/calc/TextField.h"
#include "core/library/Tape.h"
#include "tests/calc/CalcFixture.h"

namespace fb {
namespace {

using test::CalcFixture;
using test::fieldOf;

// Length "len" (feet, sent to the tape), its area "area", a hidden count and
// a passage.
struct PlotFixture : CalcFixture {
    // The content includes a field of an unknown type so that building can be seen to skip it.
    PlotFixture()
    {
        field({{"fieldId", "len"}, {"fieldType", "entry"}, {"label", "Length"}, {"unitTypeId", "2"},
               {"defaultUnitsId", "1"}, {"defaultValue", "10"}, {"sendToTape", "YES"}});
        field({{"fieldId", "area"}, {"fieldType", "calc"}, {"shortLabel", "Area"}, {"unitTypeId", "1"},
               {"defaultUnitsId", "1"}, {"equation", "len*len"}, {"sendToTape", "YES"}});
        field({{"fieldId", "count"}, {"fieldType", "entry"}, {"unitTypeId", "1"}, {"defaultUnitsId", "1"},
               {"hidden", "YES"}, {"defaultValue", "2"}});
        field({{"fieldId", "note"}, {"fieldType", "text"}, {"text", "Area [[area.formatted]]"}, {"sendToTape", "YES"}});
        // Not among the built fields, which number four with note last.
        field({{"fieldId", "odd"}, {"fieldType", "unknown"}});
    }
};

TEST(Topic, BuildsFieldsInContentOrder)
{
    PlotFixture f;
    auto topic = f.topic();
    EXPECT_EQ(topic->topicId, "t");
    EXPECT_EQ(topic->title, "Test topic");
    EXPECT_EQ(topic->type, "calc");
    // Each build counts a use and stamps lastUsed with the fixture clock shifted to reference-time
    // seconds.
    EXPECT_EQ(topic->useCounter, 1);
    EXPECT_EQ(topic->lastUsed, f.clock.seconds + kUnixToReferenceSeconds);
    ASSERT_EQ(topic->fields.size(), 4u);
    EXPECT_EQ(topic->fields[3]->fieldId, "note");
    EXPECT_EQ(topic->sectionChapterTitle(), "Chapter c");

    // An unknown id, even with a preset, gives a placeholder topic with no fields.
    auto unknown = f.topic("nothing@len=3");
    EXPECT_EQ(unknown->topicId, "???");
    EXPECT_EQ(unknown->title, "Unknown Topic");
    EXPECT_TRUE(unknown->fields.empty());
}

TEST(Topic, SavesAndRestoresState)
{
    PlotFixture f;
    {
        auto topic = f.topic();
        fieldOf<EntryField>(*topic, "len").changeUnits("2");
        fieldOf<EntryField>(*topic, "len").changeValue("4");
        topic->refreshFields();
    }
    // State sits in librarystate.plist under topics, then the topic id, and each field's record
    // sits under fields by its id.
    const DictRef state = f.io.read(f.documents.file("librarystate.plist"))->dict()->getDict("topics")->getDict("t");
    ASSERT_TRUE(state);
    EXPECT_EQ(state->getString("useCounter"), "1");
    // The units preference in force at the save is kept, so a later build can tell whether it
    // changed.
    EXPECT_EQ(state->getString("unitsPref"), "us");
    const DictRef len = state->getDict("fields")->getDict("len");
    EXPECT_EQ(len->getString("value"), "4");
    EXPECT_EQ(len->getString("unitsId"), "2");
    EXPECT_EQ(state->getDict("fields")->getDict("area")->getString("format"), "0.2");

    // The second build counts a second use and restores len as 4 in units 2, shown as 4 m. Area
    // squares the length in feet: 4 m is about 13.123 ft, and its square is 172.22.
    auto again = f.topic();
    EXPECT_EQ(again->useCounter, 2);
    again->refreshFields();
    EXPECT_EQ(again->fieldForId("len")->convertedStringValue(), "4 m");
    EXPECT_EQ(again->fieldForId("area")->rawString(), "172.22");
}

TEST(Topic, PresetNeedsAStateRecord)
{
    PlotFixture f;
    // A preset applies only once a state record exists. The first build shows the default 10,
    // after the save the preset sets 3, and a preset with no value leaves len at 3.
    auto fresh = f.topic("t@len=3");
    EXPECT_EQ(fresh->fieldForId("len")->rawString(), "10");
    fresh->saveState();
    auto preset = f.topic("t@len=3");
    EXPECT_EQ(preset->fieldForId("len")->rawString(), "3");
    auto noValue = f.topic("t@len");
    EXPECT_EQ(noValue->fieldForId("len")->rawString(), "3");
}

// A layout pass saves the topic whether or not anything changed; the state
// file is written only for a change. The file is overwritten by hand in
// between, so a write shows as the marker gone.
TEST(Topic, SavingWritesTheStateFileOnlyForAChange)
{
    CalcFixture f;
    f.content.field("t", {{"fieldId", "len"}, {"fieldType", "entry"}, {"unitTypeId", "1"}, {"defaultUnitsId", "1"},
                          {"defaultValue", "1"}});
    f.content.field("t", {{"fieldId", "rate"}, {"fieldType", "entry"}, {"unitTypeId", "1"}, {"defaultUnitsId", "1"},
                          {"global", "YES"}, {"defaultValue", "1"}});
    auto topic = f.topic();
    topic->saveState();
    const std::string path = f.documents.file("librarystate.plist");
    // The file is overwritten with a dictionary holding only a marker key, so written() can detect
    // a fresh write by the marker's absence.
    auto marker = PlistDict::make();
    marker->set("marker", "YES");
    const auto written = [&] {
        const auto root = f.io.read(path);
        // A missing or unreadable file also counts as written.
        return !(root && root->dict() && root->dict()->contains("marker"));
    };

    f.io.write(path, marker);
    // Saving an unchanged topic leaves the file untouched.
    topic->saveState();
    EXPECT_FALSE(written()) << "nothing changed";
    // The new build raises useCounter in the state tree only.
    auto reopened = f.topic();
    reopened->saveState();
    EXPECT_FALSE(written()) << "a use counted alone waits for the next write";
    EXPECT_EQ(f.library->topicStates->getDict("t")->getString("useCounter"), "2") << "but is in the tree";

    fieldOf<EntryField>(*topic, "len").changeValue("2");
    topic->saveState();
    EXPECT_TRUE(written()) << "a value changed";

    // The marker is put back so the next write shows on its own.
    f.io.write(path, marker);
    // A change to only the global field is enough to write the file.
    fieldOf<EntryField>(*topic, "rate").changeValue("3");
    topic->saveState();
    EXPECT_TRUE(written()) << "a global field's record changed";
}

TEST(Topic, GlobalFieldsShareTheirState)
{
    CalcFixture f;
    // A second topic u in the same chapter. Both topics carry the global field rate.
    f.content.topic("u", "c");
    for (const char* topicId : {"t", "u"})
        f.content.field(topicId, {{"fieldId", "rate"}, {"fieldType", "entry"}, {"unitTypeId", "1"},
                                  {"defaultUnitsId", "1"}, {"global", "YES"}, {"defaultValue", "1"}});
    auto t = f.topic("t");
    fieldOf<EntryField>(*t, "rate").changeValue("7");
    t->saveState();
    // A value saved from t for the global rate is what u builds with. The record sits in
    // globalStates under the field id, apart from both topics.
    auto u = f.topic("u");
    EXPECT_EQ(u->fieldForId("rate")->rawString(), "7");
    EXPECT_EQ(f.library->globalStates->getDict("rate")->getString("value"), "7");
}

TEST(Topic, PreferencesChangedSinceTheLastSaveConvertOnBuild)
{
    PlotFixture f;
    f.topic()->saveState();
    // The first save recorded us, so this switch to metric before the next build makes that build
    // convert len.
    f.library->unitsPref = "metric";
    auto topic = f.topic();
    // Rounded to the decimals typed ("10" has none), and to as many more as
    // keep the rounding below 0.05 %: 3.05 would still be 0.07 % off.
    EXPECT_EQ(topic->fieldForId("len")->convertedStringValue(), "3.048 m");
    // Typing 10.00 under metric replaces the converted value, and the next build keeps it as
    // typed, with two decimals.
    fieldOf<EntryField>(*topic, "len").changeValue("10.00");
    topic->saveState();
    auto again = f.topic();
    EXPECT_EQ(again->fieldForId("len")->convertedStringValue(), "10.00 m");
    again->saveState();
    f.library->unitsPref = "us";
    // Switched back to us, 10.00 m converts to 32.81 ft, keeping the two decimals typed.
    EXPECT_EQ(f.topic()->fieldForId("len")->convertedStringValue(), "32.81 ft");
}

// A preference switched and switched back before any edit gives back what
// was typed, in the open topic as in one rebuilt from the state file; an edit
// in between ends that, and the switch back converts the edited value.
TEST(Topic, APreferenceSwitchedBackRestoresTheTypedValue)
{
    struct Case {
        const char* typed;
        const char* switched;  // in metres or euros
        const char* convertedBack; // after an edit in metres or euros
        bool money;
    };
    const Case cases[] = {
        {"24", "7.315 m", "23.999 ft", false}, // 7.32 would be 0.07 % off
        {"400", "121.9 m", "399.9 ft", false}, // 122 would be 0.07 % off
        {"0.25", "0.0762 m", "0.2500 ft", false},
        {"42", "€21.00", "$42.00", true}, // money keeps cents
        {"4.5", "€2.25", "$4.50", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        PlotFixture f;
        f.field({{"fieldId", "price"}, {"fieldType", "entry"}, {"unitTypeId", "5"}, {"defaultUnitsId", "1"},
                 {"defaultValue", "1"}});
        const std::string id = c.money ? "price" : "len";
        const std::string typedShown = c.money ? std::string("$") + c.typed : std::string(c.typed) + " ft";
        // A reference into the open library's preference, so both switchTo and the plain
        // assignments below set what the next build reads.
        std::string& pref = c.money ? f.open().moneyPref : f.open().unitsPref;
        const std::string away = c.money ? "2" : "metric", home = c.money ? "1" : "us";
        // Sets the library preference and passes it to every field of the open topic, as the
        // settings screen does.
        const auto switchTo = [&](Topic& topic, const std::string& to) {
            pref = to;
            for (auto& field : topic.fields)
                c.money ? field->changeMoneyPref(to) : field->changeUnitsPref(to);
        };
        // A new lookup on each call, so it returns the record as the latest save left it.
        const auto record = [&] { return f.library->stateDictForTopic("t")->getDict("fields")->getDict(id); };
        auto topic = f.topic();
        auto& field = fieldOf<EntryField>(*topic, id);
        field.changeValue(c.typed);
        // The exact value before any switch, compared with the value after switching back.
        const CalcValue typed = *field.value();

        // In the open topic, as the settings screen switches it.
        switchTo(*topic, away);
        EXPECT_EQ(field.convertedStringValue(), c.switched);
        switchTo(*topic, home);
        // Switching back with no edit in between gives the typed value exactly, not a second
        // conversion.
        EXPECT_EQ(*field.value(), typed);
        EXPECT_EQ(field.convertedStringValue(), typedShown);

        // Through the state file: each build converts what the last one saved.
        switchTo(*topic, away);
        topic->saveState();
        // A save made while switched away keeps beforeSwitch in the record, which a build under
        // the home preference uses to restore the typed value.
        EXPECT_TRUE(record()->contains("beforeSwitch"));
        // The topic is dropped and the preference is set directly, so only the state file carries
        // the switch into the rebuild.
        topic.reset();
        pref = home;
        auto rebuilt = f.topic();
        EXPECT_EQ(*rebuilt->fieldForId(id)->value(), typed);
        rebuilt->saveState();
        // Once the rebuild has restored the value, its save drops beforeSwitch.
        EXPECT_FALSE(record()->contains("beforeSwitch"));

        // An edit after the switch is what the switch back converts.
        pref = away;
        rebuilt = f.topic();
        auto& edited = fieldOf<EntryField>(*rebuilt, id);
        EXPECT_EQ(edited.convertedStringValue(), c.switched);
        // Retyping the shown text counts as an edit and removes beforeSwitch, so the switch home
        // converts the edited value: 7.315 m gives 23.999 ft rather than 24 ft.
        edited.changeValue(edited.rawString());
        rebuilt->saveState();
        EXPECT_FALSE(record()->contains("beforeSwitch"));
        switchTo(*rebuilt, home);
        EXPECT_EQ(edited.convertedStringValue(), c.convertedBack);
    }
}

// The value under "value" is what builds without the record read; when one
// of them changed it, the record no longer applies.
TEST(Topic, ARecordOfAValueChangedSinceIsIgnored)
{
    PlotFixture f;
    auto topic = f.topic();
    fieldOf<EntryField>(*topic, "len").changeValue("24");
    topic->saveState();
    f.open().unitsPref = "metric";
    // A build under metric converts 24 ft to 7.315 in units 2 and saves it.
    f.topic()->saveState();
    const DictRef record = f.library->stateDictForTopic("t")->getDict("fields")->getDict("len");
    EXPECT_EQ(record->getString("value"), "7.315");
    EXPECT_EQ(record->getString("unitsId"), "2");
    // Changing value by hand means the record no longer matches its build. The next build under us
    // converts 8 m to 26.25 ft instead of restoring 24.
    record->set("value", "8");
    f.library->unitsPref = "us";
    EXPECT_EQ(f.topic()->fieldForId("len")->convertedStringValue(), "26.25 ft");
}

TEST(Topic, TapeRecordsRebuildTheTopic)
{
    PlotFixture f;
    auto topic = f.topic();
    topic->refreshFields();
    auto record = PlistDict::make();
    // The tape record lists only the fields sent to the tape, in order, so the hidden count is
    // left out. Each entry holds labels, value, type and substituted text.
    topic->saveTapeState(*record);
    EXPECT_EQ(record->getString("title"), "Test topic");
    EXPECT_EQ(record->getArray("fieldList")->strings(), (std::vector<std::string>{"len", "area", "note"}));
    const DictRef fields = record->getDict("fields");
    EXPECT_EQ(fields->getDict("len")->getString("label"), "Length");
    // A missing shortLabel is filled from label, and a missing label from shortLabel, as len and
    // area show.
    EXPECT_EQ(fields->getDict("len")->getString("shortLabel"), "Length");
    EXPECT_EQ(fields->getDict("area")->getString("label"), "Area");
    EXPECT_EQ(fields->getDict("area")->getString("value"), "100.00");
    EXPECT_EQ(fields->getDict("area")->getString("fieldType"), "calc");
    EXPECT_EQ(fields->getDict("note")->getString("text"), "Area 100.00 #");

    auto share = PlistDict::make();
    topic->saveShareState(*share);
    EXPECT_EQ(share->getArray("fieldList")->strings(), (std::vector<std::string>{"len", "area", "note"}));

    Tape tape(f.library.get(), nullptr);
    tape.addSavedTopic(record);
    ASSERT_EQ(tape.savedTopicCount(), 1u);

    fieldOf<EntryField>(*topic, "len").changeValue("1");
    topic->refreshFields();
    // Rebuilt from the tape's record after len changed to 1, the topic gives back 10, the value at
    // the time of the save.
    Topic reopened("t", f.library.get(), *tape.savedTopics->dictAt(0));
    EXPECT_EQ(reopened.fieldForId("len")->rawString(), "10");
    EXPECT_EQ(reopened.fieldForId("area")->rawString(), "0.00"); // recomputed on the next pass
    reopened.refreshFields();
    EXPECT_EQ(reopened.fieldForId("area")->rawString(), "100.00");
}

TEST(EntryField, ReadsItsDescriptionAndState)
{
    CalcFixture f;
    // hidden "yes" in lower case does not make the field hidden, as the check below expects.
    f.field({{"fieldId", "a"}, {"fieldType", "entry"}, {"unitTypeId", "2"}, {"defaultUnitsId", "2"}, {"hidden", "yes"}})
        .field({{"fieldId", "today"}, {"fieldType", "entry"}, {"unitTypeId", "6"}, {"defaultUnitsId", "1"},
                {"defaultValue", "now"}});
    // A record of another family: the description's unit reads the number.
    auto state = f.open().stateDictForTopic("t");
    // This record's unitTypeId differs from the description's. Its value 12 is kept but read in
    // the description's default units, shown as 12 m.
    auto records = PlistDict::make();
    auto a = PlistDict::make();
    a->set("value", "12");
    a->set("unitTypeId", "9");
    a->set("unitsId", "1");
    records->set("a", a);
    state->set("fields", records);
    auto topic = f.topic();

    auto& entry = fieldOf<EntryField>(*topic, "a");
    EXPECT_FALSE(entry.hidden);
    EXPECT_EQ(entry.currentUnits->unitsId, "2");
    EXPECT_EQ(entry.convertedStringValue(), "12 m");
    // stringForKey has no answer for "fieldId" in this case. The substitution tag uses the
    // lower-case fieldid.
    EXPECT_EQ(entry.stringForKey("fieldId"), std::nullopt);

    auto& today = fieldOf<EntryField>(*topic, "today");
    // reset brings back the default now, taken from the fixture clock and shown as a date.
    today.reset();
    EXPECT_EQ(today.convertedStringValue(), "2020-01-06");
    EXPECT_EQ(today.stringForKey("value"), "599961600.000000");
}

TEST(EntryField, ChangeOperations)
{
    CalcFixture f;
    f.field({{"fieldId", "a"}, {"fieldType", "entry"}, {"unitTypeId", "2"}, {"defaultUnitsId", "1"}});
    auto topic = f.topic();
    auto& a = fieldOf<EntryField>(*topic, "a");

    // changeDoubleValue writes at most six decimals and drops trailing zeros, so 1.23456789
    // becomes 1.234568.
    const std::pair<double, const char*> numbers[] = {{2.5, "2.5"}, {3, "3"}, {1.23456789, "1.234568"}, {-2.5, "-2.5"}};
    for (const auto& [number, text] : numbers) {
        a.changeDoubleValue(number);
        EXPECT_EQ(a.rawString(), text);
    }

    // The separator in 1,000 is accepted. After changeUnits, currentValue is 304.8 while
    // convertedValue stays 1000.
    a.changeValue("1,000");
    a.changeUnits("2");
    EXPECT_EQ(a.currentUnits->unitsId, "2");
    EXPECT_NEAR(a.currentValue()->numericValue(), 304.8, 1e-4);
    EXPECT_NEAR(a.convertedValue()->numericValue(), 1000, 1e-6);
    // A units id the field does not offer is ignored, leaving units 2.
    a.changeUnits("8");
    EXPECT_EQ(a.currentUnits->unitsId, "2");

    // 103 is kept as the pending op. The op 7 leaves it at 103 and sets the error Invalid Op on
    // the current value.
    a.changeOp(103);
    EXPECT_EQ(a.pendingOp, 103);
    a.changeOp(7);
    EXPECT_EQ(a.pendingOp, 103);
    EXPECT_EQ(a.currentValue()->errorString(), "Invalid Op");
}

TEST(SpacerField, LabelsAndTapeEntry)
{
    CalcFixture f;
    f.field({{"fieldId", "x"}, {"fieldType", "entry"}, {"unitTypeId", "1"}, {"defaultUnitsId", "1"}, {"defaultValue", "4"}})
        .field({{"fieldId", "head"}, {"fieldType", "spacer"}, {"label", "Part [[x.formatted]]"}, {"shortLabel", ""},
                {"sendToTape", "YES"}});
    auto topic = f.topic();
    auto& head = fieldOf<SpacerField>(*topic, "head");
    // The label is substituted against the topic, and an empty shortLabel counts as none.
    EXPECT_EQ(head.fieldLabel(), "Part 4 #");
    EXPECT_EQ(head.shortFieldLabel(), std::nullopt);
    auto record = PlistDict::make();
    topic->saveTapeState(*record);
    const DictRef entry = record->getDict("fields")->getDict("head");
    EXPECT_EQ(entry->getString("label"), "Part 4 #");
    // The tape entry holds only the substituted label, with no short or HTML label, and writes
    // spaceSize and split out explicitly.
    EXPECT_FALSE(entry->contains("shortLabel"));
    EXPECT_FALSE(entry->contains("htmlLabel"));
    EXPECT_EQ(entry->getString("spaceSize"), "0");
    EXPECT_EQ(entry->getString("split"), "NO");
}

} // namespace
} // namespace fb
