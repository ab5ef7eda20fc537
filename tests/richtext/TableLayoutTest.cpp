// Tables: column widths in table units, padding, borders, rows of equal
// height, vertical alignment and centring. In a 300-point view one table
// unit is one point; with padding 5 and border 1 a row starts 0.5 inside the
// table block and a cell's content 5 right of and 2.5 below the row.
#include "tests/richtext/LayoutTestSupport.h"

#include <gtest/gtest.h>

namespace fb::test {
namespace {

// The cell's background-and-border rectangles, in the order of the cells.
std::vector<const TextToken*> borders(const FixedLayout& l)
{
    return l.tokens(TokenKind::Rectangle);
}

TEST(TableLayout, CellWidthsAreTableUnitsOfTheBlockWidth)
{
    FixedLayout l(300);
    l.show("<table><tr><td@300>a</td></tr><tr><td@150>b</td></tr><tr><td@100>c</td><td@100>d</td><td@100>e</td></tr>"
           "</table>");
    const auto b = borders(l);
    ASSERT_EQ(b.size(), 5u);
    EXPECT_EQ(b[0]->size.width, 300);
    EXPECT_EQ(b[1]->size.width, 150);
    for (int i = 2; i < 5; ++i)
        EXPECT_EQ(b[std::size_t(i)]->size.width, 100);
    EXPECT_EQ(b[3]->origin.x - b[2]->origin.x, 100);
    // The table reaches 300.5 (the row starts half a border in), so it moves left by a quarter point.
    EXPECT_EQ(b[0]->origin.x, 0.25);
    EXPECT_EQ(l.word("a").origin, (Point{5.25, 4}));
    EXPECT_EQ(b[0]->origin.y, 1.5) << "the table starts one point below the line and half a border in";
}

TEST(TableLayout, ColumnsRememberTheirWidthAndDefaultToFiftyUnits)
{
    FixedLayout l(300);
    l.show("<table><tr><td@100>a</td><td@200>b</td></tr><tr><td>c</td><td>d</td><td>e</td></tr></table>");
    const auto b = borders(l);
    ASSERT_EQ(b.size(), 5u);
    EXPECT_EQ(b[2]->size.width, 100);
    EXPECT_EQ(b[3]->size.width, 200);
    EXPECT_EQ(b[4]->size.width, 50);
}

TEST(TableLayout, RowsMakeCellsEquallyTallAndAlignContentVertically)
{
    struct Case {
        const char* valign;
        double y;
    };
    for (const Case& c : {Case{"Top", 4}, Case{"Middle", 22}, Case{"Bottom", 40}, Case{"", 22}}) {
        FixedLayout l(300);
        const float height = l.show(std::string("<table><tr><td@150@Left@") + c.valign +
                                    ">a</td><td@150>b<br>c<br>d</td></tr></table>after");
        EXPECT_EQ(l.word("a").origin.y, c.y) << c.valign;
        EXPECT_EQ(l.word("b").origin.y, 4);
        const auto b = borders(l);
        ASSERT_EQ(b.size(), 2u);
        EXPECT_EQ(b[0]->rect(), (Rect{{0.25, 1.5}, {150, 60}}));
        EXPECT_EQ(b[1]->rect(), (Rect{{150.25, 1.5}, {150, 60}}));
        // The table block: 1 + (cells reach 58) + padding 5 + 1.5 × border.
        EXPECT_EQ(l.word("after").origin.y, 1 + 57 + 6.5);
        EXPECT_EQ(height, 1 + 57 + 6.5 + 18 + 10);
    }
}

TEST(TableLayout, NarrowTableIsCentredAndCellsAlignTheirLines)
{
    FixedLayout l(300);
    l.show("<table@#FF0000@@0@10><tr><td@150@Right@Top@#00FF00>xx</td></tr></table>");
    const auto b = borders(l);
    ASSERT_EQ(b.size(), 1u);
    EXPECT_EQ(b[0]->rect(), (Rect{{75, 1}, {150, 28}}));
    EXPECT_EQ(b[0]->fillColor, (Color{0, 1, 0, 1}));
    EXPECT_FALSE(b[0]->color.has_value()) << "a stroke colour that is not a colour draws no border";
    EXPECT_EQ(b[0]->lineWidth, 0);
    EXPECT_EQ(l.word("xx").origin, (Point{75 + 10 + 130 - 15, 6}));
}

TEST(TableLayout, ATableStartsBelowTheTextBeforeIt)
{
    // "Heading" is 18 points high; the table starts one point below where
    // it may, its border half a point further in. A break that pulls the
    // next line up (<br.5>) does not pull the table over the heading; the
    // breaks that push it down still do.
    struct Case {
        const char* between;
        double borderTop;
    };
    for (const Case& c : {Case{"<br.5>", 19.5}, Case{"<br.1>", 19.5}, Case{"", 19.5}, Case{"<br>", 19.5},
                          Case{"<p>", 28.5}, Case{"<br2>", 37.5}}) {
        FixedLayout l(300);
        l.show(std::string("<b>Heading</b>") + c.between + "<table><tr><td@300>a</td></tr></table>");
        const auto b = borders(l);
        ASSERT_EQ(b.size(), 1u) << c.between;
        EXPECT_EQ(b[0]->origin.y, c.borderTop) << c.between;
        EXPECT_GE(b[0]->origin.y, l.word("Heading").rect().bottom()) << c.between;
    }
}

TEST(TableLayout, ReportTitleBarTable)
{
    FixedLayout l(512);
    l.show("<table@#336699@#000000@0.0><tr><td@300><b><fs@#ffffff>Tape one</fs></b></td></tr></table><br.2>\nbody");
    const auto b = borders(l);
    ASSERT_EQ(b.size(), 1u);
    EXPECT_EQ(b[0]->size.width, 512);
    EXPECT_EQ(b[0]->fillColor, RichTextPreview::convertColorString("#336699"));
    EXPECT_EQ(l.word("Tape").color, (Color{1, 1, 1, 1}));
    EXPECT_TRUE(l.word("Tape").font.bold);
    EXPECT_EQ(l.word("body").font, TextFont::system(15)) << "text after a table is plain again";
}

TEST(TableLayout, MalformedTablesNeverLoseTheText)
{
    for (const char* markup : {"<td>a</td>b", "<table><td>a</td>b</table>c", "<table><tr><td>a<table>b</td>c",
                               "<table><tr><td>a", "</td></td></tr></table>a<tr>", "<table><tr><td>a</td></td></td>b"}) {
        FixedLayout l(300);
        l.show(markup);
        EXPECT_FALSE(l.words().empty()) << markup;
        EXPECT_EQ(l.view.currentTable(), nullptr) << markup;
    }
}

} // namespace
} // namespace fb::test
