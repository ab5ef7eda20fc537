// Entering values on the topic screen: activation by taps and keys, the
// active row's form and keypad, typing with the keyboard, and what is typed
// surviving every way of leaving the topic.
#include "tests/ui_topic/TopicScreenFixture.h"
#include "core/calc/EntryField.h"
#include "core/library/Tape.h"
#include "tests/units/UnitFamilies.h"
#include "ui/keypads/KeypadController.h"
#include "ui/keypads/LengthKeypadController.h"
#include "ui/keypads/PasteController.h"
#include "ui/keypads/PasteKeypadController.h"
#include "ui/keypads/SegmentedControl.h"
#include "ui/topic/EntryFieldController.h"
#include "ui/topic/FieldFonts.h"
#include "ui/topic/FieldRects.h"
#include "ui/topic/ValueRow.h"
#include "ui/base/FittingLabel.h"

#include <QAbstractButton>
#include <QClipboard>
#include <QGuiApplication>
#include <QPointer>
#include <QPropertyAnimation>
#include <QScrollArea>

#include <cmath>
#include <functional>

#include <gtest/gtest.h>

namespace fb::test {
namespace {

// The constructor adds a unit type "7" with a single inches unit, then four fields. Width (default
// 12) and count (default 3) feed total, which is width*count and starts at 36. Gap is an inches
// length starting at 0. Field order here sets the Tab order tested below.
struct FieldEntryTest : TopicScreenFixture, ::testing::Test {
    FieldEntryTest()
    {
        // The "inches" entry kind gives gap a length keypad, which the tests reach through a
        // LengthKeypadController cast.
        addUnitType(content, "7", {{{"unitsId", "1"}, {"title", "Inches"}, {"label", "in"}, {"entry", "inches"}}});
        field({{"fieldId", "width"}, {"fieldType", "entry"}, {"label", "Width"}, {"unitTypeId", "2"},
               {"defaultUnitsId", "1"}, {"defaultValue", "12"}, {"sendToTape", "YES"}});
        field({{"fieldId", "count"}, {"fieldType", "entry"}, {"label", "Count"}, {"unitTypeId", "1"},
               {"defaultUnitsId", "1"}, {"defaultValue", "3"}, {"sendToTape", "YES"}});
        field({{"fieldId", "gap"}, {"fieldType", "entry"}, {"label", "Gap"}, {"unitTypeId", "7"},
               {"defaultUnitsId", "1"}, {"defaultValue", "0"}});
        // Format "0.1" shows the total with one decimal, as in "36.0 #" and "7.8 #".
        field({{"fieldId", "total"}, {"fieldType", "calc"}, {"label", "Total"}, {"unitTypeId", "1"},
               {"defaultUnitsId", "1"}, {"format", "0.1"}, {"equation", "width*count"}, {"sendToTape", "YES"}});
    }

    // dynamic_cast gives null for a controller that is not an entry field. Callers use the result
    // without checking, so only entry field ids are passed.
    EntryFieldController* entry(const std::string& id) const
    {
        return dynamic_cast<EntryFieldController*>(controller(id));
    }
    // Rows are found by the object name "field:" plus the field id.
    ValueRow* row(const std::string& id) const { return named<ValueRow>(QString::fromStdString("field:" + id)); }
    // The row's accessible value is the text the tests compare, such as "2.5 ft" or "-42 #".
    std::string shown(const std::string& id) const { return row(id)->accessibleValue().toStdString(); }

    void tapRow(const std::string& id)
    {
        QTest::mouseClick(row(id)->labelField(), Qt::LeftButton);
        settle();
    }
    // Keys go to whichever widget has focus, so the tests rely on the active row holding it.
    // keyClicks sends one press per character.
    void typeKeys(const QString& text)
    {
        QTest::keyClicks(QApplication::focusWidget(), text);
        settle();
    }
    void pressKey(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(QApplication::focusWidget(), key, modifiers);
        settle();
    }
    // Returns "none" when no field is active and "?" when the active field has no id, so both
    // cases read differently from a real id.
    std::string activeId() const
    {
        FieldController* active = area().activeField();
        return active ? active->fieldId().value_or("?") : "none";
    }
    // The number a record's field holds; NaN without one.
    static double valueIn(const DictRef& record, const std::string& fieldId)
    {
        const DictRef fields = record ? record->getDict("fields") : nullptr;
        const DictRef field = fields ? fields->getDict(fieldId) : nullptr;
        const std::optional<std::string> value = field ? field->getString("value") : std::nullopt;
        return value ? std::strtod(value->c_str(), nullptr) : std::nan("");
    }
    // The number the topic's saved state holds for a field.
    double saved(const std::string& fieldId) const { return valueIn(library->stateDictForTopic("t"), fieldId); }
};

// Runs at a phone size and at a tablet size. The expected height adds the field control, the
// keypad and the bottom border, then rounds through pixelRect exactly as the keypad rect does.
TEST_F(FieldEntryTest, TheActiveRowGrowsAroundItsKeypadAtBothSizes)
{
    for (const QSize size : {QSize(375, 667), QSize(1024, 768)}) {
        show("t", size);
        const int inactiveHeight = row("width")->height();
        tapRow("width");
        ASSERT_EQ(activeId(), "width") << size.width();
        EntryFieldController* width = entry("width");
        KeypadController* keypad = width->currentKeypad();
        ASSERT_NE(keypad, nullptr);
        // The rects come from the same function as the layout, fed with the area's column width
        // and calculator-area height.
        const FieldRects r = activeControlRectsWithWidth(area().columnWidth(), area().calcArea()->height());
        EXPECT_EQ(keypad->keypadView()->geometry(), pixelRect(r.keypad)) << size.width();
        const double height = r.fieldControl.height() + r.keypad.height() + FieldFonts::bottomBorder();
        EXPECT_EQ(row("width")->height(), pixelRect(QRectF(0, 0, 1, height)).height());
        EXPECT_GT(row("width")->height(), inactiveHeight);
        EXPECT_EQ(row("width")->palette().color(QPalette::Window), QColor::fromRgbF(1, 1, 0.85f));
        EXPECT_TRUE(row("width")->clearButton()->isVisible());
        EXPECT_NE(keypad->keypadView()->findChild<QAbstractButton*>("key:7"), nullptr);
        // A bottom edge above the next row's top shows the growth pushes the rows below down
        // instead of overlapping them.
        EXPECT_GE(row("count")->y(), row("width")->geometry().bottom()) << "the rows below make room";
    }
}

TEST_F(FieldEntryTest, TapsMoveActivationAndAnOutsideTapOrKeyEndsIt)
{
    show();
    tapRow("width");
    tapRow("count");
    EXPECT_EQ(activeId(), "count");
    EXPECT_EQ(entry("width")->currentKeypad(), nullptr) << "the old keypad is dropped";
    tapRow("count");
    EXPECT_EQ(activeId(), "none") << "a tap on the active row closes it";

    // Escape and Return both end activation. Each loop pass activates width again first.
    const std::vector<Qt::Key> closers = {Qt::Key_Escape, Qt::Key_Return};
    for (Qt::Key key : closers) {
        tapRow("width");
        pressKey(key);
        EXPECT_EQ(activeId(), "none") << key;
    }

    tapRow("width");
    QTest::mouseClick(named("title"), Qt::LeftButton);
    settle();
    EXPECT_EQ(activeId(), "none");
    EXPECT_TRUE(flow.turns.empty());
}

TEST_F(FieldEntryTest, TabWalksTheFieldsThatOpenAKeypad)
{
    show();
    tapRow("width");
    // Tab walks count, gap and total, calc field included. Backtab goes back to gap. Tab from
    // total, the last field, ends activation.
    const std::vector<std::pair<bool, std::string>> steps = {
        {true, "count"}, {true, "gap"}, {true, "total"}, {false, "gap"}, {true, "total"}, {true, "none"},
    };
    for (const auto& [forward, expected] : steps) {
        if (forward)
            pressKey(Qt::Key_Tab);
        else
            pressKey(Qt::Key_Backtab);
        EXPECT_EQ(activeId(), expected);
    }
}

// The first typed digit replaces the default 12. Backspace turns "2.5" into "2." and "6" makes
// 2.6. Total updates to 2.6 × 3 = 7.8 and the new value is saved while the row is still open. Tab
// moves to count, where Delete clears it to 0.
TEST_F(FieldEntryTest, TypedDigitsReplaceTheValueAndResultsFollowAtOnce)
{
    show();
    tapRow("width");
    typeKeys("2.5");
    EXPECT_EQ(shown("width"), "2.5 ft");
    pressKey(Qt::Key_Backspace);
    typeKeys("6");
    EXPECT_EQ(shown("width"), "2.6 ft");
    EXPECT_EQ(shown("total"), "7.8 #") << "2.6 × 3, while the field is still open";
    EXPECT_DOUBLE_EQ(saved("width"), 2.6);
    pressKey(Qt::Key_Tab);

    pressKey(Qt::Key_Delete);
    EXPECT_EQ(shown("count"), "0 #");
}

TEST_F(FieldEntryTest, KeypadKeysEditLikeTheKeyboard)
{
    show();
    tapRow("count");
    // Keypad buttons are found by the object name "key:" plus their title. Pressing 4, 2, ± gives
    // -42.
    for (const char* title : {"4", "2", "±"})
        QTest::mouseClick(entry("count")->currentKeypad()->keypadView()->findChild<QAbstractButton*>(
                              QString("key:") + QString::fromUtf8(title)),
                          Qt::LeftButton);
    EXPECT_EQ(shown("count"), "-42 #");
}

// Keys a keypad moves with (a row of day switches here) reach it before
// the field's own handling.
TEST_F(FieldEntryTest, KeysOfAKeypadReachItThroughTheField)
{
    // The unit type and field are added after the constructor's fields and before show(), so they
    // appear in this screen.
    addUnitType(content, "16", {{{"unitsId", "1"}, {"title", "Days"}, {"label", ""}, {"entry", "weekdays"}}});
    field({{"fieldId", "days"}, {"fieldType", "entry"}, {"label", "Days"}, {"unitTypeId", "16"},
           {"defaultUnitsId", "1"}, {"defaultValue", "0"}});
    show();
    tapRow("days");
    ASSERT_EQ(activeId(), "days");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space, Qt::NoModifier);
    settle();
    // Only Space reaches the keypad here, so the change in value comes from the keypad's own key
    // handling.
    EXPECT_EQ(entry("days")->field()->currentValue()->numericValue(), 2) << "Monday switched on";
    pressKey(Qt::Key_Return);
    EXPECT_EQ(activeId(), "none");
}

// In the inches keypad, "/" highlights and selects the fraction segment (index 1). Clicking 3/8
// goes back to the inches segment, so the next "2" sets the whole inches: 2 + 3/8 = 2.375.
TEST_F(FieldEntryTest, LengthKeysTypedChooseThePartTheKeypadShows)
{
    show();
    tapRow("gap");
    auto* keypad = dynamic_cast<LengthKeypadController*>(entry("gap")->currentKeypad());
    ASSERT_NE(keypad, nullptr);
    typeKeys("/");
    EXPECT_EQ(entry("gap")->highlightedButton(), 303);
    EXPECT_EQ(keypad->segmentControl()->selectedSegmentIndex(), 1);
    QTest::mouseClick(keypad->fractionView()->findChild<QAbstractButton*>("key:3/8"), Qt::LeftButton);
    settle();
    EXPECT_EQ(keypad->segmentControl()->selectedSegmentIndex(), 0) << "back to the inches";
    typeKeys("2");
    EXPECT_DOUBLE_EQ(entry("gap")->field()->currentValue()->numericValue(), 2.375);
}

// A key the field cannot take shakes the value and changes nothing; Delete
// brings a length keypad back to the feet, and the keypad follows the part
// of the length being typed.
TEST_F(FieldEntryTest, RefusedKeysShakeTheValueAndDeleteStartsOver)
{
    show();
    tapRow("count");
    typeKeys("4x");
    const auto* shake = row("count")->findChild<QPropertyAnimation*>("refusal");
    ASSERT_NE(shake, nullptr);
    EXPECT_EQ(shake->state(), QAbstractAnimation::Running);
    // After the refused "x", the "5" is not taken either. Only Backspace, which removes the
    // refused key, lets typing go on, and then 5 gives 45.
    typeKeys("5");
    EXPECT_EQ(shown("count"), "4 #");
    pressKey(Qt::Key_Backspace);
    typeKeys("5");
    EXPECT_EQ(shown("count"), "45 #") << "Backspace took the refused key back";

    tapRow("width");
    entry("width")->selectUnitsId("3");
    // The extra 80 ms lets the keypad slide finish before the keypad is read.
    QTest::qWait(EntryFieldController::kKeypadSlide + 80);
    auto* feet = dynamic_cast<LengthKeypadController*>(entry("width")->currentKeypad());
    ASSERT_NE(feet, nullptr);
    // In a feet keypad, "/" selects the fraction segment (2) and Delete returns to feet (0).
    // "10'6" moves to inches (1) and " 3/8" to the fraction. The closing quote gives 10 ft plus
    // 6.375 in, that is 10 + 6.375/12 ft.
    typeKeys("/");
    EXPECT_EQ(feet->segmentControl()->selectedSegmentIndex(), 2);
    pressKey(Qt::Key_Delete);
    EXPECT_EQ(feet->segmentControl()->selectedSegmentIndex(), 0);
    typeKeys("10'6");
    EXPECT_EQ(feet->segmentControl()->selectedSegmentIndex(), 1);
    typeKeys(" 3/8");
    EXPECT_EQ(feet->segmentControl()->selectedSegmentIndex(), 2);
    typeKeys("\"");
    EXPECT_DOUBLE_EQ(entry("width")->field()->currentValue()->numericValue(), 10 + 6.375 / 12);
}

// A resize keeps the same keypad object along with its segment, its visible fraction panel and its
// highlighted button.
TEST_F(FieldEntryTest, AResizeKeepsTheKeypadItsSegmentAndItsPanel)
{
    show();
    tapRow("gap");
    KeypadController* keypad = entry("gap")->currentKeypad();
    auto* length = dynamic_cast<LengthKeypadController*>(keypad);
    ASSERT_NE(length, nullptr);
    typeKeys("/");
    resize({1024, 768});
    EXPECT_EQ(entry("gap")->currentKeypad(), keypad) << "one keypad per activation";
    EXPECT_EQ(length->segmentControl()->selectedSegmentIndex(), 1);
    EXPECT_TRUE(length->fractionView()->isVisible());
    EXPECT_EQ(entry("gap")->highlightedButton(), 303);
}

// Selecting units "3" swaps the numeric keypad for a feet keypad that slides in. After the slide
// it rests at the layout's keypad position.
TEST_F(FieldEntryTest, ChangingToFeetAndInchesSlidesTheLengthKeypadIn)
{
    show();
    tapRow("width");
    EntryFieldController* width = entry("width");
    KeypadController* numeric = width->currentKeypad();
    width->selectUnitsId("3");
    KeypadController* feet = width->currentKeypad();
    ASSERT_NE(dynamic_cast<FeetKeypadController*>(feet), nullptr);
    EXPECT_NE(feet, numeric);
    EXPECT_TRUE(width->keypadSliding());
    EXPECT_EQ(width->highlightedButton(), 301) << "a length starts in feet, as its keypad does";
    QTest::qWait(EntryFieldController::kKeypadSlide + 80);
    EXPECT_FALSE(width->keypadSliding());
    const FieldRects r = activeControlRectsWithWidth(area().columnWidth(), area().calcArea()->height());
    EXPECT_EQ(feet->keypadView()->pos(), pixelRect(r.keypad).topLeft());
}

// A length typed as it is written: the feet mark closes the feet, and
// the digits after it are inches.
TEST_F(FieldEntryTest, FeetAndInchesTypedAsWritten)
{
    // "5'6"" is 5 ft plus 6/12, which is 5.5. Reopening the row and typing replaces that value:
    // "12'" gives 12, and the inches digit 3 adds 3/12, giving 12.25.
    show();
    tapRow("width");
    entry("width")->selectUnitsId("3");
    QTest::qWait(EntryFieldController::kKeypadSlide + 80);
    typeKeys("5'6\"");
    EXPECT_DOUBLE_EQ(entry("width")->field()->currentValue()->numericValue(), 5.5);
    pressKey(Qt::Key_Escape);
    tapRow("width");
    typeKeys("12'");
    EXPECT_DOUBLE_EQ(entry("width")->field()->currentValue()->numericValue(), 12);
    typeKeys("3");
    EXPECT_DOUBLE_EQ(entry("width")->field()->currentValue()->numericValue(), 12.25);
}

TEST_F(FieldEntryTest, WhatIsTypedIsSavedBeforeTheTopicIsReplaced)
{
    // Three ways of leaving the topic. Quitting destroys the window, so settle() runs only while a
    // window still exists. Each way must save count 7 and total 12 × 7 = 84.
    const std::vector<std::pair<std::string, std::function<void(FieldEntryTest&)>>> ways = {
        {"page turn", [](FieldEntryTest& t) { t.screen->nextTopic(); }},
        {"another topic", [](FieldEntryTest& t) { t.screen->showTopicId("s"); }},
        {"quitting", [](FieldEntryTest& t) { t.window.reset(); }},
    };
    for (const auto& [way, leave] : ways) {
        show();
        tapRow("count");
        typeKeys("7");
        ASSERT_EQ(activeId(), "count");
        leave(*this);
        if (window)
            settle();
        EXPECT_EQ(saved("count"), 7) << way;
        EXPECT_EQ(saved("total"), 84) << way << ": the result of the new input";
        // Removing the saved fields stops the next way's check from passing on values the previous
        // way saved.
        library->stateDictForTopic("t")->remove("fields");
    }
}

// Adding a tape ends activation, and the saved record holds count 5 with total 12 × 5 = 60.
TEST_F(FieldEntryTest, ATapeRecordHoldsTheNewInputWithItsResult)
{
    show();
    tapRow("count");
    typeKeys("5");
    screen->addTape();
    settle();
    EXPECT_EQ(activeId(), "none");
    const Tape* tape = library->currentTape();
    ASSERT_NE(tape, nullptr);
    ASSERT_EQ(tape->savedTopicCount(), 1u);
    const DictRef record = tape->savedTopics->dictAt(0);
    EXPECT_EQ(valueIn(record, "count"), 5);
    EXPECT_EQ(valueIn(record, "total"), 60) << "the result of the new input, not of the old";
}

// Return commits 9, so the total is 12 × 9 = 108. resetDefaults brings count back to 3 and total
// to 36, both on screen and in the saved state.
TEST_F(FieldEntryTest, ResettingDefaultsRecalculatesAndSaves)
{
    show();
    tapRow("count");
    typeKeys("9");
    pressKey(Qt::Key_Return);
    ASSERT_EQ(saved("total"), 108);
    area().resetDefaults();
    EXPECT_EQ(shown("count"), "3 #");
    EXPECT_EQ(shown("total"), "36.0 #");
    EXPECT_EQ(saved("count"), 3);
    EXPECT_EQ(saved("total"), 36);
}

// Copying count (7) and then width (12) leaves two clipboard entries. Pasting into count skips the
// newer width entry, a length, and takes 7, so total becomes 12 × 7 = 84. Gap finds no entry of
// its own family and keeps 0.
TEST_F(FieldEntryTest, CopyAndPasteGoThroughTheLibrarysClipboard)
{
    show();
    tapRow("count");
    typeKeys("7");
    pressKey(Qt::Key_C, Qt::ControlModifier);
    tapRow("width");
    pressKey(Qt::Key_C, Qt::ControlModifier);
    ASSERT_EQ(library->clipboard->size(), 2u);
    tapRow("count");
    typeKeys("5");
    pressKey(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(shown("count"), "7 #") << "the newest entry of the field's own family, not the length";
    EXPECT_EQ(shown("total"), "84.0 #") << "a paste recalculates at once";
    tapRow("gap");
    pressKey(Qt::Key_V, Qt::ControlModifier);
    EXPECT_DOUBLE_EQ(entry("gap")->field()->currentValue()->numericValue(), 0) << "nothing of its family to take";
}

// A pasted number shows as typing it would: the decimals of the format of
// the result it was copied from do not come along.
TEST_F(FieldEntryTest, APastedValueTakesTheFieldsOwnForm)
{
    // Copying total copies 36, and the paste shows it as count's own plain "36" without the ".0".
    // Total becomes 12 × 36 = 432.0.
    show();
    tapRow("total");
    pressKey(Qt::Key_C, Qt::ControlModifier);
    tapRow("count");
    pressKey(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(shown("count"), "36 #") << "12 × 3 = 36.0 pasted";
    EXPECT_EQ(shown("total"), "432.0 #");
}

// Copy also puts the text the clipboard panel shows on the system
// clipboard; text another program put there since is typed by Ctrl+V,
// while the program's own text still pastes the library's exact entry.
TEST_F(FieldEntryTest, CopyAndPasteReachOtherPrograms)
{
    // Copy also puts the panel text "7 #" on the system clipboard. Another program's text is
    // pasted from its first line with the leading blanks dropped: 2.5, so total is 12 × 2.5 =
    // 30.0. The row stays active.
    show();
    QClipboard* system = QGuiApplication::clipboard();
    tapRow("count");
    typeKeys("7");
    pressKey(Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(system->text(), "7 #");

    system->setText("  2.5\nsecond line");
    pressKey(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(shown("count"), "2.5 #") << "the first line, typed";
    EXPECT_EQ(shown("total"), "30.0 #");
    EXPECT_EQ(activeId(), "count") << "a pasted line ends nothing";

    // Typed again over what was there, as after Delete.
    system->setText("13");
    // "13" replaces all of 2.5 instead of being added to it.
    pressKey(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(shown("count"), "13 #");

    // The program's own text: the library's entry, not its text.
    pressKey(Qt::Key_C, Qt::ControlModifier);
    // After the program's own copy, Ctrl+V restores the library entry 13 over the typed 4. The
    // clipboard still holds two entries, the copies of 7 and 13.
    typeKeys("4");
    pressKey(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(shown("count"), "13 #");
    ASSERT_EQ(library->clipboard->size(), 2u);

    // Another program's text in a length field of another family.
    system->setText("12.25");
    tapRow("width");
    pressKey(Qt::Key_V, Qt::ControlModifier);
    EXPECT_DOUBLE_EQ(entry("width")->field()->currentValue()->numericValue(), 12.25);
}

// A right-button click on the label opens the clipboard panel. clear() closes the row. The panel
// is deleted later, so the deferred deletions are flushed before the QPointer is checked, and it
// turns null once the panel is gone.
TEST_F(FieldEntryTest, ALongPressOpensTheClipboardPanelWhichClosesWithTheRow)
{
    show();
    EntryFieldController* count = entry("count");
    QTest::mouseClick(row("count")->labelField(), Qt::RightButton);
    settle();
    PasteKeypadController* panel = count->clipboardController();
    ASSERT_NE(panel, nullptr);
    const QPointer<PasteController> shownPanel = panel->panel();
    ASSERT_FALSE(shownPanel.isNull());
    EXPECT_TRUE(shownPanel->isVisible());

    count->clear();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(count->clipboardController(), nullptr);
    EXPECT_TRUE(shownPanel.isNull());
}

} // namespace
} // namespace fb::test
