// The topic screen on the sample library's own calculators: every kind of
// keypad opens on a field of the sample, a choice in a list keypad is kept
// and recalculates, and looked-up values follow the fields they read while
// never taking the keyboard themselves.
#include "tests/ui_topic/TopicScreenFixture.h"
#include "ui/base/FittingLabel.h"
#include "ui/base/RichTextView.h"
#include "ui/keypads/CalcKeypadController.h"
#include "ui/keypads/DateKeypadController.h"
#include "ui/keypads/DurationKeypadController.h"
#include "ui/keypads/LengthKeypadController.h"
#include "ui/keypads/ListKeypadController.h"
#include "ui/keypads/NumericKeypadController.h"
#include "ui/keypads/PanelList.h"
#include "ui/keypads/WeekdayKeypadController.h"
#include "ui/topic/FieldRow.h"
#include "ui/topic/LookupFieldController.h"
#include "ui/topic/TextFieldController.h"
#include "ui/base/UiFonts.h"
#include "ui/base/ScreenServices.h"

#include <QScrollBar>

#include <gtest/gtest.h>

#include <functional>

namespace fb::test {
namespace {

struct SampleTopicTest : TopicScreenFixture, ::testing::Test {
    SampleTopicTest()
    {
        env.resourceDir = FIELDBOOK_SAMPLE_DIR;
        library = std::make_unique<Library>(env);
    }

    FieldRow* row(const std::string& id) const { return named<FieldRow>(QString::fromStdString("field:" + id)); }
    // What the row shows; a passage's lines joined by spaces.
    std::string shown(const std::string& id) const { return row(id)->accessibleValue().simplified().toStdString(); }
    std::string activeId() const
    {
        FieldController* active = area().activeField();
        return active ? active->fieldId().value_or("?") : "none";
    }

    // A tap in the middle of the row, away from the page-turning sides.
    void tapRow(const std::string& id)
    {
        FieldRow* tapped = row(id);
        ASSERT_NE(tapped, nullptr) << id;
        QTest::mouseClick(tapped, Qt::LeftButton, {}, tapped->rect().center());
        settle();
    }
    void pressKey(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(QApplication::focusWidget(), key, modifiers);
        settle();
    }
    void typeKeys(const QString& text)
    {
        QTest::keyClicks(QApplication::focusWidget(), text);
        settle();
    }

    // A tap on a row of the list keypad that the field shows.
    void chooseRow(const std::string& id, int index)
    {
        auto* keypad = dynamic_cast<ListKeypadController*>(controller(id)->currentKeypad());
        ASSERT_NE(keypad, nullptr);
        PanelList* list = keypad->listTable();
        list->scrollToRow({0, index});
        const QPoint centre = list->rectForRow({0, index}).center() - QPoint(0, list->verticalScrollBar()->value());
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, centre);
        settle();
    }
};

template <typename Keypad>
bool is(const KeypadController* keypad)
{
    return dynamic_cast<const Keypad*>(keypad) != nullptr;
}

TEST_F(SampleTopicTest, EveryKeypadOpensOnItsSampleField)
{
    struct Case {
        const char* topic;
        const char* field;
        int keypadType;
        std::function<bool(const KeypadController*)> kind;
        bool unitsPicker;
    };
    const Case cases[] = {
        {"60", "amount", 1, is<NumericKeypadController>, true},
        {"10", "length", 7, is<FeetKeypadController>, true},
        {"10", "thickness", 8, is<InchesKeypadController>, true},
        {"10", "boardFeet", 6, is<CalcKeypadController>, false},
        {"62", "workDay", 3, is<DateKeypadController>, false},
        {"51", "pouredAt", 14, is<DateKeypadController>, false},
        {"62", "start", 15, is<DateKeypadController>, false},
        // The duration keypad names its first component to the field while
        // it is being made; that once made the field build keypads forever.
        {"51", "wait", 11, is<DurationKeypadController>, true},
        {"62", "breaks", 12, is<DurationKeypadController>, true},
        {"63", "workDays", 16, is<WeekdayKeypadController>, false},
        {"12", "sheetSize", 4, is<ListKeypadController>, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        show(c.topic);
        tapRow(c.field);
        ASSERT_EQ(activeId(), c.field);
        FieldController* field = controller(c.field);
        EXPECT_EQ(field->keypadType(), c.keypadType);
        const KeypadController* keypad = field->currentKeypad();
        ASSERT_NE(keypad, nullptr);
        EXPECT_TRUE(c.kind(keypad));
        EXPECT_TRUE(keypad->keypadView()->isVisible());
        EXPECT_EQ(keypad->keypadView()->parentWidget(), row(c.field));
        EXPECT_TRUE(row(c.field)->rect().contains(keypad->keypadView()->geometry()));
        EXPECT_EQ(field->unitsKeypad() != nullptr, c.unitsPicker);
        pressKey(Qt::Key_Escape);
        EXPECT_EQ(activeId(), "none");
        EXPECT_EQ(field->currentKeypad(), nullptr);
    }
}

RichTextView* passageView(const FieldController* controller)
{
    const auto* text = dynamic_cast<const TextFieldController*>(controller);
    return text ? text->textView() : nullptr;
}

TEST_F(SampleTopicTest, ATableNeverPrintsWordsOverEachOtherWithLargeTextOnANarrowScreen)
{
    show("60", {320, 480});
    RichTextView* schedule = passageView(controller("schedule"));
    ASSERT_NE(schedule, nullptr);
    const double normal = schedule->preview().fontSize();
    services->setTextZoom(Library::maxTextZoom);
    settle();
    EXPECT_LE(schedule->preview().topBlock()->wordOverflow(), 0.5) << "every figure inside its cell";
    EXPECT_GE(schedule->preview().fontSize(), TextFieldController::kFloorSize);
    EXPECT_TRUE(schedule->plainText().contains("Principal"));
    services->setTextZoom(1.0);
    settle();
    EXPECT_EQ(schedule->preview().fontSize(), normal) << "back to the body size once the table fits";
}

// A result too long for its row even shrunk wraps onto more lines and its
// row grows, the rows below moving down, instead of cutting it with "…".
TEST_F(SampleTopicTest, ALongResultWrapsWithLargeTextInsteadOfBeingCut)
{
    const std::string code = "Risers are within the limit you entered.";
    for (const QSize size : {QSize(320, 480), QSize(375, 667)}) {
        SCOPED_TRACE(size.width());
        show("21", size);
        services->setTextZoom(Library::maxTextZoom);
        settle();
        auto* value = row("code")->findChild<FittingLabel*>("value");
        ASSERT_NE(value, nullptr);
        EXPECT_EQ(value->text().toStdString(), code);
        EXPECT_TRUE(value->wordWrap());
        const QFont font = value->fittedFont();
        EXPECT_EQ(font.pointSizeF(), value->font().pointSizeF()) << "at the size the reader chose";
        // Its whole text, laid out in its width, within its rectangle.
        const double lineHeight = QFontMetricsF(font).height();
        const QRect whole = QFontMetrics(font).boundingRect(value->contentsRect(), Qt::TextWordWrap,
                                                            QString::fromStdString(code));
        EXPECT_GE(whole.height(), 2 * lineHeight - 1) << "more than one line";
        EXPECT_LE(whole.width(), value->width());
        EXPECT_GE(value->height() + 1, whole.height());
        EXPECT_TRUE(row("code")->rect().contains(value->geometry()));
        EXPECT_LE(frameOf(row("code")).bottom(), frameOf(row("note")).top()) << "the row below moves down";
        services->setTextZoom(1.0);
        settle();
    }
}

TEST_F(SampleTopicTest, WideScreensKeepPlainPassagesToAReadableMeasureAndTablesToTheColumn)
{
    show("1", {1024, 768});
    RichTextView* intro = passageView(controller("intro"));
    ASSERT_NE(intro, nullptr);
    const double column = area().columnWidth();
    EXPECT_LT(intro->width(), column * 0.8);
    EXPECT_LE(intro->width(), readableMeasure(systemFont(intro->preview().fontSize())) + 1);
    const QRect frame = frameOf(intro);
    const QRect columnFrame = frameOf(area().column());
    EXPECT_NEAR(frame.center().x(), columnFrame.x() + column / 2, 2) << "centred";

    show("60", {1024, 768});
    RichTextView* schedule = passageView(controller("schedule"));
    ASSERT_NE(schedule, nullptr);
    EXPECT_GT(schedule->width(), column * 0.9) << "a table takes the width";
}

TEST_F(SampleTopicTest, AListRowChosenIsKeptAndTheResultsFollow)
{
    struct Case {
        const char* topic;
        const char* list;
        int index;
        const char* entry;
        const char* result;
        const char* before;
        const char* after;
    };
    const Case cases[] = {
        {"12", "sheetSize", 2, "4 × 10 ft", "sheets", "6", "5"},
        {"72", "paint", 3, "Primer on bare wood", "gallons", "2.3 US gal", "3.2 US gal"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.list);
        show(c.topic);
        EXPECT_EQ(shown(c.result), c.before);
        tapRow(c.list);
        ASSERT_EQ(activeId(), c.list);
        auto* keypad = dynamic_cast<ListKeypadController*>(controller(c.list)->currentKeypad());
        ASSERT_NE(keypad, nullptr);
        EXPECT_EQ(keypad->listTable()->numberOfRows(0), int(controller(c.list)->values().size()));
        EXPECT_NE(keypad->selectedIndex(), c.index) << "the list opens on the current entry";

        chooseRow(c.list, c.index);
        EXPECT_EQ(activeId(), "none") << "a choice closes the list";
        EXPECT_EQ(controller(c.list)->currentKeypad(), nullptr);
        EXPECT_EQ(controller(c.list)->selectedValue(), c.index);
        EXPECT_EQ(shown(c.list), c.entry);
        EXPECT_EQ(shown(c.result), c.after);

        // The topic opened again shows the choice and what follows from it.
        show(c.topic);
        EXPECT_EQ(shown(c.list), c.entry);
        EXPECT_EQ(shown(c.result), c.after);
        tapRow(c.list);
        keypad = dynamic_cast<ListKeypadController*>(controller(c.list)->currentKeypad());
        ASSERT_NE(keypad, nullptr);
        EXPECT_EQ(keypad->selectedIndex(), c.index);
    }
}

TEST_F(SampleTopicTest, ABoxedLookupFollowsItsKeyAndNeverTakesTheKeyboard)
{
    show("51");
    EXPECT_EQ(shown("advice"), "Normal: keep moist for 7 days; strip forms after 2 or 3.");
    tapRow("advice");
    EXPECT_EQ(activeId(), "none") << "a looked-up text never opens";

    tapRow("airTemp");
    typeKeys("30");
    EXPECT_EQ(shown("airTemp"), "30 °F");
    EXPECT_EQ(shown("advice"), "Do not pour: protect from frost or use cold-weather methods.")
        << "while the key is still being typed";

    pressKey(Qt::Key_Tab);
    EXPECT_EQ(activeId(), "pouredAt") << "Tab passes the lookup by";
    pressKey(Qt::Key_Backtab);
    EXPECT_EQ(activeId(), "airTemp");
    typeKeys("95");
    pressKey(Qt::Key_Escape);
    EXPECT_EQ(shown("advice"), "Hot: pour early in the day and fog the slab against cracks.");
}

TEST_F(SampleTopicTest, AnUnboxedLookupIsAPassageThatFollowsItsKey)
{
    show("21");
    auto* stride = dynamic_cast<LookupFieldController*>(controller("stride"));
    ASSERT_NE(stride, nullptr);
    ASSERT_NE(stride->textView(), nullptr) << "no box: a passage";
    EXPECT_EQ(stride->keypadType(), 0);
    EXPECT_EQ(shown("stride"), "Comfortable: two risers and a tread make about 25 in.");
    EXPECT_EQ(shown("code"), "Risers are within the limit you entered.");

    tapRow("tread");
    typeKeys("12");
    pressKey(Qt::Key_Escape);
    EXPECT_EQ(shown("tread"), "12” in");
    EXPECT_EQ(shown("stride"), "Long stride: the stair will feel shallow.");
    EXPECT_NEAR(row("stride")->height(), stride->textView()->height() + 2 * stride->textView()->y(), 1)
        << "the row follows its text";

    // From the last entry field before them, Tab leaves both lookups out.
    tapRow("tread");
    for (int i = 0; i < 8 && activeId() != "none"; ++i) {
        EXPECT_NE(activeId(), "stride");
        EXPECT_NE(activeId(), "code");
        pressKey(Qt::Key_Tab);
    }
    EXPECT_EQ(activeId(), "none");
}

// Years, months and days name their own units: no label follows them,
// while a duration in hours keeps its "h:m".
TEST_F(SampleTopicTest, YearsMonthsAndDaysShowNoUnitsLabel)
{
    show("63");
    EXPECT_EQ(shown("span"), "0");
    show("61");
    EXPECT_EQ(shown("hours"), "16:00 h:m");
}

// Keypads that write the value itself, not key codes, update the results
// as typing does, while the field stays open.
TEST_F(SampleTopicTest, DaysPickedAndSwitchedUpdateTheResultsAtOnce)
{
    struct Case {
        const char* topic;
        const char* field;
        std::function<void(SampleTopicTest&)> edit;
        const char* result;
        const char* before;
        const char* after;
    };
    const Case cases[] = {
        {"63", "workDays",
         [](SampleTopicTest& t) {
             QTest::mouseClick(t.named<QAbstractButton>("satButton"), Qt::LeftButton);
             t.settle();
         },
         "finish", "Fri Jan 31, 2020", "Tue Jan 28, 2020"},
        {"51", "pouredAt",
         [](SampleTopicTest& t) {
             for (const Qt::Key key : {Qt::Key_Right, Qt::Key_Right, Qt::Key_Return})
                 t.pressKey(key);
         },
         "walkable", "Jan 9, 2020 10:40 AM", "Jan 11, 2020 10:40 AM"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        show(c.topic);
        EXPECT_EQ(shown(c.result), c.before);
        tapRow(c.field);
        c.edit(*this);
        EXPECT_EQ(activeId(), c.field);
        EXPECT_EQ(shown(c.result), c.after);
    }
}

// The clear button, and the Delete key, clear to the blank of the field's
// kind of value, and its keypad shows that blank.
TEST_F(SampleTopicTest, ClearingLeavesTheBlankOfEachKindOfValue)
{
    struct Case {
        const char* topic;
        const char* field;
        const char* cleared;
    };
    const Case cases[] = {
        {"60", "amount", "$0 USD"},
        {"62", "workDay", "Mon Jan 6, 2020"}, // today
        {"62", "start", "12:00 AM"},
        {"51", "wait", "00:00 d h:m"},
        {"63", "workDays", ""},
    };
    for (const bool byKey : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.field) + (byKey ? " by Delete" : " by the button"));
            show(c.topic);
            tapRow(c.field);
            if (byKey)
                pressKey(Qt::Key_Delete);
            else
                QTest::mouseClick(row(c.field)->findChild<QAbstractButton*>("clearButton"), Qt::LeftButton);
            settle();
            EXPECT_EQ(activeId(), c.field);
            EXPECT_EQ(shown(c.field), c.cleared);
        }
        for (const char* day : {"monButton", "tueButton", "wedButton", "thuButton", "friButton"})
            EXPECT_FALSE(named<QAbstractButton>(day)->isChecked()) << day;
    }
}

// Lengths show their fraction of an inch as raised and lowered digits, in
// the rows, in the active field's value box and to a screen reader alike.
// The stair's defaults, worked by hand: 105 in ÷ 7.75 in = 13.5, so 14
// risers of 105 ÷ 14 = 7.5 in; a run of 13 × 10 = 130 in; a stringer of
// √(105² + 130²) = 167.108 in = 13 ft 11.108 in, whose nearest sixteenth is 1/8.
TEST_F(SampleTopicTest, FractionsShowAsRaisedAndLoweredDigits)
{
    show("21");
    EXPECT_EQ(shown("riserHeight"), "7 \u00B9/\u2082\u201D in");
    EXPECT_EQ(shown("stringer"), "13\u2019 11 \u00B9/\u2088\u201D ft");
    // A passage reads its drawn fraction as written, without spaces between its parts.
    EXPECT_NE(shown("note").find("14 risers of 7 1/2\u201D and 130\u201D of run."), std::string::npos) << shown("note");

    tapRow("tread");
    ASSERT_EQ(activeId(), "tread");
    auto* keypad = dynamic_cast<LengthKeypadController*>(controller("tread")->currentKeypad());
    ASSERT_NE(keypad, nullptr);
    const auto key = [&](const char* title) {
        auto* button = keypad->keypadView()->findChild<QAbstractButton*>(QString("key:") + title);
        ASSERT_NE(button, nullptr) << title;
        QTest::mouseClick(button, Qt::LeftButton);
        settle();
    };
    // The first key starts a new value.
    key("1");
    key("0");
    key("Fraction");
    key("1/16");
    // 10 1/16 in: a sixteenth is written with the division slash.
    EXPECT_EQ(shown("tread"), "10 \u00B9\u2215\u2081\u2086\u201D in");
    key("3/4");
    EXPECT_EQ(shown("tread"), "10 \u00B3/\u2084\u201D in");
    pressKey(Qt::Key_Escape);
    // 13 × 10.75 = 139.75 in of run.
    EXPECT_EQ(shown("totalRun"), "139 \u00B3/\u2084\u201D in");
}

} // namespace
} // namespace fb::test
