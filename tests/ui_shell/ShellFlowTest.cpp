/*
 * Tests the shell's root controller as a whole. It covers the frames at several widths, the slides
 * of the panel and overlays, the start from saved history, the tour and the rating prompt driven
 * by the saved version and useCounter, alerts for failed saves and unreadable state, the rules for
 * following links, the window title, keys, back navigation, and tools. Most tests write a state
 * plist with stateWith and possibly extra content, call start, act, then call settle before
 * checking. standIn returns an OverlayFactory that builds a StandIn overlay reporting a given name
 * and can count its own calls. This lets a test register an overlay kind and see whether the root
 * asked for it.
 */
#include "tests/ui_shell/ShellScreen.h"
#include "ui/base/UiFonts.h"
#include "ui/base/AlertView.h"
#include "ui/shell/FavoritesListController.h"
#include "ui/shell/NavListController.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QToolButton>

namespace fb {
namespace {

using test::ShellScreen;
using Strings = std::vector<std::string>;

// An overlay of a kind whose real screen another part of the program makes.
class StandIn : public Overlay {
public:
    // Takes its library from the root and uses the root as its parent.
    StandIn(CalcLibraryController* root, std::string name)
        : Overlay(root->library(), root), name_(std::move(name)) {}
    // The root's overlayName reports this name, which is how tests tell which kind was opened.
    std::string overlayName() const override { return name_; }

private:
    std::string name_;
};

// made may be null. When given, it is raised on every call, so it must outlive every use of the
// factory.
OverlayFactory standIn(const std::string& name, int* made = nullptr)
{
    // The string argument passed to the factory is ignored.
    return [name, made](CalcLibraryController* root, const std::string&) {
        if (made)
            ++*made;
        return std::make_unique<StandIn>(root, name);
    };
}

// Every value is stored as a string, numbers such as useCounter and historyIndex included.
DictRef stateWith(std::initializer_list<std::pair<const char*, std::string>> values)
{
    auto state = PlistDict::make();
    for (const auto& [key, value] : values)
        state->set(key, value);
    return state;
}

TEST(ShellFrames, PanelsOverlaysAndContentAtEveryWidth)
{
    for (int width : {320, 375, 414, 768, 1024}) {
        SCOPED_TRACE(width);
        ShellScreen s;
        s.start(width, 700);
        CalcLibraryController& root = *s.root;
        EXPECT_EQ(root.contentArea()->geometry(), QRect(0, 0, width, 700));
        // The panel keeps its 240-pixel frame while closed. Hiding it stops it from taking keys.
        EXPECT_EQ(root.navController()->geometry(), QRect(0, 0, 240, 700));
        EXPECT_FALSE(root.contentOverlay()->isVisible());
        EXPECT_FALSE(root.navController()->isVisible()) << "a closed panel takes no keys";

        root.showNav();
        s.settle();
        EXPECT_TRUE(root.navDisplayed());
        EXPECT_TRUE(root.navController()->isVisible());
        // The chapter table sits below the 105-high header: 700 - 105 = 595.
        EXPECT_EQ(root.navController()->navTable()->geometry(), QRect(0, 105, 239, 595));
        EXPECT_EQ(root.navController()->headerView()->geometry(), QRect(0, 0, 239, 105));
        // With the panel open, the content moves right by 240 but keeps its full width.
        EXPECT_EQ(root.contentArea()->geometry(), QRect(240, 0, width, 700));
        EXPECT_TRUE(root.contentOverlayButton()->isVisible());
        EXPECT_EQ(root.contentOverlayButton()->mapTo(&root, QPoint(0, 0)), QPoint(240, 0));
        EXPECT_EQ(root.contentOverlayButton()->size(), QSize(width, 700));

        root.showFavorites();
        s.settle();
        // Showing an overlay closes the panel without waiting for a settle.
        EXPECT_FALSE(root.navDisplayed()) << "the panel closes at once";
        EXPECT_FALSE(root.navController()->isVisible());
        EXPECT_EQ(root.contentArea()->geometry(), QRect(0, 0, width, 700));
        ASSERT_TRUE(root.overlayController());
        EXPECT_EQ(root.overlayController()->geometry(), QRect(0, 0, width, 700));
        auto* list = static_cast<FavoritesListController*>(root.overlayController());
        EXPECT_EQ(list->doneButton()->geometry(), QRect(0, 0, 60, 40));
        EXPECT_EQ(list->editButton()->geometry(), QRect(width - 50, 0, 50, 40));
        // Done is 60 wide on the left and Edit 50 wide on the right, and the title is inset 50 on
        // each side. At width 320 the title covers x 50 to 270.
        EXPECT_EQ(list->titleLabel()->geometry(), QRect(50, 0, width - 100, 40));
        // The list is the overlay's width, or a readable measure centred on wide screens.
        const QRect rows = list->topicsTable()->geometry();
        const int measure = int(readableMeasure(systemFont(15)));
        ASSERT_LT(measure, 768) << "about seventy characters";
        // At 768 and 1024 the measure is narrower than the overlay, so the table is centred: x =
        // (width - measure) / 2. At smaller widths it fills the overlay from x 0. Its height is
        // 700 - 40 = 660.
        EXPECT_EQ(rows, QRect((width - std::min(width, measure)) / 2, 40, std::min(width, measure), 660));
    }
}

TEST(ShellFrames, OverlaysSlideInFromTheLeftAndOut)
{
    ShellScreen s;
    s.start(400, 600);
    s.root->showFavorites();
    Overlay* overlay = s.root->overlayController();
    ASSERT_TRUE(overlay);
    // The overlay starts off-screen to the left and reaches x 0 only after the slide.
    EXPECT_LT(overlay->x(), 0) << "starts left of the screen";
    s.settle();
    EXPECT_EQ(overlay->x(), 0);

    // The QPointer becomes null once the overlay widget is deleted. removeOverlay clears the
    // controller at once, but the widget lives until its slide out ends.
    QPointer<Overlay> leaving = overlay;
    s.root->removeOverlay();
    EXPECT_EQ(s.root->overlayController(), nullptr);
    EXPECT_TRUE(leaving) << "kept until its slide ends";
    s.settle();
    EXPECT_FALSE(leaving);
}

TEST(ShellFrames, TheWindowHasAMinimumSize)
{
    ShellScreen s;
    // A 100 by 100 request is enlarged to at least 320 by 400.
    s.start(100, 100);
    EXPECT_GE(s.root->width(), 320);
    EXPECT_GE(s.root->height(), 400);
    EXPECT_GE(s.root->navController()->navTable()->height(), 0);
}

TEST(ShellFlow, ResizingClosesTheOpenPanelAtOnce)
{
    ShellScreen s;
    s.start(375, 667);
    s.root->showNav();
    s.settle();
    // A resize closes the panel at once, with no settle, and the content and overlay go back to
    // the closed layout.
    s.root->resize(667, 450);
    EXPECT_FALSE(s.root->navDisplayed());
    EXPECT_EQ(s.root->contentArea()->geometry(), QRect(0, 0, 667, 450));
    EXPECT_FALSE(s.root->contentOverlay()->isVisible());
}

TEST(ShellFlow, StartsAtTheSavedPosition)
{
    ShellScreen s;
    s.env.buildVersion = "42";
    auto state = stateWith({{"version", "42"}});
    auto history = PlistArray::make();
    // In a four-part entry the last two parts give the chapter (c2) and the topic (4) to start on.
    history->append(std::string("0:1:c2:4"));
    state->set("history", history);
    s.writeState(state);
    s.start();
    EXPECT_EQ(s.root->currentTopicId, "4");
    EXPECT_EQ(s.root->currentChapterId, "c2");
}

TEST(ShellFlow, AHistoryEntryOfFewerThanFourPartsReadsAsTheDefaultStart)
{
    // Two-part, empty and one-part entries all fall back to the default start, topic 1 in c1.
    for (const char* entry : {"0:1:c2", "", "4"}) {
        SCOPED_TRACE(entry);
        ShellScreen s;
        auto state = stateWith({{"version", "42"}});
        auto history = PlistArray::make();
        history->append(std::string(entry));
        state->set("history", history);
        s.writeState(state);
        s.start();
        EXPECT_EQ(s.root->currentTopicId, "1");
        EXPECT_EQ(s.root->currentChapterId, "c1");

        s.root->library()->history->append(std::string("0:1"));
        // A two-part entry is added and historyIndex is set by hand, so backLink lands on a short
        // entry. The shown topic must stay 1.
        s.root->library()->historyIndex = 2;
        s.root->backLink(); // to "0:1:c2" or its like
        EXPECT_EQ(s.root->currentTopicId, "1");
    }
}

TEST(ShellFlow, TheTourOpensOnANewVersionOnly)
{
    struct Case {
        const char* savedVersion;
        int useCounter;
        bool tour;
    };
    // With no saved version, or with "41" against the build's "42", the tour opens, even at a high
    // useCounter. A matching version never opens it.
    for (const Case& c : {Case{nullptr, 0, true}, Case{"41", 30, true}, Case{"42", 0, false}, Case{"42", 1, false}}) {
        SCOPED_TRACE(c.savedVersion ? c.savedVersion : "first start");
        ShellScreen s;
        auto page = PlistDict::make();
        page->set("text", std::string("Welcome"));
        auto pages = PlistArray::make();
        pages->append(page);
        // The content holds a tour page for each case.
        s.content.root()->set("tourPages", pages);
        auto state = stateWith({{"useCounter", std::to_string(c.useCounter)}});
        if (c.savedVersion)
            state->set("version", std::string(c.savedVersion));
        s.writeState(state);
        s.writeContent();
        // The root is built by hand instead of through start, so the Tour factory can be
        // registered before show.
        s.root = std::make_unique<CalcLibraryController>(s.env);
        int tours = 0;
        s.root->registerOverlay(OverlayKind::Tour, standIn("tour", &tours));
        s.root->show();
        s.settle();
        EXPECT_EQ(tours, c.tour ? 1 : 0);
        EXPECT_EQ(s.root->overlayName(), c.tour ? std::optional<std::string>("tour") : std::nullopt);
    }
}

TEST(ShellFlow, TheRatingPromptComesAtTheTwentyFifthTopicAndRemindMeLaterStartsAgain)
{
    ShellScreen s;
    s.writeState(stateWith({{"version", "42"}, {"useCounter", "23"}}));
    s.content.setting("appUrl", "https://example.org/rate");
    s.start(); // the start topic: 23 → 24
    EXPECT_EQ(s.root->alert(), nullptr);
    s.root->showTopic("2", true); // 24 → 25
    EXPECT_EQ(s.root->alert(), nullptr);
    // Each shown topic raises useCounter. The prompt comes on the topic shown while the counter is
    // 25, and the counter then reads 26.
    s.root->nextTopic("3"); // 25: the prompt
    AlertView* alert = s.root->alert();
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->objectName(), "alert");
    EXPECT_EQ(alert->title(), "Like This App?");
    EXPECT_EQ(alert->message(),
              "Ratings are extremely important to future users.  Please rate this version in the App Store!");
    EXPECT_EQ(alert->buttonTitles(), (QStringList{"No Thanks", "Rate It!", "Remind Me Later"}));
    EXPECT_EQ(s.root->library()->useCounter, 26);

    QTest::mouseClick(alert->button("Remind Me Later"), Qt::LeftButton);
    QCoreApplication::processEvents();
    // Remind Me Later puts the counter back to 0.
    EXPECT_EQ(s.root->library()->useCounter, 0);
    // From 0, the prompt comes when i is 25, the call that finds the counter at 25.
    for (int i = 0; i < 26; ++i) {
        s.root->showTopic(i % 2 ? "1" : "2", true);
        EXPECT_EQ(s.root->alert() != nullptr, i == 25) << i;
    }
    QTest::mouseClick(s.root->alert()->button("Rate It!"), Qt::LeftButton);
    // Rate It opens the configured appUrl, which reaches s.opened.
    EXPECT_EQ(s.opened, QStringList{"https://example.org/rate"});

    // "No Thanks" lets the count run on past 25: no prompt again.
    s.root->library()->useCounter = 25;
    s.root->showTopic("1", true);
    QTest::mouseClick(s.root->alert()->button("No Thanks"), Qt::LeftButton);
    QCoreApplication::processEvents();
    for (int i = 0; i < 30; ++i)
        s.root->showTopic(i % 2 ? "1" : "2", true);
    EXPECT_EQ(s.root->alert(), nullptr);
}

// While the state file cannot be written (the documents folder's path runs
// through a file, which stops root too), the user's changes live only in
// memory: the window says so once, not at every retry.
TEST(ShellFlow, AFailedSaveIsToldOnceInAnAlert)
{
    ShellScreen s;
    // A plain file is made where the documents folder's path must pass.
    s.documents.write("blocked", "a file where a folder should be");
    // The documents folder now lies below a regular file, so the state file cannot be created
    // there.
    s.env.documentsDir = s.documents.file("blocked") + "/documents";
    s.start(); // showing the start topic saves the reading history
    AlertView* alert = s.root->alert();
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->title(), "Error Saving States");
    // The message names the full state file path.
    EXPECT_TRUE(alert->message().contains(QString::fromStdString(s.env.documentsDir + "/librarystate.plist")))
        << alert->message().toStdString();
    EXPECT_TRUE(alert->message().contains("not kept")) << alert->message().toStdString();
    QTest::mouseClick(alert->button("OK"), Qt::LeftButton);
    QCoreApplication::processEvents();
    EXPECT_EQ(s.root->alert(), nullptr);

    s.root->showTopic("2", true);
    s.root->library()->favorites->addTopic("2");
    // Later saves still fail, and stateSaveFailing reports it, but no second alert appears.
    EXPECT_TRUE(s.root->library()->stateSaveFailing());
    EXPECT_EQ(s.root->alert(), nullptr) << "told once";
}

TEST(ShellFlow, AnUnreadableStateFileIsKeptAsideAndTheUserToldWhere)
{
    ShellScreen s;
    s.clock.seconds = 818865000; // 13 December 2026 14:30:00 UTC
    // Content that is not a property list makes the state file unreadable at start.
    s.documents.write("librarystate.plist", "not a property list");
    s.start();
    ASSERT_TRUE(s.root->alert());
    EXPECT_EQ(s.root->alert()->title(), "Saved State Kept Aside");
    // The aside name adds a suffix formed from the fixed clock's seconds, so the expected path can
    // be written out in full.
    const std::string aside = s.documents.file("librarystate.plist.unreadable-20261213-143000");
    EXPECT_TRUE(s.root->alert()->message().contains(QString::fromStdString(aside)))
        << s.root->alert()->message().toStdString();
    // The original bytes are kept unchanged in the aside file.
    EXPECT_EQ(s.documents.read("librarystate.plist.unreadable-20261213-143000"), "not a property list");
    QTest::mouseClick(s.root->alert()->button("OK"), Qt::LeftButton);
    QCoreApplication::processEvents();
    // The next save does not raise the alert again.
    s.root->showTopic("2", true);
    EXPECT_EQ(s.root->alert(), nullptr) << "told once";
}

TEST(ShellFlow, RateItOpensOnlyWebAddresses)
{
    // Ftp, javascript, file and itms-apps addresses all leave s.opened empty.
    for (const char* url : {"ftp://example.org/app", "javascript:alert(1)", "file:///etc/passwd", "itms-apps://x"}) {
        ShellScreen s;
        s.content.setting("appUrl", url);
        s.start();
        s.root->rateApp();
        EXPECT_TRUE(s.opened.isEmpty()) << url;
    }
}

TEST(ShellFlow, AfterRemindMeLaterTheTourDoesNotComeBack)
{
    ShellScreen s;
    auto pages = PlistArray::make();
    pages->append(PlistDict::make());
    s.content.root()->set("tourPages", pages);
    // useCounter 25 makes the rating alert come on the first topic shown.
    s.writeState(stateWith({{"version", "42"}, {"useCounter", "25"}}));
    s.writeContent();
    {
        CalcLibraryController root(s.env);
        root.show();
        QCoreApplication::processEvents();
        ASSERT_TRUE(root.alert());
        QTest::mouseClick(root.alert()->button("Remind Me Later"), Qt::LeftButton);
    } // saves the state: useCounter 0
    int tours = 0;
    // Built on the same env, this root reads the state the first one saved. That state has the
    // same version, so there is no tour.
    CalcLibraryController again(s.env);
    again.registerOverlay(OverlayKind::Tour, standIn("tour", &tours));
    again.show();
    s.settle();
    EXPECT_EQ(tours, 0);
}

TEST(ShellLinks, TopicLinksRecordTheBareTopicAndBackDoesNotRecord)
{
    ShellScreen s;
    s.start();
    ASSERT_EQ(s.root->currentTopicId, "1");
    // The part after "@" is used only for showing the topic; the history records the bare topic.
    s.follow("cc:4@w=5.5");
    EXPECT_EQ(s.root->currentTopicId, "4");
    EXPECT_EQ(s.history().back(), "0:1:c1:4") << "no preset in the history";
    // The "cc" prefix is accepted in upper case too.
    s.follow("CC:2");
    EXPECT_EQ(s.root->currentTopicId, "2");
    const std::size_t recorded = s.history().size();

    // "back" moves the current position but adds no entry.
    s.follow("back");
    EXPECT_EQ(s.root->currentTopicId, "4");
    EXPECT_EQ(s.history().size(), recorded) << "going back records nothing";
    s.follow("back");
    EXPECT_EQ(s.root->currentTopicId, "1");
    // At the first entry, "back" keeps the current topic.
    s.follow("back"); // at the start of the history
    EXPECT_EQ(s.root->currentTopicId, "1");
}

TEST(ShellLinks, LinksThatMatchNoRuleDoNothing)
{
    ShellScreen s;
    s.start();
    const Strings before = s.history();
    // None of these links matches a rule: each leaves the topic, the history, s.opened and the
    // alert untouched.
    for (const char* link : {"video:clip.mp4", "vi:2", "cc", "cc:", "search", "c:2", "x:2", "ccx2", "ma", ""}) {
        s.follow(link);
        EXPECT_EQ(s.root->currentTopicId, "1") << link;
    }
    EXPECT_EQ(s.history(), before);
    EXPECT_TRUE(s.opened.isEmpty());
    EXPECT_EQ(s.root->alert(), nullptr);
}

TEST(ShellLinks, OnlyHttpHttpsAndTelAreOpened)
{
    ShellScreen s;
    s.start();
    // Only these three schemes reach s.opened.
    for (const char* link : {"http://example.org/a", "https://example.org/b", "tel:+15551234"})
        s.follow(link);
    EXPECT_EQ(s.opened, (QStringList{"http://example.org/a", "https://example.org/b", "tel:+15551234"}));
    s.opened.clear();
    // Prefixes that merely look like http or tel, and "tel" without a colon, are not opened.
    for (const char* link : {"httpx://example.org", "htp:evil", "telnet://host", "text:hello", "HT:x",
                             "https//no-colon-slash", "tel"})
        s.follow(link);
    EXPECT_TRUE(s.opened.isEmpty()) << s.opened.join(" ").toStdString();
}

TEST(ShellLinks, MailLinksBuildOneAddressAndAnEncodedSubject)
{
    struct Case {
        const char* link;
        const char* mailto; // nullptr: nothing opened
    };
    for (const Case& c : {
             // The text after "?" becomes subject=, with CR and LF each turned into a space and &,
             // =, : and @ percent-encoded. A second address, "&" or an encoded line break in the
             // address, or an address without "@" opens nothing.
             Case{"mailto:help@example.org?Hello%20there", "mailto:help@example.org?subject=Hello%20there"},
             Case{"mailto:help@example.org", "mailto:help@example.org"},
             Case{"mailto:help@example.org?Hi%0D%0ABcc:%20spy@evil.org",
                  "mailto:help@example.org?subject=Hi%20%20Bcc%3A%20spy%40evil.org"},
             Case{"mailto:help@example.org?a&cc=spy@evil.org", "mailto:help@example.org?subject=a%26cc%3Dspy%40evil.org"},
             Case{"mailto:help@example.org,spy@evil.org", nullptr},
             Case{"mailto:help@example.org&cc=spy@evil.org", nullptr},
             Case{"mailto:help@example.org%0ABcc:spy@evil.org", nullptr},
             Case{"mailto:nobody", nullptr},
         }) {
        SCOPED_TRACE(c.link);
        ShellScreen s;
        s.start();
        s.follow(c.link);
        if (c.mailto)
            EXPECT_EQ(s.opened, QStringList{c.mailto});
        else
            EXPECT_TRUE(s.opened.isEmpty());
    }
}

TEST(ShellLinks, MailThatNothingOpensGivesTheEmailErrorAlert)
{
    ShellScreen s;
    // urlsOpen false makes opening fail, which brings the Email Error alert with a single Cancel
    // button.
    s.urlsOpen = false;
    s.start();
    s.follow("mailto:help@example.org?Hi");
    ASSERT_TRUE(s.root->alert());
    EXPECT_EQ(s.root->alert()->title(), "Email Error");
    EXPECT_EQ(s.root->alert()->message(),
              "Sorry, your email is not set up yet.  Please set up your email and try again.");
    EXPECT_EQ(s.root->alert()->buttonTitles(), QStringList{"Cancel"});
    EXPECT_EQ(s.root->currentTopicId, "1") << "nothing else changes";

    // Escape dismisses the alert.
    QTest::keyClick(s.root.get(), Qt::Key_Escape);
    QCoreApplication::processEvents();
    EXPECT_EQ(s.root->alert(), nullptr);
}

TEST(ShellFlow, ShowingATopicOverTheFavouritesSlidesTheListOut)
{
    ShellScreen s;
    s.start();
    s.root->showFavorites();
    s.settle();
    ASSERT_EQ(s.root->overlayName(), "favorites");
    s.root->showTopic("3", true);
    // The favourites overlay is removed at once, without a settle, and the topic is recorded.
    EXPECT_EQ(s.root->overlayName(), std::nullopt);
    EXPECT_EQ(s.root->currentTopicId, "3");
    EXPECT_EQ(s.history().back(), "0:1:c1:3");
}

TEST(ShellFlow, TheWindowTitleNamesTheOverlayOrTheTopicShown)
{
    ShellScreen s;
    s.start();
    const auto title = [&] { return s.root->window()->windowTitle().toStdString(); };
    EXPECT_EQ(title(), "Footings — Fieldbook");
    s.root->showTopic("4", true);
    EXPECT_EQ(title(), "Stairs — Fieldbook");
    s.root->showFavorites();
    EXPECT_EQ(title(), "Favorites — Fieldbook");
    s.root->removeOverlay();
    // The title goes back to the topic's as soon as the overlay starts to leave, not when the
    // slide ends.
    EXPECT_EQ(title(), "Stairs — Fieldbook") << "as the overlay starts to leave";
    s.settle();
    s.root->showChapter("c1");
    EXPECT_EQ(title(), "Concrete — Fieldbook") << "a chapter's topic list is named by the chapter";
    s.root->showTopic("2", true);
    EXPECT_EQ(title(), "Walls — Fieldbook");
    // An unknown topic is not shown, so the title stays.
    s.root->showTopic("nothing", true);
    EXPECT_EQ(title(), "Walls — Fieldbook") << "an unknown topic is not shown, so the title stays";
}

TEST(ShellFlow, EscapeClosesTheOverlayThenThePanelAndAltLeftGoesBack)
{
    ShellScreen s;
    s.start();
    s.root->showNav();
    s.settle();
    // Escape closes the open panel first.
    QTest::keyClick(s.root.get(), Qt::Key_Escape);
    s.settle();
    EXPECT_FALSE(s.root->navDisplayed());

    s.root->showFavorites();
    s.settle();
    // With an overlay shown, Escape removes it at once.
    QTest::keyClick(s.root.get(), Qt::Key_Escape);
    EXPECT_EQ(s.root->overlayController(), nullptr);

    s.root->showTopic("2", true);
    s.root->showTopic("3", true);
    // Alt+Left goes back one topic.
    QTest::keyClick(s.root.get(), Qt::Key_Left, Qt::AltModifier);
    EXPECT_EQ(s.root->currentTopicId, "2");
}

// Back returns to the topic shown before, however the current one was
// opened; a search result is shown and left but never stored.
TEST(ShellFlow, BackRetracesListsSearchResultsAndPageTurns)
{
    ShellScreen s;
    s.start();
    EXPECT_FALSE(s.root->hasBack()) << "a fresh start has nothing before it";
    s.root->showTopic("2", true);
    // The found topic is shown but left out of history, yet back still returns to it.
    s.root->showFoundTopic("3");
    EXPECT_EQ(s.root->currentTopicId, "3");
    EXPECT_EQ(s.history(), (Strings{"0:1:c1:1", "0:1:c1:2"})) << "the result is not stored";
    // nextTopic moves to topic 4. Three Alt+Left presses then step back through 3, 2 and 1.
    s.root->nextTopic("4");
    s.settle();

    const Strings expected{"3", "2", "1"};
    for (const std::string& topicId : expected) {
        ASSERT_TRUE(s.root->hasBack()) << "before " << topicId;
        QTest::keyClick(s.root.get(), Qt::Key_Left, Qt::AltModifier);
        s.settle();
        EXPECT_EQ(s.root->currentTopicId, topicId);
    }
    EXPECT_FALSE(s.root->hasBack());
    EXPECT_EQ(s.history(), (Strings{"0:1:c1:1"}));
    // With nothing before the first topic, Alt+Left changes nothing.
    QTest::keyClick(s.root.get(), Qt::Key_Left, Qt::AltModifier);
    EXPECT_EQ(s.root->currentTopicId, "1") << "nothing before the first";
}

// Entries whose topics have gone from the content (an older library) are
// passed over, at the start and on the way back, and never become a
// favourite.
TEST(ShellFlow, HistoryEntriesOfTopicsThatAreGoneAreSkipped)
{
    ShellScreen s;
    s.env.buildVersion = "42";
    // historyIndex 3 points at topic 99, which is missing, so the start falls back to topic 1.
    auto state = stateWith({{"version", "42"}, {"historyIndex", "3"}});
    auto history = PlistArray::make();
    for (const char* entry : {"0:1:c1:2", "0:1:c1:98", "0:1:c2:4", "0:1:c1:99"})
        history->append(std::string(entry));
    state->set("history", history);
    s.writeState(state);
    s.start();
    EXPECT_EQ(s.root->currentTopicId, "1") << "the default start instead of topic 99";

    // Ctrl+D adds the shown topic to the favourites.
    QTest::keyClick(s.root.get(), Qt::Key_D, Qt::ControlModifier);
    EXPECT_EQ(s.root->library()->favorites->favoriteTopicIds(), (Strings{"1"}));

    Strings shown;
    while (s.root->hasBack()) {
        QTest::keyClick(s.root.get(), Qt::Key_Left, Qt::AltModifier);
        s.settle();
        shown.push_back(s.root->currentTopicId);
    }
    // Going back skips the entry for topic 98, which no longer exists.
    EXPECT_EQ(shown, (Strings{"4", "2"}));

    // A link to missing topic 98 leaves topic 2 shown, so the next Ctrl+D can only add a known
    // topic.
    s.follow("cc:98");
    EXPECT_EQ(s.root->currentTopicId, "2") << "a link to a missing topic leads nowhere";
    QTest::keyClick(s.root.get(), Qt::Key_D, Qt::ControlModifier);
    const Strings favourites = s.root->library()->favorites->topics->strings();
    EXPECT_EQ(std::count(favourites.begin(), favourites.end(), "98"), 0);
    EXPECT_EQ(std::count(favourites.begin(), favourites.end(), "???"), 0);
    EXPECT_EQ(std::count(favourites.begin(), favourites.end(), ""), 0);
}

TEST(ShellFlow, ToolsWhoseScreensAreMissingCannotBeChosen)
{
    ShellScreen s;
    s.start();
    NavListController* nav = s.root->navController();
    // Each of these tools has no registered screen, so it is disabled and carries a tooltip.
    for (const char* name : {"tourToolButton", "settingsToolButton", "tapeToolButton", "calcToolButton", "mapToolButton"}) {
        ASSERT_TRUE(nav->toolButton(name)) << name;
        EXPECT_FALSE(nav->toolButton(name)->isEnabled()) << name;
        EXPECT_FALSE(nav->toolButton(name)->toolTip().isEmpty()) << name;
    }
    EXPECT_TRUE(nav->toolButton("favoritesToolButton")->isEnabled());

    s.root->registerOverlay(OverlayKind::Map, standIn("map"));
    // Registering a Map factory enables its button at once.
    ASSERT_TRUE(nav->toolButton("mapToolButton")->isEnabled());
    s.root->showNav();
    s.settle();
    QTest::mouseClick(nav->toolButton("mapToolButton"), Qt::LeftButton);
    EXPECT_FALSE(s.root->navDisplayed());
    EXPECT_EQ(s.root->overlayName(), "map");

    // A zoomed image never replaces an overlay.
    int zooms = 0;
    s.root->registerOverlay(OverlayKind::Zoom, standIn("zoom", &zooms));
    // While the map overlay is shown, the zoom factory is not called.
    s.root->showZoomImage("a.png");
    EXPECT_EQ(zooms, 0);
    // Removing the overlay without animation frees the place, so the next zoom opens.
    s.root->removeOverlayWithAnimation(false);
    s.root->showZoomImage("a.png");
    EXPECT_EQ(s.root->overlayName(), "zoom");
}

TEST(ShellFlow, SwappingSlidesTheOldOverlayOutBeforeTheNewComesIn)
{
    ShellScreen s;
    s.start();
    s.root->showFavorites();
    s.settle();
    QPointer<Overlay> old = s.root->overlayController();
    // The old overlay is removed at once but lives until its slide out ends at the first settle.
    // The new one slides in by the second settle.
    s.root->swapOverlay(std::make_unique<StandIn>(s.root.get(), "info"));
    EXPECT_EQ(s.root->overlayController(), nullptr);
    EXPECT_TRUE(old);
    s.settle();
    EXPECT_FALSE(old);
    s.settle();
    EXPECT_EQ(s.root->overlayName(), "info");
    EXPECT_EQ(s.root->overlayController()->pos(), QPoint(0, 0));
}

} // namespace
} // namespace fb
