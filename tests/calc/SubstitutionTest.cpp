// Text substitution: value tags, conditions, loops, calendar tags and the
// tags that write nothing.
#include "core/calc/CalcField.h"
#include "core/calc/EntryField.h"
#include "core/calc/TextField.h"
#include "tests/calc/CalcFixture.h"

namespace fb {
namespace {

using test::CalcFixture;
using test::fieldOf;

// A topic with the entry fields "a" and "b" (plain numbers), "name" (text)
// and "day" (a date), and a loop field "i" running 1, 2, 3.
struct SubstitutionFixture : CalcFixture {
    // The topic is not built here. process builds it on first use, so fields added with field()
    // before the first call are included.
    SubstitutionFixture()
    {
        field({{"fieldId", "a"}, {"fieldType", "entry"}, {"unitTypeId", "1"}, {"defaultUnitsId", "1"}, {"defaultValue", "3"}});
        field({{"fieldId", "b"}, {"fieldType", "entry"}, {"unitTypeId", "1"}, {"defaultUnitsId", "1"}, {"defaultValue", "0"}});
        field({{"fieldId", "name"}, {"fieldType", "entry"}, {"unitTypeId", "3"}, {"defaultUnitsId", "1"}, {"defaultValue", "Ann"}});
        field({{"fieldId", "i"}, {"fieldType", "loop"}, {"start", "1"}, {"end", "3"}, {"increment", "1"},
               {"comparison", "<="}, {"maxCount", "100"}});
    }

    // Substitutes tags in a copy of the text and returns it. defaultReplacement is written for a
    // tag naming an unknown object or key, and is "?" unless given.
    std::string process(const std::string& text, const std::string& defaultReplacement = "?")
    {
        // Built once, after which the same topic is reused, so entry changes made between calls
        // are seen by later calls.
        if (!topic_)
            topic_ = topic();
        std::string result = text;
        topic_->processString(result, defaultReplacement);
        return result;
    }

    // Valid only after process has built the topic, since topic_ is null until then.
    EntryField& entry(const std::string& id) { return fieldOf<EntryField>(*topic_, id); }

    std::unique_ptr<Topic> topic_;
};

// One parameterized case: the suite name, the text to process and the exact result expected.
struct TextCase {
    const char* name;
    const char* text;
    const char* expected;
};

class SubstitutionCases : public ::testing::TestWithParam<TextCase> {};

// Each case gets a fresh fixture, so no topic or loop state carries over between cases.
TEST_P(SubstitutionCases, Writes)
{
    SubstitutionFixture f;
    EXPECT_EQ(f.process(GetParam().text), GetParam().expected);
}

// A tag is [[object.key]] or [[object.directive.argument]]. Keys are case sensitive, but the
// directives if, else and endif are not. Five dotted parts write nothing, and an unclosed tag
// takes the rest of the text and writes the default. value gives six decimals, and formatted gives
// the field's format with its unit label. A condition with no argument is false. else and endif
// belong only to their own object's condition, so another object's else inside is ignored and its
// following text is written. Loop values show fifteen decimals, and count after the loop is one
// past the last pass.
INSTANTIATE_TEST_SUITE_P(
    Substitution, SubstitutionCases,
    ::testing::Values(
        TextCase{"NoTags", "plain <b>text</b>", "plain <b>text</b>"},
        TextCase{"TagFirst", "[[a]] is [[name.formatted]]", "3.000000 is Ann"},
        TextCase{"Keys", "[[a.value]] [[a.formatted]] [[a.fieldid]] [[topic.title]]", "3.000000 3 # a Test topic"},
        TextCase{"KeysAreCaseSensitive", "[[a.fieldId]]|[[a.Value]]", "?|?"},
        TextCase{"UnknownObjectWritesTheDefault", "<[[nobody.value]]>", "<?>"},
        TextCase{"TooManyParts", "<[[a.if.value.x.y]]>", "<>"},
        TextCase{"UnclosedTagRunsToTheEnd", "x[[a.value and more", "x?"},
        TextCase{"ConditionTrue", "[[a.if.value]]X[[a.else]]Y[[a.endif]]Z", "XZ"},
        TextCase{"ConditionFalse", "[[b.if.value]]X[[b.else]]Y[[b.endif]]Z", "YZ"},
        TextCase{"ConditionWithoutArgument", "[[a.if]]X[[a.else]]Y[[a.endif]]", "Y"},
        TextCase{"DirectivesInAnyCase", "[[a.IF.value]]X[[a.ELSE]]Y[[a.EndIf]]", "X"},
        TextCase{"NotEmpty", "[[name.ifnotempty.value]]N[[name.endif]][[b.ifnotempty.nothing]]E[[b.endif]]", "N"},
        TextCase{"Odd", "[[a.ifodd.value]]odd[[a.else]]even[[a.endif]]", "odd"},
        TextCase{"NestedOnTwoFields", "[[a.if.value]]A[[b.if.value]]B[[b.else]]notB[[b.endif]]a[[a.endif]].", "AnotBa."},
        TextCase{"InnerElseOfUnopenedCondition", "[[b.if.value]]B[[a.if.value]]A[[a.else]]notA[[a.endif]]b[[b.endif]].", "."},
        TextCase{"ElseOfAnotherObjectIgnored", "[[a.if.value]]A[[b.else]]B[[a.endif]]", "AB"},
        TextCase{"Loop", "[[i.loop]]<[[i.value]]>[[i.next]]!", "<1.000000000000000><2.000000000000000><3.000000000000000>!"},
        TextCase{"LoopCount", "[[i.loop]][[i.count]][[i.next]] [[i.count]]", "123 4"},
        TextCase{"NestedLoops", "[[i.loop]][[a.if.value]][[i.count]][[a.endif]],[[i.next]]", "1,2,3,"},
        TextCase{"LoopInsideFalseConditionSkipped", "[[b.if.value]][[i.loop]]x[[i.next]][[b.endif]]end", "end"},
        // Found by fuzzing: the tag went back to the passage's start, writing
        // it again from the middle of its first tag ("A[i.next]]B").
        TextCase{"NextOutsideAnyLoopGoesOn", "A[[i.next]]B", "AB"},
        TextCase{"NextAfterItsLoopEndedGoesOn", "[[i.loop]]x[[i.next]]|[[i.next]]y", "xxx|y"},
        // Found by fuzzing: the next tag of a field that is no loop ended the
        // inner loop, so the outer one went back over the inner loop's start,
        // which restarted the counter: 100,000 passes.
        TextCase{"NextOfAnotherObjectLeavesTheLoopAlone", "[[i.loop]]x[[i.loop]]y[[a.next]][[i.next]]!", "xyyy!"}),
    [](const auto& info) { return std::string(info.param.name); });

// The default stands in for an unknown key on a field, an unknown key on topic, and an unknown
// object alike. An empty default writes nothing.
TEST(Substitution, DefaultReplacementStandsForMissingAnswers)
{
    SubstitutionFixture f;
    EXPECT_EQ(f.process("[[a.nokey]]|[[topic.nokey]]", "0"), "0|0");
    EXPECT_EQ(f.process("[[a.nokey]]|[[nobody.nokey]]", ""), "|");
    EXPECT_EQ(f.process("[[nobody.nokey]]+1", "0"), "0+1");
}

TEST(Substitution, ConditionFollowsTheFieldsSign)
{
    SubstitutionFixture f;
    const std::string text = "[[a.if.value]]X[[a.else]]Y[[a.endif]]Z";
    EXPECT_EQ(f.process(text), "XZ");
    // A condition is true only for a positive value: 3 takes the first branch, while 0, -2 and an
    // empty entry all take the else branch.
    for (const char* typed : {"0", "-2", ""}) {
        // entry() works here because the first process call has already built the topic.
        f.entry("a").changeValue(typed);
        EXPECT_EQ(f.process(text), "YZ") << typed;
    }
}

TEST(Substitution, LoopThatNeverRunsSkipsOnlyItsBody)
{
    SubstitutionFixture f;
    // Start 5 fails <= 3 before the first pass, so only the body is skipped. The text after next,
    // including a later condition, is still processed.
    f.field({{"fieldId", "none"}, {"fieldType", "loop"}, {"start", "5"}, {"end", "3"}, {"increment", "1"},
             {"comparison", "<="}, {"maxCount", "10"}});
    EXPECT_EQ(f.process("a[[none.loop]]body[[none.next]]b[[a.if.value]]c[[a.endif]]"), "abc");
}

TEST(Substitution, CalendarTagsAreWrittenEvenInFalseConditions)
{
    SubstitutionFixture f;
    f.field({{"fieldId", "from"}, {"fieldType", "entry"}, {"unitTypeId", "6"}, {"defaultUnitsId", "1"}});
    f.field({{"fieldId", "to"}, {"fieldType", "entry"}, {"unitTypeId", "6"}, {"defaultUnitsId", "1"}});
    f.field({{"fieldId", "count"}, {"fieldType", "entry"}, {"unitTypeId", "1"}, {"defaultUnitsId", "1"}, {"defaultValue", "3"}});
    f.field({{"fieldId", "mask"}, {"fieldType", "entry"}, {"unitTypeId", "1"}, {"defaultUnitsId", "1"}, {"defaultValue", "62"}});
    // Builds the topic now, with the four fields just added, so entry() can set the dates.
    f.process("");
    const double monday = 600000000 - 10 * 3600 - 40 * 60; // 6 January 2020, midnight UTC
    f.entry("from").changeValue(std::to_string(monday));
    // to is four days after from, the same week's Friday.
    f.entry("to").changeValue(std::to_string(monday + 4 * 86400));

    // Though b is 0, the calendar tag inside the false condition is still written. Monday to
    // Friday counts 4 business days, so the start day is not counted.
    EXPECT_EQ(f.process("[[b.if.value]][[businessDays.from.to]][[b.endif]]"), "4");
    // With mask's value as the weekday set, the same span counts 5, so this count includes the
    // start.
    EXPECT_EQ(f.process("[[weekdayCount.from.to.mask]]"), "5");
    // With count 3, businessDaysTo lands three days after the Monday and dateFromWeekdays two days
    // after. Both write the date as its raw number.
    EXPECT_EQ(f.process("[[businessDaysTo.from.count]]"), std::to_string(monday + 3 * 86400));
    EXPECT_EQ(f.process("[[dateFromWeekdays.from.count.mask]]"), std::to_string(monday + 2 * 86400));
    // With their last argument missing, the counting tags write 0 and businessDaysTo writes the
    // start date unchanged.
    EXPECT_EQ(f.process("[[businessDays.from]]|[[businessDaysTo.from]]|[[weekdayCount.from.to]]"),
              "0|" + std::to_string(monday) + "|0");
}

TEST(Substitution, AccumulatorsRunOnlyInsideLoops)
{
    CalcFixture f;
    // sum is an accumulator that starts from i and adds i on each pass, giving running totals 1,
    // 3, 6 and 10. sq squares the loop value through a new-style tag.
    f.field({{"fieldId", "i"}, {"fieldType", "loop"}, {"start", "1"}, {"end", "4"}, {"increment", "1"},
             {"comparison", "<="}, {"maxCount", "100"}})
        .field({{"fieldId", "sum"}, {"fieldType", "calc"}, {"unitTypeId", "1"}, {"defaultUnitsId", "1"},
                {"equation", "sum+i"}, {"accumulator", "YES"}, {"initialValue", "i"}, {"format", "0.0"}})
        .field({{"fieldId", "sq"}, {"fieldType", "calc"}, {"unitTypeId", "1"}, {"defaultUnitsId", "1"},
                {"equation", "[[i.value]]^2"}, {"oldStyle", "NO"}, {"format", "0.0"}})
        .field({{"fieldId", "table"}, {"fieldType", "text"},
                {"text", "[[i.loop]][[i.count]]:[[sum.formatted]]/[[sq.formatted]] [[i.next]]"}});
    auto topic = f.topic();
    topic->refreshFields();
    // Each pass writes its count, then sum and sq as formatted, label included.
    EXPECT_EQ(fieldOf<TextField>(*topic, "table").processedText, "1:1 #/1 # 2:3 #/4 # 3:6 #/9 # 4:10 #/16 # ");
    // Passes outside any loop do not add to sum again, so it stays at the last loop total of 10.
    topic->refreshFields();
    topic->refreshFields();
    EXPECT_EQ(topic->fieldForId("sum")->rawString(), "10");
}

TEST(LoopField, PassesFollowTheComparison)
{
    struct Case {
        std::string start, end, increment, comparison, maxCount;
        std::string expected;
    };
    // Most comparisons keep running while value compared with end holds. "=" instead stops once
    // the value equals end, so 0 by 2 to 10 stops before 10. maxCount caps the passes, at five for
    // 0 to 100 by 1, and an empty maxCount allows none. Tags in start, end and increment use k's
    // default 2, giving 2, 4 and 6.
    const Case cases[] = {
        {"0", "100", "1", "<", "5", "0,1,2,3,4,"},
        {"0", "10", "2", "=", "50", "0,2,4,6,8,"},
        {"3", "1", "-1", ">=", "10", "3,2,1,"},
        {"1", "3", "1", ">", "10", ""},
        {"1", "3", "1", "<=", "", ""},
        // The start is checked itself, not the value after it.
        {"1", "1", "1", "<=", "10", "1,"},
        {"1", "1.5", "1", "<=", "10", "1,"},
        {"1", "0.5", "1", "<=", "10", ""},
        {"1", "1", "1", "<", "10", ""},
        {"[[k.value]]", "[[k.value]]*3", "[[k.value]]", "<=", "10", "2,4,6,"},
    };
    for (const Case& c : cases) {
        CalcFixture f;
        // A fresh fixture and topic for each case.
        f.field({{"fieldId", "k"}, {"fieldType", "entry"}, {"unitTypeId", "1"}, {"defaultUnitsId", "1"}, {"defaultValue", "2"}})
            .field({{"fieldId", "n"}, {"fieldType", "loop"}, {"start", c.start}, {"end", c.end}, {"increment", c.increment},
                    {"comparison", c.comparison}, {"maxCount", c.maxCount}});
        auto topic = f.topic();
        std::string text = "[[n.loop]][[n.value]],[[n.next]]";
        // An empty default makes unknown tags write nothing.
        topic->processString(text, "");
        // Trim the fifteen decimals of the loop value for the comparison.
        std::string shown;
        // Skips exactly the sixteen characters of ".000000000000000": p += 15 plus the loop's own
        // increment. Other text is copied unchanged.
        for (std::size_t p = 0; p < text.size(); ++p) {
            if (text.compare(p, 16, ".000000000000000") == 0)
                p += 15;
            else
                shown += text[p];
        }
        EXPECT_EQ(shown, c.expected) << c.start << c.comparison << c.end;
    }
}

// The text after a loop can tell a table cut short by the pass limit from
// one that reached its end, the last pass landing on the limit included.
TEST(LoopField, SaysWhenItStoppedAtItsPassLimit)
{
    struct Case {
        const char* end;
        const char* expected;
    };
    // With a limit of five passes, end 6 or 1200 is cut short. End 5 reaches its end exactly on
    // the fifth pass, so it counts as whole.
    const Case cases[] = {
        {"6", "12345 cut"}, {"5", "12345 whole"}, {"4", "1234 whole"}, {"1200", "12345 cut"}};
    for (const Case& c : cases) {
        CalcFixture f;
        f.field({{"fieldId", "n"}, {"fieldType", "loop"}, {"start", "1"}, {"end", c.end}, {"increment", "1"},
                 {"comparison", "<="}, {"maxCount", "5"}});
        auto topic = f.topic();
        // stoppedAtLimit is read after next, once the passes are done.
        std::string text = "[[n.loop]][[n.count]][[n.next]] [[n.if.stoppedAtLimit]]cut[[n.else]]whole[[n.endif]]";
        topic->processString(text, "");
        EXPECT_EQ(text, c.expected) << c.end;
    }
}

TEST(LoopField, EqualsRunsUntilTheCountWhenTheEndIsMissed)
{
    CalcFixture f;
    f.field({{"fieldId", "n"}, {"fieldType", "loop"}, {"start", "0"}, {"end", "9"}, {"increment", "2"},
             {"comparison", "="}, {"maxCount", "50"}});
    auto topic = f.topic();
    std::string text = "[[n.loop]]x[[n.next]]";
    // 0, 2, 4 and so on never equal 9, so the "=" loop only stops when maxCount ends it at 50
    // passes.
    topic->processString(text, "");
    EXPECT_EQ(text, std::string(50, 'x'));
}

} // namespace
} // namespace fb
