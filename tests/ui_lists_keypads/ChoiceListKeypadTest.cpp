// The units picker and the list keypad: which row they open on, what a tap
// or a key chooses, and that a field which closes on a choice can drop its
// keypad from inside the list's own event.
#include "tests/ui_lists_keypads/FakeField.h"
#include "ui/base/ListFieldCell.h"
#include "ui/keypads/KeypadRegistry.h"
#include "ui/keypads/ListKeypadController.h"
#include "ui/keypads/PanelList.h"
#include "ui/keypads/UnitsKeypadController.h"
#include "ui/topic/FieldFonts.h"

#include <gtest/gtest.h>

#include <QKeyEvent>
#include <QScrollBar>
#include <QTest>

#include <limits>

namespace fb {
namespace {

// Builds count texts, from prefix0 to prefix(count - 1).
std::vector<std::string> numbered(const char* prefix, int count)
{
    std::vector<std::string> texts;
    for (int i = 0; i < count; ++i)
        texts.push_back(prefix + std::to_string(i));
    return texts;
}

struct ChoiceListTest : testing::Test {
    test::FakeField field;
    QWidget window;

    void SetUp() override
    {
        // FieldFonts keeps its sizes between tests, and the width test changes the factor, so each
        // test starts again from 15 points and a factor of 1.0.
        FieldFonts::setTextSizes(15, 15);
        FieldFonts::resetFontFactor(1.0);
    }

    // The keypad's view in a window of the given size, laid out over all of it.
    void show(KeypadController& keypad, QSize size)
    {
        // The list is parented and sized to the whole window, and its buttons are laid out only
        // after the window has been exposed.
        keypad.keypadView()->setParent(&window);
        keypad.keypadView()->setGeometry(QRect(QPoint(), size));
        keypad.keypadView()->show();
        window.resize(size);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        keypad.createButtonsInRect(QRectF(QPointF(), size));
    }

    // Row of the selected index path, or no value when nothing is selected.
    static std::optional<int> selectedRow(const TableView* table)
    {
        const auto selected = table->indexPathForSelectedRow();
        return selected ? std::optional(selected->row) : std::nullopt;
    }

    void offerLengths()
    {
        field.titles = {"Feet", "Inches", "Yards"};
        field.ids = {"f", "i", "y"};
    }

    static int scroll(const TableView* table) { return table->verticalScrollBar()->value(); }

    // Scrolls the row into view first, then turns its content rectangle into viewport coordinates
    // by taking away the scroll offset, so the click lands on the row.
    static void tapRow(TableView* table, int row)
    {
        table->scrollToRow({0, row});
        const QPoint centre = table->rectForRow({0, row}).center() - QPoint(0, scroll(table));
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, centre);
    }
};

TEST_F(ChoiceListTest, TheUnitsPickerOpensOnTheFieldsUnitInTheMiddleOfTheList)
{
    struct Case {
        const char* unitsId;
        std::optional<int> row;
    };
    // Each units id maps to the row expected; "gone" matches no id, so nothing is selected and the
    // list stays at the top.
    const Case cases[] = {{"id0", 0}, {"id10", 10}, {"id19", 19}, {"gone", std::nullopt}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.unitsId);
        field.titles = numbered("Unit ", 20);
        field.ids = numbered("id", 20);
        field.unitsId = c.unitsId;
        UnitsKeypadController picker(&field);
        show(picker, {120, 200});
        TableView* table = picker.listTable();
        EXPECT_EQ(selectedRow(table), c.row);
        // A middle row is centred in the viewport; the last row can only scroll as far as the
        // maximum.
        if (c.row == 10)
            EXPECT_NEAR(table->rectForRow({0, 10}).center().y() - scroll(table), table->viewport()->height() / 2.0, 1);
        else if (c.row == 19)
            EXPECT_EQ(scroll(table), table->verticalScrollBar()->maximum());
        else
            EXPECT_EQ(scroll(table), 0);
        EXPECT_TRUE(field.chosenUnits.empty()) << "filling the list chooses nothing";
    }
}

TEST_F(ChoiceListTest, RefillingTheUnitsMovesTheSelectionWithoutTellingTheField)
{
    offerLengths();
    field.unitsId = "f";
    UnitsKeypadController picker(&field);
    show(picker, {120, 200});
    // refreshUnits replaces the titles and ids and selects "i" at its new row 2 without sending a
    // choice.
    picker.refreshUnits({"Metres", "Feet", "Inches"}, {"m", "f", "i"}, "i");
    EXPECT_EQ(selectedRow(picker.listTable()), 2);
    EXPECT_EQ(picker.listTable()->numberOfRows(0), 3);
    EXPECT_TRUE(field.chosenUnits.empty());
}

TEST_F(ChoiceListTest, TappingARowChoosesItsUnitOrEntryAndTheRowStaysSelected)
{
    offerLengths();
    field.unitsId = "f";
    UnitsKeypadController picker(&field);
    show(picker, {120, 200});
    tapRow(picker.listTable(), 2);
    // A tap on the units picker sends the id of that row's unit.
    EXPECT_EQ(field.chosenUnits, std::vector<std::string>{"y"});
    EXPECT_EQ(selectedRow(picker.listTable()), 2);

    field.entries = {"Oak", "Pine", "Maple"};
    field.selected = 0;
    ListKeypadController list(&field);
    show(list, {300, 200});
    tapRow(list.listTable(), 1);
    // A tap on the list keypad sends that row's index into the entries.
    EXPECT_EQ(field.chosenValues, std::vector<std::int64_t>{1});
    EXPECT_EQ(selectedRow(list.listTable()), 1);
}

TEST_F(ChoiceListTest, TheListKeypadSelectsOnlyAnIndexInsideItsList)
{
    field.entries = {"Oak", "Pine", "Maple"};
    // Only indexes 0 to 2 match the three entries; negative numbers, the count itself and the
    // largest int64 select nothing.
    const std::pair<std::int64_t, std::optional<int>> cases[] = {
        {-1, std::nullopt}, {0, 0}, {2, 2}, {3, std::nullopt}, {-2, std::nullopt},
        {std::numeric_limits<std::int64_t>::max(), std::nullopt}};
    for (const auto& [index, row] : cases) {
        SCOPED_TRACE(index);
        field.selected = index;
        ListKeypadController list(&field);
        show(list, {300, 120});
        EXPECT_EQ(selectedRow(list.listTable()), row);
        // selectedIndex gives -1 when nothing is selected.
        EXPECT_EQ(list.selectedIndex(), row ? *row : -1);
        // A stale index must not reach the field through the keyboard either.
        EXPECT_EQ(list.chooseSelection(), row.has_value());
        EXPECT_EQ(field.chosenValues, row ? std::vector<std::int64_t>{*row} : std::vector<std::int64_t>{});
        field.chosenValues.clear();
    }
}

TEST_F(ChoiceListTest, EachLayoutPassRereadsTheEntriesIntoTheOneList)
{
    field.entries = {"Oak", "Pine"};
    field.selected = 1;
    ListKeypadController list(&field);
    show(list, {300, 120});
    TableView* first = list.listTable();
    field.entries = {"Birch", "Cedar", "Elm", "Fir"};
    field.selected = 3;
    // A second layout keeps the same table, fits it to the new rectangle and rereads all four
    // entries and the selected index.
    list.createButtonsInRect(QRectF(0, 0, 250, 100));
    EXPECT_EQ(list.listTable(), first);
    EXPECT_EQ(list.keypadView()->findChildren<TableView*>().size(), 1u);
    EXPECT_EQ(first->geometry(), QRect(0, 0, 250, 100));
    EXPECT_EQ(first->numberOfRows(0), 4);
    EXPECT_EQ(selectedRow(first), 3);
    // Rereading the entries chooses nothing.
    EXPECT_TRUE(field.chosenValues.empty());
}

TEST_F(ChoiceListTest, RowsAreSizedByTheFieldFontsAtEveryWidth)
{
    field.titles = numbered("Unit ", 4);
    field.ids = numbered("id", 4);
    field.entries = numbered("Entry ", 4);
    for (int width : {320, 375, 414, 768, 1024}) {
        SCOPED_TRACE(width);
        // The font factor becomes 1.3 at widths of 768 and up, as on a wide screen.
        FieldFonts::resetFontFactor(width >= 768 ? 1.3 : 1.0);
        UnitsKeypadController picker(&field);
        show(picker, {width / 4, 300});
        EXPECT_EQ(picker.listTable()->geometry(), QRect(0, 0, width / 4, 300));
        // Units rows are one and a half times the height of the active units font.
        EXPECT_NEAR(picker.listTable()->rectForRow({0, 1}).height(), 1.5 * FieldFonts::unitsActiveSize().height(), 1);
        const auto* cell = static_cast<ListFieldCell*>(picker.listTable()->cellForRow({0, 1}));
        ASSERT_TRUE(cell);
        EXPECT_EQ(cell->accessibleName(), "Unit 1");

        ListKeypadController list(&field);
        show(list, {width - 20, 200});
        // List rows are 30 high at every width and factor.
        EXPECT_EQ(list.listTable()->rectForRow({0, 2}).height(), 30);
    }
}

TEST_F(ChoiceListTest, ArrowsPickTheNextUnitAtOnceButOnlyMoveInAList)
{
    offerLengths();
    field.unitsId = "i";
    UnitsKeypadController picker(&field);
    show(picker, {120, 200});
    // In the picker each arrow chooses at once: from Inches, down chooses Yards; a second down at
    // the last row still returns true but sends nothing.
    EXPECT_TRUE(picker.moveSelection(1));
    EXPECT_TRUE(picker.moveSelection(1));
    EXPECT_EQ(field.chosenUnits, std::vector<std::string>{"y"}) << "the last unit has nothing below it";
    EXPECT_TRUE(picker.moveSelection(-1));
    // Up from Yards chooses Inches at once.
    EXPECT_EQ(field.chosenUnits, (std::vector<std::string>{"y", "i"}));

    field.entries = {"Oak", "Pine", "Maple"};
    field.selected = -1;
    ListKeypadController list(&field);
    show(list, {300, 200});
    // In a list with nothing selected, down selects row 0, and a second down moves to row 1
    // without sending.
    EXPECT_TRUE(list.moveSelection(1));
    EXPECT_EQ(selectedRow(list.listTable()), 0) << "from no entry, down starts at the first";
    EXPECT_TRUE(list.moveSelection(1));
    EXPECT_TRUE(field.chosenValues.empty());
    // Only chooseSelection sends the selected index, 1.
    EXPECT_TRUE(list.chooseSelection());
    EXPECT_EQ(field.chosenValues, std::vector<std::int64_t>{1});

    const QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    const QKeyEvent up(QEvent::KeyPress, Qt::Key_Up, Qt::NoModifier);
    // Up moves back to row 0, and Return sends it.
    EXPECT_TRUE(list.keyboardKey(up));
    EXPECT_TRUE(list.keyboardKey(enter));
    EXPECT_EQ(field.chosenValues, (std::vector<std::int64_t>{1, 0}));
    // The picker leaves Return unused, so it reaches the field.
    EXPECT_FALSE(picker.keyboardKey(enter)) << "Return closes the field, not the units picker";

    field.entries.clear();
    ListKeypadController empty(&field);
    show(empty, {300, 200});
    // With no entries there is nothing to move to or choose, so both calls return false.
    EXPECT_FALSE(empty.moveSelection(1));
    EXPECT_FALSE(empty.chooseSelection());
}

TEST_F(ChoiceListTest, AFieldMayDropItsKeypadWhileTheChosenRowIsStillBeingTapped)
{
    field.entries = {"Oak", "Pine", "Maple"};
    // makeKeypad(4, ...) must give a list keypad, which the cast below relies on.
    std::unique_ptr<KeypadController> keypad = makeKeypad(4, &field);
    ASSERT_TRUE(keypad);
    show(*keypad, {300, 200});
    // The field destroys its keypad from inside the choice callback, while the tap on the row is
    // still being handled.
    field.onChoice = [&] { keypad.reset(); };
    tapRow(static_cast<ListKeypadController*>(keypad.get())->listTable(), 2);
    EXPECT_FALSE(keypad);
    EXPECT_EQ(field.chosenValues, std::vector<std::int64_t>{2});
    // Runs any deletions deferred during the tap before the test ends, so they happen while the
    // field and window still exist.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace
} // namespace fb
