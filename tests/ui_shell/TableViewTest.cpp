/*
 * Checks TableView through a fake data source, Rows. Its sections of strings set the row counts,
 * and its counters and lists record what the table asked for: cellsMade grows only when no
 * reusable cell could be dequeued, chosen collects selected paths, and the delete and move
 * callbacks edit the strings. TableFixture sizes and shows the table before setting the source. It
 * also turns row rectangles into viewport points. Each test fills rows.sections before open(),
 * then drives the table with mouse and key events and inspects cells, scroll position and the
 * source.
 */
#include "ui/base/TableView.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>

#include <string>
#include <vector>

namespace fb {
namespace {

// Rows named by strings, in sections; every row made records its cell.
class Rows : public TableDataSource {
public:
    // One inner vector per section; each string becomes the accessible name of its row's cell,
    // which is how the tests read rows back.
    std::vector<std::vector<std::string>> sections;
    double rowHeight = 40;
    double headerHeight = 0;
    // Counts only cells built new, not dequeued ones, so it measures how many widgets the table
    // needs at once.
    int cellsMade = 0;
    std::vector<IndexPath> chosen;
    // Answers both canEditRow and canMoveRow, so one flag turns delete buttons and move handles on
    // together.
    bool editable = false;

    int numberOfSections(TableView*) override { return int(sections.size()); }
    int numberOfRows(TableView*, int section) override { return int(sections[std::size_t(section)].size()); }
    double heightForRow(TableView*, IndexPath) override { return rowHeight; }
    double heightForHeader(TableView*, int) override { return headerHeight; }
    QWidget* viewForHeader(TableView*, int section) override
    {
        auto* label = new QLabel(QString("Section %1").arg(section));
        label->setObjectName("header");
        return label;
    }
    TableCell* cellForRow(TableView* table, IndexPath path) override
    {
        // Cells come from the table's reuse pool first, under the same identifier they are built
        // with.
        TableCell* cell = table->dequeueReusableCell("row");
        if (!cell) {
            cell = new TableCell("row");
            ++cellsMade;
        }
        cell->setAccessibleName(QString::fromStdString(sections[std::size_t(path.section)][std::size_t(path.row)]));
        return cell;
    }
    void didSelectRow(TableView*, IndexPath path) override { chosen.push_back(path); }
    bool canEditRow(TableView*, IndexPath) override { return editable; }
    bool canMoveRow(TableView*, IndexPath) override { return editable; }
    void commitDelete(TableView* table, IndexPath path) override
    {
        auto& rows = sections[std::size_t(path.section)];
        // The string is erased before reloadData, so the reload already sees one row fewer.
        rows.erase(rows.begin() + path.row);
        table->reloadData();
    }
    void moveRow(TableView*, IndexPath from, IndexPath to) override
    {
        auto& rows = sections[std::size_t(from.section)];
        const std::string moved = rows[std::size_t(from.row)];
        // Erasing first makes to.row an index into the shortened list: moving row 0 to row 2 of a,
        // c, d gives c, d, a.
        rows.erase(rows.begin() + from.row);
        rows.insert(rows.begin() + to.row, moved);
    }
};

std::vector<std::string> numbered(int count)
{
    std::vector<std::string> rows;
    for (int i = 0; i < count; ++i)
        rows.push_back("row " + std::to_string(i));
    return rows;
}

struct TableFixture : ::testing::Test {
    Rows rows;
    TableView table;

    void open(int width = 300, int height = 200)
    {
        table.resize(width, height);
        table.show();
        table.setDataSource(&rows);
    }
    QString nameAt(IndexPath path) const
    {
        TableCell* cell = table.cellForRow(path);
        return cell ? cell->accessibleName() : QString();
    }
    QPoint centreOf(IndexPath path) const
    {
        // rectForRow is in content coordinates; subtracting the scroll offset gives a point inside
        // the viewport, so at scroll 0 the centre of row 2 stays near y 100.
        return table.rectForRow(path).center() - QPoint(0, table.verticalScrollBar()->value());
    }
};

TEST_F(TableFixture, OnlyRowsInSightAreWidgetsAndScrolledOutRowsAreReused)
{
    rows.sections = {numbered(100)};
    open();
    // 200 pixels of viewport over 40-pixel rows fits exactly 5 rows, and 100 rows make 4000 pixels
    // of content.
    EXPECT_EQ(table.indexPathsForVisibleRows().size(), 5u);
    EXPECT_EQ(rows.cellsMade, 5);
    EXPECT_EQ(table.contentHeight(), 4000);

    table.verticalScrollBar()->setValue(1000); // rows 25 to 29 in sight
    const auto visible = table.indexPathsForVisibleRows();
    ASSERT_EQ(visible.size(), 5u);
    EXPECT_EQ(visible.front(), (IndexPath{0, 25}));
    EXPECT_EQ(nameAt({0, 25}), "row 25");
    EXPECT_EQ(table.cellForRow({0, 25})->y(), 0);
    EXPECT_EQ(table.cellForRow({0, 0}), nullptr);
    EXPECT_EQ(rows.cellsMade, 5) << "rows that scrolled away are used again";

    // At 1020 the view spans 1020 to 1220: the lower half of row 25 through the upper half of row
    // 30, six rows, so one more cell has to be built.
    table.verticalScrollBar()->setValue(1020); // half rows at both ends
    EXPECT_EQ(table.indexPathsForVisibleRows().size(), 6u);
    EXPECT_EQ(rows.cellsMade, 6);
}

TEST_F(TableFixture, TapChoosesAndDragScrollsWithoutChoosing)
{
    rows.sections = {numbered(20)};
    open();
    QTest::mouseClick(table.viewport(), Qt::LeftButton, {}, centreOf({0, 2}));
    ASSERT_EQ(rows.chosen.size(), 1u);
    EXPECT_EQ(rows.chosen[0], (IndexPath{0, 2}));
    EXPECT_EQ(table.indexPathForSelectedRow(), (IndexPath{0, 2}));
    EXPECT_TRUE(table.cellForRow({0, 2})->isSelected());

    // A press on a row shows it pressed; a drag turns the press into scrolling.
    TableCell* cell = table.cellForRow({0, 3});
    QTest::mousePress(cell, Qt::LeftButton, {}, QPoint(50, 20));
    EXPECT_TRUE(cell->isHighlighted());
    // Moving from y 20 to y -40 drags 60 pixels up, which scrolls by 60 and cancels the press, so
    // no second row is chosen.
    QTest::mouseMove(cell, QPoint(50, -40));
    EXPECT_FALSE(cell->isHighlighted());
    QTest::mouseRelease(cell, Qt::LeftButton, {}, QPoint(50, -40));
    EXPECT_EQ(table.verticalScrollBar()->value(), 60);
    EXPECT_EQ(rows.chosen.size(), 1u);
}

TEST_F(TableFixture, RowsThatTakeNoTouchesAreNeitherPressedNorChosen)
{
    rows.sections = {numbered(3)};
    open();
    TableCell* cell = table.cellForRow({0, 1});
    cell->setRespondsToTouches(false);
    QTest::mousePress(cell, Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_FALSE(cell->isHighlighted());
    QTest::mouseRelease(cell, Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_TRUE(rows.chosen.empty());

    // Arrows skip it too.
    table.setFocus();
    // Two Down presses end on row 2, so row 1 is passed over rather than selected.
    QTest::keyClick(&table, Qt::Key_Down);
    QTest::keyClick(&table, Qt::Key_Down);
    EXPECT_EQ(table.indexPathForSelectedRow(), (IndexPath{0, 2}));
    QTest::keyClick(&table, Qt::Key_Return);
    ASSERT_EQ(rows.chosen.size(), 1u);
    EXPECT_EQ(rows.chosen[0], (IndexPath{0, 2}));
}

TEST_F(TableFixture, SectionHeadersStandAboveTheirRowsAndStayWhileScrolled)
{
    rows.sections = {numbered(3), numbered(10)};
    rows.headerHeight = 30;
    open();
    // Section 0's rows start below its 30-pixel header; its three rows end at 150, section 1's
    // header fills 150 to 180, so its first row starts at 180 and y 185 falls in it.
    EXPECT_EQ(table.rectForRow({0, 0}).top(), 30);
    EXPECT_EQ(table.rectForRow({1, 0}).top(), 30 + 120 + 30);
    EXPECT_EQ(table.indexPathForRowAt(QPoint(5, 10)), std::nullopt) << "the header is no row";
    EXPECT_EQ(table.indexPathForRowAt(QPoint(5, 185)), (IndexPath{1, 0}));

    // Section 1 begins at 150, so at 250 its header would have scrolled off; instead it must be
    // the only visible header, pinned at the top of the viewport.
    table.verticalScrollBar()->setValue(250); // inside section 1
    QList<QWidget*> headers;
    for (QWidget* w : table.viewport()->findChildren<QWidget*>("header", Qt::FindDirectChildrenOnly))
        if (w->isVisible())
            headers.append(w);
    ASSERT_EQ(headers.size(), 1);
    EXPECT_EQ(static_cast<QLabel*>(headers[0])->text(), "Section 1");
    EXPECT_EQ(headers[0]->y(), 0);
}

TEST_F(TableFixture, EditingDeletesAndMovesRows)
{
    rows.sections = {{"a", "b", "c", "d"}};
    rows.editable = true;
    open(300, 400);
    table.setEditing(true, false);
    auto* remove = table.cellForRow({0, 1})->findChild<QPushButton*>("deleteButton");
    ASSERT_TRUE(remove && remove->isVisible());
    QTest::mouseClick(remove, Qt::LeftButton);
    // Lets any work queued by the click run before the strings are checked.
    QCoreApplication::processEvents();
    EXPECT_EQ(rows.sections[0], (std::vector<std::string>{"a", "c", "d"}));
    EXPECT_EQ(nameAt({0, 1}), "c");

    // Drag "a" by its handle to below the middle of the third row.
    TableCell* cell = table.cellForRow({0, 0});
    auto* handle = cell->findChild<QLabel*>("moveHandle");
    ASSERT_TRUE(handle && handle->isVisible());
    const QPoint grip = handle->geometry().center();
    QTest::mousePress(cell, Qt::LeftButton, {}, grip);
    // The drag ends with moveRow given from.row 0 and to.row 2.
    QTest::mouseMove(cell, grip + QPoint(0, 85));
    QTest::mouseRelease(cell, Qt::LeftButton, {}, grip + QPoint(0, 85));
    EXPECT_EQ(rows.sections[0], (std::vector<std::string>{"c", "d", "a"}));
    EXPECT_TRUE(rows.chosen.empty()) << "rows are not chosen while editing";

    table.setEditing(false, false);
    EXPECT_FALSE(table.cellForRow({0, 0})->findChild<QPushButton*>("deleteButton")->isVisible());
}

TEST_F(TableFixture, SwipeLeftBringsOutTheDeleteButtonOfThatRowOnly)
{
    rows.sections = {{"a", "b", "c"}};
    rows.editable = true;
    open();
    TableCell* cell = table.cellForRow({0, 1});
    // An 80-pixel drag to the left, with 2 pixels of vertical drift, counts as a swipe rather than
    // a scroll or a tap.
    QTest::mousePress(cell, Qt::LeftButton, {}, QPoint(200, 20));
    QTest::mouseMove(cell, QPoint(120, 22));
    QTest::mouseRelease(cell, Qt::LeftButton, {}, QPoint(120, 22));
    EXPECT_EQ(table.swipedRow(), (IndexPath{0, 1}));
    EXPECT_TRUE(cell->findChild<QPushButton*>("deleteButton")->isVisible());
    EXPECT_TRUE(rows.chosen.empty());

    // A tap elsewhere only puts the button away.
    QTest::mouseClick(table.viewport(), Qt::LeftButton, {}, centreOf({0, 0}));
    EXPECT_EQ(table.swipedRow(), std::nullopt);
    EXPECT_TRUE(rows.chosen.empty());
    EXPECT_FALSE(cell->findChild<QPushButton*>("deleteButton")->isVisible());
}

TEST_F(TableFixture, ReloadKeepsNoStaleRows)
{
    rows.sections = {numbered(10)};
    open();
    // Row 8 no longer exists after the reload to two rows, so the selection must be dropped, and
    // the cells that showed rows 2 to 4 must be hidden rather than left in the viewport.
    table.selectRow({0, 8});
    rows.sections = {numbered(2)};
    table.reloadData();
    EXPECT_EQ(table.indexPathsForVisibleRows().size(), 2u);
    EXPECT_EQ(table.indexPathForSelectedRow(), std::nullopt);
    int shown = 0;
    for (auto* cell : table.viewport()->findChildren<TableCell*>())
        shown += cell->isVisible();
    EXPECT_EQ(shown, 2);
}

} // namespace
} // namespace fb
