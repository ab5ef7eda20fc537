#include "tests/ui_settings/SettingsScreen.h"
#include "ui/base/ImageView.h"
#include "ui/base/RichTextView.h"
#include "ui/shell/NavListController.h"
#include "ui/shell/TourPageDots.h"
#include "ui/shell/TutorialPageViewController.h"

#include <gtest/gtest.h>

#include <QPushButton>
#include <QToolButton>

#include <filesystem>

namespace fb {
namespace {

using test::SettingsScreen;

// Opens the tour through the side panel's tour button and returns its controller, or null if none
// came up, which every caller checks before use.
TutorialViewController* openTour(SettingsScreen& s)
{
    return s.openFromPanel<TutorialViewController>("tourToolButton");
}

// A horizontal drag across the middle of the page container, as fast as a
// swipe; dx < 0 swipes to the left.
void swipe(TutorialViewController* tour, int dx)
{
    // The press, two moves and release come with no wait between them, so the drag reads as a fast
    // swipe: a right swipe for dx > 0, a left swipe for dx < 0.
    QWidget* container = tour->pageViewController();
    const QPoint from = container->rect().center();
    QTest::mousePress(container, Qt::LeftButton, {}, from);
    QTest::mouseMove(container, from + QPoint(dx / 2, 0));
    QTest::mouseMove(container, from + QPoint(dx, 0));
    QTest::mouseRelease(container, Qt::LeftButton, {}, from + QPoint(dx, 0));
}

// Reads the page the controller shows, not the dots, so the tests can check the two separately
// while a turn is still running.
std::size_t shownPage(const TutorialViewController* tour)
{
    return tour->currentPage()->pageIndex();
}

// weakly_canonical resolves the path without requiring it to exist, so it can be compared with a
// page's imagePath for expected files and fallbacks alike.
std::string canonical(const std::string& path)
{
    return std::filesystem::weakly_canonical(path).string();
}

// Traced for 375 × 667: 80 % gives 300 × 533.6, and width 300 at 1 : 1.2 needs height 360, which
// fits. Centred, x = (375 − 300) / 2 = 37.5 becomes 38 and y = (667 − 360) / 2 = 153.5 becomes
// 154.
TEST(Tour, TheContainerKeepsItsProportionCentredWithTheDotsBelow)
{
    struct Case {
        QSize screen;
        QRect container;
    };
    // 80 % of the screen each way, then cut to width : height = 1 : 1.2.
    const std::vector<Case> cases{
        {{320, 480}, {32, 86, 256, 307}},
        {{375, 667}, {38, 154, 300, 360}},
        {{768, 1024}, {77, 143, 614, 737}},
        {{1024, 768}, {256, 77, 512, 614}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.screen.width());
        // The static containerFrame is checked first, and the laid-out tour below must then match
        // it exactly.
        EXPECT_EQ(TutorialViewController::containerFrame(c.screen), c.container);

        SettingsScreen s;
        s.setTour({SettingsScreen::page("one.png", "A"), SettingsScreen::page("two.png", "B")});
        s.startScreens(c.screen.width(), c.screen.height());
        TutorialViewController* tour = openTour(s);
        ASSERT_TRUE(tour);
        EXPECT_EQ(s.root->overlayName(), "tour");
        EXPECT_EQ(tour->pageViewController()->geometry(), c.container);
        EXPECT_EQ(tour->currentPage()->geometry(), QRect(QPoint(), c.container.size()));
        EXPECT_EQ(tour->doneButton()->geometry(), QRect(0, 0, 60, 40));
        const QRect dots = tour->pageControl()->geometry();
        // QRect's bottom is inclusive, so the dots start on the first row under the container,
        // centred on it to within one pixel.
        EXPECT_EQ(dots.top(), c.container.bottom() + 1);
        EXPECT_LE(std::abs(dots.center().x() - c.container.center().x()), 1);
        EXPECT_EQ(tour->pageControl()->numberOfPages(), 2);
        EXPECT_EQ(tour->pageControl()->currentPage(), 0);
    }
}

TEST(Tour, PagesTurnOneAtATimeAndStopAtEitherEnd)
{
    SettingsScreen s;
    s.setTour({SettingsScreen::page("one.png", "A"), SettingsScreen::page("two.png", "B"),
               SettingsScreen::page("", "C")});
    s.startScreens();
    TutorialViewController* tour = openTour(s);
    ASSERT_TRUE(tour);

    // A right swipe on the first page has nothing to turn to, so the page stays at 0.
    swipe(tour, 100);
    s.settle();
    EXPECT_EQ(shownPage(tour), 0u) << "nothing before the first page";

    // The left swipe starts an animated turn, and the dots move to the new page before the
    // animation ends.
    swipe(tour, -100);
    EXPECT_FALSE(tour->pageAnimationFinished());
    EXPECT_EQ(tour->pageControl()->currentPage(), 1) << "the dots show the page being turned to";
    // Both calls come while the turn is still animating, so the page must stay 1.
    tour->pageAfter();
    tour->pageBefore();
    EXPECT_EQ(shownPage(tour), 1u) << "no turn while one is running";
    s.settle();
    EXPECT_TRUE(tour->pageAnimationFinished());
    EXPECT_EQ(tour->pageViewController()->findChildren<TutorialPageViewController*>().size(), 1u)
        << "the page turned away is gone";
    EXPECT_EQ(tour->currentPage()->geometry(), tour->pageViewController()->rect());

    // The arrow keys, a tap beside the current dot and a tap near the
    // container's side turn the pages too.
    const QRect container = tour->pageViewController()->rect();
    // Each entry is an action and the page expected after it, run in order, so each starts from
    // the last result. From page 1: Right gives 2, pageAfter and a left swipe on the last page
    // stay at 2, Left gives 1, a tap left of the current dot gives 0, a tap at the centre stays 0,
    // a tap near the right side gives 1 and one near the left gives 0.
    const std::vector<std::pair<std::function<void()>, std::size_t>> turns{
        {[&] { QTest::keyClick(tour, Qt::Key_Right); }, 2},
        {[&] { tour->pageAfter(); }, 2},
        {[&] { swipe(tour, -100); }, 2},
        {[&] { QTest::keyClick(tour, Qt::Key_Left); }, 1},
        {[&] { QTest::mouseClick(tour->pageControl(), Qt::LeftButton, {}, QPoint(2, 18)); }, 0},
        {[&] { QTest::mouseClick(tour->pageViewController(), Qt::LeftButton, {}, container.center()); }, 0},
        {[&] { QTest::mouseClick(tour->pageViewController(), Qt::LeftButton, {}, QPoint(container.width() - 5, 50)); },
         1},
        {[&] { QTest::mouseClick(tour->pageViewController(), Qt::LeftButton, {}, QPoint(5, 50)); }, 0},
    };
    for (std::size_t i = 0; i < turns.size(); ++i) {
        SCOPED_TRACE(i);
        turns[i].first();
        // Settling lets each turn's animation finish, so the next action is not ignored as a turn
        // made while one is running.
        s.settle();
        EXPECT_EQ(shownPage(tour), turns[i].second);
        EXPECT_EQ(tour->pageControl()->currentPage(), int(turns[i].second));
    }
}

TEST(Tour, AOnePageTourShowsOneDotAndDoesNotTurn)
{
    SettingsScreen s;
    s.setTour({SettingsScreen::page("one.png", "Only")});
    s.startScreens();
    TutorialViewController* tour = openTour(s);
    ASSERT_TRUE(tour);
    EXPECT_EQ(tour->pageControl()->numberOfPages(), 1);
    // With a single page, a swipe either way starts no animation and leaves page 0 shown.
    for (int dx : {-100, 100}) {
        swipe(tour, dx);
        EXPECT_TRUE(tour->pageAnimationFinished());
        EXPECT_EQ(shownPage(tour), 0u);
    }
    QTest::mouseClick(tour->doneButton(), Qt::LeftButton);
    s.settle();
    EXPECT_FALSE(s.root->overlayController());
}

TEST(Tour, ComesAtAFirstStartOnly)
{
    SettingsScreen first;
    first.setTour({SettingsScreen::page("one.png", "Welcome")});
    // With the extra true argument the tour comes up without openTour and sits over topic "1".
    first.startScreens(375, 667, true);
    EXPECT_EQ(first.root->overlayName(), "tour");
    EXPECT_EQ(first.root->currentTopicId, "1") << "over the first topic";
    first.root.reset();

    SettingsScreen again;
    again.setTour({SettingsScreen::page("one.png", "Welcome")});
    // The second screen gets the first one's saved state, so it is not a first start and no
    // overlay appears.
    again.writeState(first.readState());
    again.start(375, 667, SettingsScreen::registerScreens);
    EXPECT_EQ(again.root->overlayName(), std::nullopt);
}

// Content names the pictures and texts of the tour; whatever it holds, a
// page shows a picture from inside the resources and a text or none.
TEST(TourPage, PicturesStayInsideTheResourcesAndMissingTextsAreEmpty)
{
    SettingsScreen s;
    // A picture saved in the documents directory is reached from the resources only by a path that
    // begins with "..", as the assertion below requires.
    const std::string outside = s.documents.file("outside.png");
    QImage(8, 8, QImage::Format_RGB32).save(QString::fromStdString(outside));
    const std::string upAndOut
        = std::filesystem::relative(outside, std::filesystem::path(s.resources.path())).string();
    ASSERT_EQ(upAndOut.rfind("..", 0), 0u);
    // A list holding only a picture name, with no text after it.
    auto shortEntry = PlistArray::make();
    shortEntry->append("two.png");

    struct Case {
        const char* what;
        PlistValue entry;
        std::string image;
        std::string text;
    };
    // Each case is an entry in the tour pages, the resource its page should show and its text. An
    // entry that is not a list, a name that escapes the resources, an absolute name, an empty name
    // or a missing file each fall back to TourPage-blank.png.
    const std::vector<Case> cases{
        {"a picture and a text", SettingsScreen::page("one.png", "<b>Hi</b>"), "one.png", "<b>Hi</b>"},
        {"no picture named", SettingsScreen::page("", "Text"), "TourPage-blank.png", "Text"},
        {"no text", shortEntry, "two.png", ""},
        {"an entry that is no list", PlistValue("one.png"), "TourPage-blank.png", ""},
        {"a name out of the resources", SettingsScreen::page(upAndOut, "X"), "TourPage-blank.png", "X"},
        {"an absolute name", SettingsScreen::page(outside, "X"), "TourPage-blank.png", "X"},
        {"a missing picture", SettingsScreen::page("missing.png", ""), "TourPage-blank.png", ""},
    };
    auto tour = PlistArray::make();
    for (const Case& c : cases)
        tour->append(c.entry);
    s.content.root()->set("tourPages", tour);
    s.startScreens();
    TutorialViewController* shown = openTour(s);
    ASSERT_TRUE(shown);

    // The loop runs one index past the last entry. That page must still come out with the blank
    // picture and no text.
    for (std::size_t i = 0; i <= cases.size(); ++i) {
        const bool past = i == cases.size();
        SCOPED_TRACE(past ? "past the end" : cases[i].what);
        const auto page = shown->tutorialPageAtIndex(i);
        EXPECT_EQ(page->pageIndex(), i);
        EXPECT_EQ(page->imagePath().toStdString(),
                  canonical(s.resources.file(past ? "TourPage-blank.png" : cases[i].image)));
        EXPECT_FALSE(page->pageImageView()->image().isNull());
        const std::string text = past ? "" : cases[i].text;
        EXPECT_EQ(page->richText(), text);
        // A page has a text view only when its text is not empty.
        EXPECT_EQ(page->richTextView() != nullptr, !text.empty());
    }
}

// Where the picture is drawn inside its view: fitted, centred.
QRectF drawnPicture(const ImageView* view)
{
    // Fits the picture into the view, keeping its proportions, and centres it on the view's
    // geometry in the parent's coordinates. For example, 40 × 48 in a 300 × 200 view scales to
    // about 166.7 × 200, with its left edge about 66.7 in from the view's.
    const QSizeF size = view->image().deviceIndependentSize().scaled(QSizeF(view->size()), Qt::KeepAspectRatio);
    const QRectF frame(view->geometry());
    return {frame.center() - QPointF(size.width() / 2, size.height() / 2), size};
}

TEST(TourPage, TextAndPictureNeverOverlapAtAnyWindowSize)
{
    SettingsScreen s;
    const std::string words = "<center><fs20><b>Calculate</b></fs><p>Tap a blue value to change it. Everything that "
                              "depends on it follows.</center>";
    s.setTour({SettingsScreen::page("one.png", words), SettingsScreen::page("", words),
               SettingsScreen::page("two.png", "")});
    s.startScreens(320, 400);
    TutorialViewController* tour = openTour(s);
    ASSERT_TRUE(tour);
    for (const QSize window : {QSize(320, 400), QSize(375, 667), QSize(414, 896), QSize(768, 1024),
                               QSize(1024, 768), QSize(1280, 800), QSize(1920, 1080)}) {
        SCOPED_TRACE(window.width());
        const QSize container = TutorialViewController::containerFrame(window).size();
        // m = width / 280 × 13, cut to a whole number, on every side.
        const int m = int(container.width() / 280.0 * 13);
        for (std::size_t index = 0; index < 3; ++index) {
            SCOPED_TRACE(index);
            const auto page = tour->tutorialPageAtIndex(index);
            // Each page is laid out directly at the container's size, and processing events lets
            // that layout happen before its geometry is read.
            page->resize(container);
            page->show();
            QApplication::processEvents();
            const QRect inner = page->rect().adjusted(m, m, -m, -m);
            RichTextView* text = page->richTextView();
            // The third page has empty text, so it has no text view and its picture fills the
            // page.
            if (!text) {
                EXPECT_EQ(page->pageImageView()->geometry(), page->rect()) << "a picture alone fills the page";
                continue;
            }
            EXPECT_EQ(text->geometry().topLeft(), inner.topLeft());
            EXPECT_EQ(text->laidOutWidth(), inner.width());
            EXPECT_GE(text->height(), text->preview().textHeight() - 1) << "the whole text shows";
            EXPECT_TRUE(text->plainText().simplified().contains("Everything that"));
            // The second page names no picture, so no card is drawn and the image view covers the
            // whole page.
            if (index == 1) {
                EXPECT_FALSE(page->cardView()) << "a page without its own picture shows the blank page behind the text";
                EXPECT_EQ(page->pageImageView()->geometry(), page->rect());
                continue;
            }
            ASSERT_TRUE(page->cardView());
            EXPECT_EQ(page->cardView()->geometry(), page->rect());
            const QRectF picture = drawnPicture(page->pageImageView());
            EXPECT_GE(picture.top(), text->geometry().bottom() + 1) << "the picture starts below the text";
            // The picture is shrunk by half a pixel on each side before the check, so rounding at
            // its edges does not count as leaving the inner margin.
            EXPECT_TRUE(QRectF(inner).contains(picture.adjusted(0.5, 0.5, -0.5, -0.5)));
            EXPECT_GT(picture.height(), inner.height() / 3) << "and keeps a fair share of the page";
        }
    }
}

} // namespace
} // namespace fb
