/*
 * Tests how a list cell lays out and colours its text for each kind of row it can show: a topic
 * title with a chapter line, a section heading, a chapter, a search result with an icon, and a
 * formatted text block. The ListCells fixture opens a library through ShellFixture and builds each
 * cell on ScreenServices over that library, so chapter rows take their titles from the library.
 * Other tests check that a pressed row highlights its labels, that a cell keeps its own colours
 * inside a black table, that a units field cell changes its background once it is first selected
 * or deselected, and that a fitting label shrinks its font only down to its least scale.
 */
#include "core/library/Records.h"
#include "tests/ui_shell/ShellFixture.h"
#include "ui/base/FittingLabel.h"
#include "ui/base/ImageView.h"
#include "ui/base/ListFieldCell.h"
#include "ui/base/RichTextView.h"
#include "ui/base/ScreenServices.h"
#include "ui/base/StretchableListCell.h"
#include "ui/base/UiFonts.h"

#include <gtest/gtest.h>

#include <QFontMetricsF>
#include <QImage>

namespace fb {
namespace {

// An opaque grey from one brightness in 0 to 1, narrowed to float for QColor::fromRgbF.
QColor grey(double white)
{
    return QColor::fromRgbF(float(white), float(white), float(white));
}

// Members are built in declaration order: the fixture first, then the library it opens, then the
// services that hold the library's pointer. Reordering them would hand the services a null
// library.
struct ListCells : ::testing::Test {
    test::ShellFixture f;
    std::unique_ptr<Library> library = f.open();
    ScreenServices services{library.get()};

    // The geometry is set before any display call, so each layout is worked out at the cell's real
    // size.
    std::unique_ptr<StretchableListCell> cell(int width = 320, int height = 40)
    {
        auto c = std::make_unique<StretchableListCell>("id", &services);
        c->setGeometry(0, 0, width, height);
        return c;
    }
};

TEST_F(ListCells, TopicRowsShowTheChapterLineAboveTheTitle)
{
    struct Case {
        std::string chapter, section, line;
        int titleTop;
    };
    // A chapter line moves the title down to 17 and leaves it 40 − 17 = 23 high. With a section
    // the line reads "section - chapter". With no chapter the section is dropped, no line shows
    // and the title starts at 0.
    for (const Case& c : {Case{"Framing", "", "Framing", 17}, Case{"Layout", "Tools", "Tools - Layout", 17},
                          Case{"", "Tools", "", 0}}) {
        auto row = cell(320, 40);
        // The fourth argument is 14 for a topic row. The section test passes 4 instead and gets a
        // heading.
        row->displayTitle("Stairs", c.chapter, c.section, 14, StretchableListCell::kNoDisclosure);
        SCOPED_TRACE(c.line.c_str());
        EXPECT_EQ(row->titleLabel()->text(), "Stairs");
        EXPECT_EQ(row->accessibleName(), "Stairs");
        // On a 320-wide cell the title starts 15 in and is 260 wide, which leaves 45 on the right.
        EXPECT_EQ(row->titleLabel()->geometry(), QRect(15, c.titleTop, 260, 40 - c.titleTop));
        EXPECT_EQ(row->chapterLabel()->isVisibleTo(row.get()), !c.chapter.empty());
        if (!c.chapter.empty()) {
            EXPECT_EQ(row->chapterLabel()->text().toStdString(), c.line);
            EXPECT_EQ(row->chapterLabel()->geometry(), QRect(15, 1, 260, 21));
            EXPECT_DOUBLE_EQ(layoutSize(row->chapterLabel()->font()), 12);
        }
        EXPECT_TRUE(row->respondsToTouches());
        EXPECT_EQ(row->backgroundColor(), QColor(Qt::black));
        EXPECT_EQ(row->titleLabel()->textColor(), QColor(Qt::white));
        EXPECT_DOUBLE_EQ(row->titleLabel()->minimumScale(), 0.8);
        // The separator is the cell's last row, at y = 39 of 40, inset 10 on each side.
        EXPECT_EQ(row->separator()->geometry(), QRect(10, 39, 300, 1));
    }
}

TEST_F(ListCells, SectionRowsAreCapitalHeadingsThatIgnoreTouches)
{
    auto row = cell(320, 30);
    row->displayTitle("More tables", "", "", 4, StretchableListCell::kNoDisclosure);
    // A heading shows its title in capitals.
    EXPECT_EQ(row->titleLabel()->text(), "MORE TABLES");
    EXPECT_FALSE(row->respondsToTouches());
    EXPECT_EQ(row->titleLabel()->geometry(), QRect(5, 0, 275, 30));
    EXPECT_TRUE(row->titleLabel()->font().bold());
    EXPECT_EQ(row->contentBackgroundColor(), grey(0.25));
    EXPECT_EQ(row->titleLabel()->textColor(), grey(2.0 / 3.0));
}

TEST_F(ListCells, ChapterRowsIndentInSectionsAndIgnoreTouchesWithoutTopics)
{
    struct Case {
        const char* id;
        int x;
        double size;
        bool touches;
    };
    // c3 sits one level in, at 25 with a 12-point title. c4 has no topics, so it does not respond
    // to touches. The width check traces as 240 − 15 − (25 − 10) = 210 for c3.
    for (const Case& c : {Case{"c2", 10, 14, true}, Case{"c3", 25, 12, true}, Case{"c4", 10, 14, false}}) {
        SCOPED_TRACE(c.id);
        auto row = cell(240, 35);
        // The chapter's title is filled in from the library by its id, and the row must show that
        // same title.
        Chapter chapter(c.id, library.get());
        row->displayChapter(chapter);
        EXPECT_EQ(row->titleLabel()->text().toStdString(), chapter.title);
        EXPECT_EQ(row->titleLabel()->x(), c.x);
        EXPECT_EQ(row->titleLabel()->width(), 240 - 15 - (c.x - 10));
        EXPECT_DOUBLE_EQ(layoutSize(row->titleLabel()->font()), c.size);
        EXPECT_EQ(row->respondsToTouches(), c.touches);
        EXPECT_TRUE(!row->chapterLabel() || !row->chapterLabel()->isVisibleTo(row.get()));
    }
}

TEST_F(ListCells, MissingTextsGiveEmptyLabels)
{
    auto row = cell();
    row->displayTitle("", "", "", 14, StretchableListCell::kNoDisclosure);
    EXPECT_EQ(row->titleLabel()->text(), "");
    row->displaySearchKeyword("");
    EXPECT_EQ(row->titleLabel()->text(), "");
    // An id the library does not know, with its title cleared as well, still gives an empty label.
    Chapter unknown("nowhere", library.get());
    unknown.title.clear();
    row->displayChapter(unknown);
    EXPECT_EQ(row->titleLabel()->text(), "");
}

TEST_F(ListCells, SearchRowsCarryTheirIcon)
{
    // A red picture is saved as page.png in the resources. The createIcon call further down loads
    // it by that name.
    QImage icon(8, 8, QImage::Format_ARGB32);
    icon.fill(Qt::red);
    ASSERT_TRUE(icon.save(QString::fromStdString(f.resources.file("page.png"))));
    auto row = cell(320, 44);
    row->displaySearchTitle("Stairs");
    ASSERT_TRUE(row->iconView());
    EXPECT_FALSE(row->iconView()->image().isNull());
    EXPECT_EQ(row->iconView()->geometry(), QRect(3, 5, 20, 34));
    EXPECT_EQ(row->titleLabel()->geometry(), QRect(25, 0, 285, 44));
    EXPECT_EQ(row->titleLabel()->textColor(), grey(1.0 / 3.0));
    EXPECT_EQ(row->backgroundColor(), QColor(Qt::white));

    // An empty name returns 0 and removes the icon view. Naming page.png with 4 and 6 returns 30
    // and places the icon at 10, 9 with size 30 × 24.
    EXPECT_EQ(row->createIcon("", 0, 0), 0);
    EXPECT_EQ(row->iconView(), nullptr) << "an empty name removes the icon left from before";
    EXPECT_EQ(row->createIcon("page.png", 4, 6), 30);
    EXPECT_EQ(row->iconView()->geometry(), QRect(10, 9, 30, 24));
}

TEST_F(ListCells, FormattedTextRowsMeasureAndShowTheirText)
{
    auto measure = cell(320, 10);
    // The height is estimated at the cell's width of 320 and must come out above 50.
    const float height = measure->estCellHeight("<b>Tape one</b><br>Stairs: 12 risers");
    EXPECT_GT(height, 35 + 15);

    auto row = cell(320, int(height));
    row->showRichText("<b>Tape one</b><br>Stairs: 12 risers");
    ASSERT_TRUE(row->textView());
    // The text block sits 25 in from each side of the 320-wide cell and 15 from the top.
    EXPECT_EQ(row->textView()->x(), 25);
    EXPECT_EQ(row->textView()->y(), 15);
    EXPECT_EQ(row->textView()->width(), 270);
    EXPECT_GE(row->textView()->height(), int(height) - 35 + 15);
    EXPECT_TRUE(row->respondsToTouches());

    // Reused for a topic row, the cell keeps nothing of the text block.
    row->prepareForReuse();
    row->displayTitle("Stairs", "", "", 14, StretchableListCell::kNoDisclosure);
    EXPECT_EQ(row->textView(), nullptr);
    EXPECT_TRUE(row->findChildren<RichTextView*>().isEmpty());
    EXPECT_EQ(row->titleLabel()->text(), "Stairs");
}

TEST_F(ListCells, PressedRowsTurnTheirLabelsToTheHighlightColour)
{
    auto row = cell();
    row->displayTitle("Stairs", "Framing", "", 14, StretchableListCell::kNoDisclosure);
    // Highlighting reaches the chapter label as well as the title.
    row->setHighlighted(true, false);
    EXPECT_TRUE(row->titleLabel()->isHighlighted());
    EXPECT_TRUE(row->chapterLabel()->isHighlighted());
    row->setHighlighted(false, false);
    EXPECT_FALSE(row->titleLabel()->isHighlighted());
}

TEST_F(ListCells, RowsInABlackListPaintTheirOwnColours)
{
    // The cell is put into a black table's viewport, and the grabbed image shows the cell's own
    // painting: a 1/3 grey separator on its last row, y = 34 of 35, and black elsewhere.
    TableView table;
    table.setBackgroundColor(Qt::black);
    table.resize(240, 100);
    table.show();
    auto row = cell(240, 35);
    row->setParent(table.viewport());
    row->displayChapter(Chapter("c2", library.get()));
    row->show();
    const QImage image = table.grab().toImage();
    EXPECT_EQ(image.pixelColor(50, 34), grey(1.0 / 3.0).toRgb()) << "the separator";
    EXPECT_EQ(image.pixelColor(5, 10), QColor(Qt::black));
}

TEST(ListFieldCells, UnitsBackgroundStandsUntilTheFirstSelectionChange)
{
    ListFieldCell cell("units", 4.0);
    cell.setGeometry(0, 0, 200, 30);
    cell.addUnitsLabel(systemFont(10.5));
    cell.setTitle("Feet");
    // The translucent blue shows only until the first selection change. Afterwards the cell is
    // grey 0.73 when selected and 0.93 when not, never blue again.
    EXPECT_EQ(cell.backgroundColor(), QColor::fromRgbF(0, 0.5f, 1, 0.1f));
    EXPECT_EQ(cell.titleLabel()->parentWidget(), &cell) << "on the cell, not its content view";
    EXPECT_EQ(cell.titleLabel()->geometry(), QRect(3, 0, 194, 30));
    EXPECT_DOUBLE_EQ(cell.titleLabel()->minimumScale(), 0.5);
    cell.setSelected(true, false);
    EXPECT_EQ(cell.backgroundColor(), grey(0.73));
    cell.setSelected(false, false);
    EXPECT_EQ(cell.backgroundColor(), grey(0.93));

    // A settings cell has no blue stage and starts at grey 0.93.
    ListFieldCell settings("settings", 4.0);
    settings.addSettingsLabel();
    settings.setTitle("");
    EXPECT_EQ(settings.titleLabel()->text(), "");
    EXPECT_DOUBLE_EQ(layoutSize(settings.titleLabel()->font()), 14);
    EXPECT_EQ(settings.backgroundColor(), grey(0.93));
}

TEST(FittingLabels, ShrinkToTheLeastScaleThenStop)
{
    FittingLabel label;
    label.setFont(systemFont(20));
    label.setText("A rather long title for a row");
    label.resize(60, 20);
    label.setMinimumScale(0.8);
    // At a minimum scale of 0.8 a 20-point font stops at 20 × 0.8 = 16, however narrow the label
    // is. Widened, the label returns to 20.
    EXPECT_NEAR(layoutSize(label.fittedFont()), 16, 0.01);
    label.resize(2000, 20);
    EXPECT_NEAR(layoutSize(label.fittedFont()), 20, 0.01);
}

// Hinted text is not exactly as wide at every size: a text that can shrink
// enough to fit must fit at the size chosen, or its end is cut off.
TEST(FittingLabels, TextThatCanShrinkEnoughIsNeverCutOff)
{
    FittingLabel label;
    label.setFont(systemFont(24.75, true));
    label.setText("Dec 15, 2026 10:54 PM");
    label.setMinimumScale(0.5);
    const double full = QFontMetricsF(label.font()).horizontalAdvance(label.text());
    // Each width from 55 % of the full text width up to one short of it can be reached at the 0.5
    // minimum scale. The fitted font must therefore fit every one of those widths exactly, with no
    // part of the text cut off.
    for (int width = int(full * 0.55); width < int(full); ++width) {
        label.resize(width, 30);
        EXPECT_LE(QFontMetricsF(label.fittedFont()).horizontalAdvance(label.text()), width) << width;
    }
}

} // namespace
} // namespace fb
