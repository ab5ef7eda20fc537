// The topic screen as a whole: where the bars and the area sit at phone and
// desktop widths, the favourite, tape and share actions, page turns that
// follow one another quickly, and windows too short for the bars.
#include "tests/ui_topic/TopicScreenFixture.h"
#include "core/library/Favorites.h"
#include "core/library/Tape.h"
#include "ui/base/AlertView.h"
#include "ui/topic/CalcFooterController.h"
#include "ui/topic/ValueRow.h"

#include <QFile>
#include <QMenu>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>

#include <gtest/gtest.h>

namespace fb::test {
namespace {

// Topic "t" gets an entry row "width" and a plain passage "p" on top of the fixture's chapter, so
// every test here shows one row that can be activated and one text field.
struct TopicScreenTest : TopicScreenFixture, ::testing::Test {
    TopicScreenTest()
    {
        // The entry starts at 12 in unit 1 of unit type 2 and sends to the tape; its row,
        // "field:width", is the one the layout test measures.
        field({{"fieldId", "width"}, {"fieldType", "entry"}, {"label", "Width"}, {"unitTypeId", "2"},
               {"defaultUnitsId", "1"}, {"defaultValue", "12"}, {"sendToTape", "YES"}});
        passage("p", "A board is as wide as it is.");
    }
};

TEST_F(TopicScreenTest, BarsAndAreaAtPhoneAndDesktopWidths)
{
    struct Case {
        int width;
        bool footer;
    };
    show();
    // Widths 320 and 375 expect the 40-point footer, and 414 and up expect it hidden; widths above
    // 400 also get a 768-point height. At 375×667 the footer spans y 627 to 667, and the area runs
    // from 44 to 627, 583 high.
    for (const Case& c : {Case{320, true}, Case{375, true}, Case{414, false}, Case{768, false}, Case{1024, false}}) {
        SCOPED_TRACE(c.width);
        const int height = c.width > 400 ? 768 : 667;
        resize({c.width, height});
        auto* footer = named<CalcFooterController>("footer");
        ASSERT_NE(footer, nullptr);
        EXPECT_EQ(footer->isVisible(), c.footer);
        if (c.footer) {
            // The three footer buttons are 50 wide and packed from the right: at width 320, share
            // starts at 270, favourites at 220 and tape at 170.
            EXPECT_EQ(frameOf(footer), QRect(0, height - 40, c.width, 40));
            EXPECT_EQ(frameOf(named("shareButton")), QRect(c.width - 50, height - 40, 50, 40));
            EXPECT_EQ(frameOf(named("favoritesButton")), QRect(c.width - 100, height - 40, 50, 40));
            EXPECT_EQ(frameOf(named("tapeButton")), QRect(c.width - 150, height - 40, 50, 40));
        } else {
            // A hidden footer keeps a frame of zero height at the window's bottom edge.
            EXPECT_EQ(footer->geometry(), QRect(0, height, c.width, 0));
        }
        const int bottom = c.footer ? height - 40 : height;
        const QRect area = frameOf(&this->area());
        EXPECT_EQ(area, QRect(0, FakeHeader::kHeight, c.width, bottom - FakeHeader::kHeight));
        // Wide areas keep a margin of one spacing around the column.
        const QRect column = frameOf(named("calcArea"));
        if (c.width > 500) {
            EXPECT_GT(column.x(), 0);
            // The column is centred, with a right margin equal to its left offset. This only
            // happens at 768 and 1024, the widths above 500.
            EXPECT_EQ(column.right(), area.right() - column.x());
        } else {
            EXPECT_EQ(column, area);
        }
        const QRect row = frameOf(named("field:width"));
        EXPECT_EQ(row.x(), column.x());
        // columnWidth is fractional and is truncated the way the row's pixel width is.
        EXPECT_EQ(row.width(), int(this->area().columnWidth()));
        EXPECT_GT(row.height(), 20);
    }
}

TEST_F(TopicScreenTest, FavouriteTogglesAndTheImagesFollow)
{
    show();
    auto* footer = named<CalcFooterController>("footer");
    // The footer image shows whether the topic is a favourite: "FavoriteAdd" when it is not, and
    // "Favorite" when it is.
    EXPECT_EQ(footer->favoritesImage(), "Icon-FavoriteAdd.png");
    QTest::mouseClick(named<QToolButton>("favoritesButton"), Qt::LeftButton);
    EXPECT_TRUE(library->favorites->containsTopic("t"));
    EXPECT_EQ(footer->favoritesImage(), "Icon-Favorite.png");
    screen->addFavorites();
    EXPECT_FALSE(library->favorites->containsTopic("t")) << "a favourite added again is removed";
    EXPECT_EQ(footer->favoritesImage(), "Icon-FavoriteAdd.png");
    QTest::keyClick(window.get(), Qt::Key_D, Qt::ControlModifier);
    EXPECT_TRUE(library->favorites->containsTopic("t")) << "Ctrl+D";
    // There are four entries for three toggles, so the first false reaches the header while show()
    // builds the screen. After that, each toggle reports the new state in order.
    EXPECT_EQ(header->favorites, (std::vector<bool>{false, true, false, true}));
}

TEST_F(TopicScreenTest, AddingToTheTapeSavesTheTopicAndFlies)
{
    show();
    // The count is taken after show(), so only the click can change it.
    const std::size_t before = library->currentTape()->savedTopicCount();
    QTest::mouseClick(named<QToolButton>("tapeButton"), Qt::LeftButton);
    EXPECT_EQ(library->currentTape()->savedTopicCount(), before + 1);
    EXPECT_NE(named("tapeFlight"), nullptr);
    // The flight keeps busy() true, and settle() polls it every 10 ms for up to 2 seconds.
    EXPECT_TRUE(screen->busy());
    settle();
    EXPECT_EQ(named("tapeFlight"), nullptr) << "the flight lands after half a second";
}

TEST_F(TopicScreenTest, ShareOffersTheWrittenPdf)
{
    show();
    QTest::mouseClick(named<QToolButton>("shareButton"), Qt::LeftButton);
    auto* menu = named<QMenu>("shareMenu");
    ASSERT_NE(menu, nullptr);
    QStringList actions;
    for (QAction* action : menu->actions())
        actions << action->text();
    EXPECT_EQ(actions, (QStringList{"Save PDF As…", "Open", "E-mail…"}));
    const QString path = QString::fromStdString(screen->exportURL());
    // By the time the menu is open, the PDF already exists at exportURL, under the temporary
    // directory set in the fixture.
    EXPECT_TRUE(path.endsWith("TestLibraryTesttopic.pdf")) << path.toStdString();
    EXPECT_TRUE(QFile::exists(path));
    EXPECT_EQ(named<AlertView>("alert"), nullptr);
    menu->close();
}

TEST_F(TopicScreenTest, AShareWhosePdfCannotBeWrittenSaysSo)
{
    // This is set before show(), so the screen is built with a temporary directory that does not
    // exist and the PDF cannot be written there.
    env.temporaryDir = documents.file("missing/folder");
    show();
    screen->share();
    EXPECT_EQ(named<QMenu>("shareMenu"), nullptr) << "no menu offers a missing file";
    auto* alert = named<AlertView>("alert");
    ASSERT_NE(alert, nullptr);
    EXPECT_TRUE(alert->isVisible());
    EXPECT_EQ(alert->title(), "Share Error");
    EXPECT_EQ(alert->message(), "The PDF file of this topic could not be written.");
}

TEST_F(TopicScreenTest, FastPageTurnsNeverReachADiscardedArea)
{
    show();
    // A QPointer goes null when its area is deleted, so the test can tell a deferred deletion from
    // a live area without touching freed memory.
    QPointer<CalcViewController> first = &area();
    screen->nextTopic();
    QPointer<CalcViewController> second = &area();
    EXPECT_TRUE(screen->busy()) << "the slide runs";
    // A second turn lands the first at once.
    screen->prevTopic();
    ASSERT_FALSE(first.isNull()) << "discarded once the event that turned is over";
    EXPECT_TRUE(first->isHidden());
    EXPECT_EQ(first->topic(), nullptr);
    EXPECT_EQ(topicId(), "t");
    // Ctrl+PageDown held down: every turn lands the one before.
    for (int i = 0; i < 5; ++i)
        QTest::keyClick(window.get(), Qt::Key_PageDown, Qt::ControlModifier);
    settle();
    // processEvents alone leaves deleteLater'd objects in place. Sending the DeferredDelete events
    // here lets the test check that both earlier areas are gone.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(first.isNull());
    EXPECT_TRUE(second.isNull());
    EXPECT_EQ(topicId(), "u");
    EXPECT_EQ(area().pos().x(), 0);
    // Exactly one area is left, and it sits at x 0, with no slide offset left over.
    EXPECT_EQ(window->findChildren<CalcViewController*>().size(), 1);
}

TEST_F(TopicScreenTest, ADelayedTurnEndsWithItsArea)
{
    picture("wide.png", 360, 300);
    passage("pic", "<img@wide.png>");
    show();
    screen->grab();
    QWidget* image = named("field:pic");
    ASSERT_NE(image, nullptr);
    const QPoint edge = image->mapToGlobal(QPoint(30, image->height() / 2));
    // The point is 30 points inside the image's left edge, which counts as a gesture on the image,
    // so the tap schedules a delayed page turn instead of acting at once.
    ASSERT_TRUE(area().imageAtGesture(edge));
    area().handleTap(edge);
    ASSERT_TRUE(area().pageTurnPending());
    screen->nextTopic(); // the header's arrow, say, while the turn waits
    settle();
    // This waits past settle(), so a turn still pending on the discarded area would have had time
    // to fire and add a second "next" entry.
    QTest::qWait(400);
    EXPECT_EQ(flow.turns, std::vector<std::string>{"next:u"});
    EXPECT_EQ(topicId(), "u");
}

TEST_F(TopicScreenTest, AResizeKeepsTheActiveFieldAndATextSizeChangeLaysOutAgain)
{
    show();
    FieldController* width = controller("width");
    area().requestActivate(width);
    resize({768, 900});
    EXPECT_EQ(area().activeField(), width) << "what the user types survives a resize";
    // The active row is laid out again at the new column width.
    EXPECT_EQ(named("field:width")->width(), int(area().columnWidth()));

    // The inactive row at this width, to compare with the one at a larger text.
    area().deactivate();
    settle();
    const int before = named("field:width")->height();
    area().requestActivate(width);
    settle();
    services->setTextZoom(1.5);
    EXPECT_EQ(area().activeField(), nullptr) << "a text size change deactivates";
    EXPECT_GT(named("field:width")->height(), before);
}

TEST_F(TopicScreenTest, ShortWindowsLeaveTheAreaNoNegativeHeight)
{
    show();
    // The window's minimum follows the screen's kMinimumSize. Lowering the screen's minimum to
    // zero lets a 60-point window be made.
    EXPECT_EQ(window->minimumSize(), CalcController::kMinimumSize);
    screen->setMinimumSize(0, 0);
    // Header 44 plus footer 40 is 84, more than 60, so the area must clamp at 0 rather than fall
    // to -24.
    resize({320, 60});
    EXPECT_GE(area().height(), 0);
    EXPECT_EQ(area().height(), 0);
    EXPECT_GE(named("calcArea")->height(), 0);
}

TEST_F(TopicScreenTest, BarsCollapseWhileReadingOnAndComeBack)
{
    std::string words;
    for (int i = 0; i < 300; ++i)
        words += "word" + std::to_string(i) + " ";
    passage("long", words);
    show();
    QScrollBar* bar = named<QScrollArea>("calcArea")->verticalScrollBar();
    screen->scrollViewWillBeginDragging();
    // Scrolling 20 points while dragging calls shrinkBy(-20). The header goes to 44 − 20 = 24, the
    // footer drops by the same 20 to 20, and the area moves up to y 24.
    bar->setValue(20);
    EXPECT_EQ(header->view()->height(), FakeHeader::kHeight - 20);
    EXPECT_EQ(named("footer")->height(), 20);
    EXPECT_EQ(area().y(), FakeHeader::kHeight - 20);
    // Ending the drag with a positive velocity collapses both bars fully, and the area then fills
    // the whole 375×667 window.
    screen->scrollViewWillEndDragging(0.5);
    settle();
    EXPECT_TRUE(header->minimal());
    EXPECT_EQ(named("footer")->height(), 0);
    EXPECT_EQ(frameOf(&area()), QRect(0, 0, 375, 667));

    screen->scrollViewWillBeginDragging();
    bar->setValue(10);
    // A negative velocity brings both bars back, and the area returns to y 44 with 667 − 84 = 583
    // points.
    screen->scrollViewWillEndDragging(-0.5);
    settle();
    EXPECT_FALSE(header->minimal());
    EXPECT_EQ(named("footer")->height(), 40);
    EXPECT_EQ(frameOf(&area()), QRect(0, 44, 375, 667 - 44 - 40));
}

} // namespace
} // namespace fb::test
