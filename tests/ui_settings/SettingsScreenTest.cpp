/*
 * Exercises the settings screen as a person drives it: its frames at several widths, the
 * unit-system segments, the currency dropdown, and the feedback and rate buttons. Every test
 * builds its own SettingsScreen, so no state carries between them. Tests that call start directly
 * first write a state with a version and a stored preference, so the preference is read at start.
 * The helpers below open the screen through the navigation panel, click a segment, read the saved
 * state, and find a field of the topic shown behind the screen.
 */
#include "core/calc/Field.h"
#include "core/calc/Topic.h"
#include "tests/ui_settings/SettingsScreen.h"
#include "ui/base/RichTextView.h"
#include "ui/keypads/SegmentedControl.h"
#include "ui/shell/SettingsMapSection.h"
#include "ui/shell/NavListController.h"
#include "ui/topic/CalcController.h"
#include "ui/topic/CalcViewController.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QUrlQuery>

namespace fb {
namespace {

using test::SettingsScreen;

// Returns null when the panel has no enabled settings button, so callers ASSERT on the result.
InfoController* openSettings(SettingsScreen& s)
{
    return s.openFromPanel<InfoController>("settingsToolButton");
}

void chooseSegment(SettingsScreen& s, InfoController* info, int segment)
{
    QTest::mouseClick(info->unitsControl()->segment(segment), Qt::LeftButton);
    s.settle();
}

// "(none)" marks a missing key and "(no file)" an unreadable state, so results compare as plain
// strings.
std::string savedState(const SettingsScreen& s, const char* key)
{
    const DictRef state = s.readState();
    return state ? state->stringOr(key, "(none)") : "(no file)";
}

// Returns null when no calculator or topic is shown behind the settings screen.
Field* openField(const SettingsScreen& s, const char* fieldId)
{
    const CalcViewController* area = s.root->calcController()->calc();
    return area && area->topic() ? area->topic()->fieldForId(fieldId) : nullptr;
}

// Clicks the table's viewport at the centre of the row in section 0.
void tapCurrencyRow(SettingsScreen& s, InfoController* info, int row)
{
    TableView* table = info->listTable();
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, table->rectForRow({0, row}).center());
    s.settle();
}

// At each width the title keeps 100-point margins, e.g. 320 − 200 = 120 wide. The two right-hand
// buttons stack in from the edge at width − 50 and width − 100. The scroll view fills the 700 − 40
// = 660 below the header.
TEST(SettingsScreen, FramesAndTextsAtEveryWidth)
{
    for (int width : {320, 375, 414, 768, 1024}) {
        SCOPED_TRACE(width);
        SettingsScreen s;
        s.startScreens(width, 700);
        InfoController* info = openSettings(s);
        ASSERT_TRUE(info);
        EXPECT_EQ(s.root->overlayName(), "settings");
        EXPECT_EQ(info->geometry(), QRect(0, 0, width, 700));
        EXPECT_EQ(info->headerView()->geometry(), QRect(0, 0, width, 40));
        EXPECT_EQ(info->titleLabel()->geometry(), QRect(100, 0, width - 200, 40));
        EXPECT_EQ(info->titleLabel()->text(), "Settings");
        EXPECT_EQ(info->doneButton()->geometry(), QRect(0, 0, 60, 40));
        EXPECT_EQ(info->feedbackButton()->geometry(), QRect(width - 50, 0, 50, 40));
        EXPECT_EQ(info->rateItButton()->geometry(), QRect(width - 100, 0, 50, 40));
        EXPECT_EQ(info->scrollView()->geometry(), QRect(0, 40, width, 660));
        EXPECT_EQ(info->versionLabel()->geometry(), QRect(40, 5, 280, 20));
        EXPECT_EQ(info->versionLabel()->text(), "Version: 1.2.3 (build: 42)");
        EXPECT_EQ(info->copyrightLabel()->geometry(), QRect(40, 25, 280, 20));
        EXPECT_EQ(info->copyrightLabel()->text(), "Copyright 2026 Test Press");
        EXPECT_EQ(info->unitsControl()->geometry(), QRect(100, 50, 200, 30));
        EXPECT_EQ(info->moneyValueLabel()->geometry(), QRect(100, 90, 200, 30));
        EXPECT_EQ(info->moneyButton()->geometry(), QRect(95, 90, 205, 30));

        // The disclaimer is laid out in the width left to it, 25 points
        // taller than its text; the map's rows follow it and end the
        // content, below the open currency list.
        const QRect text = info->richTextView()->geometry();
        EXPECT_EQ(text.topLeft(), QPoint(20, 125));
        EXPECT_EQ(text.width(), width - 40);
        EXPECT_GT(text.height(), 25 + 10);
        EXPECT_EQ(info->richTextView()->laidOutWidth(), width - 40);
        EXPECT_TRUE(info->richTextView()->plainText().contains("Figures are examples."));
        const QWidget* content = info->scrollView()->widget();
        const QRect map = info->mapSection()->geometry();
        EXPECT_EQ(map.top(), text.bottom() + 1);
        // The content ends at the map's bottom edge. It must also reach at least the dropdown's
        // bottom, so the opened list fits inside the scrolled content.
        EXPECT_EQ(content->size(), QSize(width, map.bottom() + 1));
        EXPECT_GE(content->height(), InfoController::kDropdownTop + InfoController::kDropdownHeight);
        EXPECT_FALSE(info->dropdownView()->isVisible());
        EXPECT_FALSE(info->dropdownButton()->isVisible());
    }
}

TEST(SettingsScreen, CloseSlidesTheScreenAway)
{
    SettingsScreen s;
    s.startScreens();
    InfoController* info = openSettings(s);
    ASSERT_TRUE(info);
    QTest::mouseClick(info->doneButton(), Qt::LeftButton);
    s.settle();
    EXPECT_FALSE(s.root->overlayController());
    EXPECT_EQ(s.root->overlayName(), std::nullopt);
}

TEST(UnitSystem, TheSegmentShownFollowsTheStoredPreference)
{
    // Only the exact words metric, imperial and us pick segments 2, 1 and 0. Any other value,
    // including a capitalised Metric, falls back to segment 0.
    const std::vector<std::pair<std::string, int>> cases{
        {"metric", 2}, {"imperial", 1}, {"us", 0}, {"Metric", 0}, {"si", 0}};
    for (const auto& [stored, segment] : cases) {
        SCOPED_TRACE(stored);
        SettingsScreen s;
        s.writeState(SettingsScreen::stateWith({{"version", "42"}, {"unitsPref", stored}}));
        s.start(375, 667, SettingsScreen::registerScreens);
        InfoController* info = openSettings(s);
        ASSERT_TRUE(info);
        EXPECT_EQ(info->unitsControl()->selectedSegmentIndex(), segment);
    }
}

TEST(UnitSystem, ChoosingASegmentStoresItsSystemAtOnce)
{
    SettingsScreen s;
    s.writeState(SettingsScreen::stateWith({{"version", "42"}, {"unitsPref", "metric"}}));
    s.start(375, 667, SettingsScreen::registerScreens);
    InfoController* info = openSettings(s);
    ASSERT_TRUE(info);
    // The order returns to segment 0 after the others. Each click is checked in both the library
    // and the state file right away.
    for (const auto& [segment, stored] : std::vector<std::pair<int, std::string>>{
             {0, "us"}, {2, "metric"}, {1, "imperial"}, {0, "us"}}) {
        chooseSegment(s, info, segment);
        EXPECT_EQ(s.root->library()->unitsPref, stored);
        EXPECT_EQ(savedState(s, "unitsPref"), stored) << "saved without waiting for the program to quit";
    }
}

TEST(UnitSystem, TheOpenTopicConvertsAtOnceAndATopicSavedBeforeWhenItOpens)
{
    SettingsScreen s;
    s.writeState(SettingsScreen::stateWith({{"version", "42"}, {"unitsPref", "metric"}}));
    s.start(375, 667, SettingsScreen::registerScreens);
    // Topic 8 saves its values under the metric system, then 7 is shown.
    s.follow("cc:8");
    s.follow("cc:7");
    ASSERT_EQ(s.fieldText("len"), "10.00 m");

    InfoController* info = openSettings(s);
    ASSERT_TRUE(info);
    chooseSegment(s, info, 0);
    // Under the US system, 10 m is 10 × 1.0936133 = 10.936, shown as 10.94 yd.
    EXPECT_EQ(s.fieldText("len"), "10.94 yd") << "the topic behind the screen shows the change";
    EXPECT_EQ(s.overlay<InfoController>(), info) << "the screen stays up";

    // Topic 8 was saved in metres, so it converts when it opens and matches 7. Switching back to
    // metric turns 10.94 yd into 10.00 m.
    s.follow("cc:8");
    EXPECT_EQ(s.fieldText("len"), "10.94 yd");
    info = openSettings(s);
    chooseSegment(s, info, 2);
    EXPECT_EQ(s.fieldText("len"), "10.00 m");

    // The topic's state records the system its values are in, so the next
    // opening does not convert them again.
    s.follow("cc:7");
    s.follow("cc:8");
    EXPECT_EQ(s.fieldText("len"), "10.00 m");
}

TEST(Currency, TheListHoldsTheCurrenciesByTitleAndAChoiceAppliesAtOnce)
{
    SettingsScreen s;
    s.startScreens();
    s.follow("cc:7");
    ASSERT_EQ(s.fieldText("cost"), "10.00 $");
    InfoController* info = openSettings(s);
    ASSERT_TRUE(info);
    EXPECT_EQ(info->moneyValueLabel()->text(), "US Dollars");
    // The titles sort regardless of case: euros, Pounds, US Dollars. The ids follow that order, so
    // the dollar, id 1, is row 2.
    EXPECT_EQ(info->unitTitles(), (std::vector<std::string>{"euros", "Pounds", "US Dollars"}));
    EXPECT_EQ(info->unitIds(), (std::vector<std::string>{"2", "3", "1"}));

    QTest::mouseClick(info->moneyButton(), Qt::LeftButton);
    s.settle();
    ASSERT_TRUE(info->dropdownView()->isVisible());
    EXPECT_EQ(info->dropdownView()->geometry(), QRect(90, 115, 200, 200));
    EXPECT_EQ(info->listTable()->geometry(), QRect(1, 1, 198, 198));
    EXPECT_TRUE(info->dropdownButton()->isVisible());
    EXPECT_EQ(info->listTable()->numberOfRows(0), 3);
    EXPECT_EQ(info->listTable()->indexPathForSelectedRow(), (IndexPath{0, 2})) << "the current currency";
    EXPECT_EQ(info->listTable()->cellForRow({0, 0})->accessibleName(), "euros");

    // Tapping euros stores moneyPref 2 in the library and the state file, closes the list and its
    // backdrop, and converts the open topic.
    tapCurrencyRow(s, info, 0);
    EXPECT_EQ(info->moneyValueLabel()->text(), "euros");
    EXPECT_EQ(s.root->library()->moneyPref, "2");
    EXPECT_EQ(savedState(s, "moneyPref"), "2");
    EXPECT_FALSE(info->dropdownView()->isVisible());
    EXPECT_FALSE(info->dropdownButton()->isVisible());
    EXPECT_EQ(info->dropdownView()->height(), 200) << "the list keeps its height for the next opening";
    // Ten dollars are five euros, shown as a topic opened afresh in euros shows them.
    EXPECT_EQ(openField(s, "cost")->rawString(), "5.00");
    // The euro has a label and no symbol: padding must not take the point
    // for one right after a symbol and read 5.00 as 50.00.
    const QString converted = s.fieldText("cost");
    EXPECT_EQ(converted, QString::fromUtf8("5.00 €"));
    // Topic 8 opened afresh must show exactly the text the converted topic showed.
    s.follow("cc:8");
    EXPECT_EQ(s.fieldText("cost"), converted);
    info = openSettings(s);

    // Opened again, the list shows the new choice.
    QTest::mouseClick(info->moneyButton(), Qt::LeftButton);
    s.settle();
    EXPECT_EQ(info->listTable()->indexPathForSelectedRow(), (IndexPath{0, 0}));
}

TEST(Currency, ATapBesideTheListOrOnTheValueAgainClosesItUnchanged)
{
    SettingsScreen s;
    s.startScreens();
    InfoController* info = openSettings(s);
    ASSERT_TRUE(info);
    // The first closer clicks the backdrop at x = 20, left of the list's 90 to 290 span. The
    // second clicks the value again. Each pass reopens the list before closing it.
    const std::vector<std::function<void()>> closers{
        [&] { QTest::mouseClick(info->dropdownButton(), Qt::LeftButton, {}, QPoint(20, 150)); },
        [&] { QTest::mouseClick(info->moneyButton(), Qt::LeftButton); },
    };
    for (const auto& close : closers) {
        QTest::mouseClick(info->moneyButton(), Qt::LeftButton);
        s.settle();
        ASSERT_TRUE(info->dropdownView()->isVisible());
        close();
        s.settle();
        EXPECT_FALSE(info->dropdownView()->isVisible());
        EXPECT_FALSE(info->dropdownButton()->isVisible());
        EXPECT_EQ(s.root->library()->moneyPref, "1");
        EXPECT_EQ(info->moneyValueLabel()->text(), "US Dollars");
    }
}

TEST(Currency, WithoutCurrenciesTheValueIsEmptyAndTheListHasNoRows)
{
    SettingsScreen s;
    // With unit type 5 removed before start there are no currencies: the label is empty, the list
    // has no rows and no selection, and moneyPref keeps 1.
    s.content.root()->getDict("unitTypes")->remove("5");
    s.startScreens();
    InfoController* info = openSettings(s);
    ASSERT_TRUE(info);
    EXPECT_EQ(info->moneyValueLabel()->text(), "");
    QTest::mouseClick(info->moneyButton(), Qt::LeftButton);
    s.settle();
    EXPECT_EQ(info->listTable()->numberOfRows(0), 0);
    EXPECT_EQ(info->listTable()->indexPathForSelectedRow(), std::nullopt);
    EXPECT_EQ(s.root->library()->moneyPref, "1");
}

// The feedback mail goes to the maker with the library, version and build
// in its subject, and nothing in the library's title can add to the mail.
TEST(Feedback, MailsTheMakerOrSaysThatMailIsNotSetUp)
{
    // The second title carries query separators and a line break. The subject shows the break as a
    // space and keeps the rest inside the subject. The check that there is exactly one query item
    // proves nothing else joined the mail.
    const std::vector<std::pair<std::string, std::string>> titles{
        {"Handbook", "Feedback on Handbook 1.2.3 (build: 42)"},
        {"A&cc=spy@example.org\nBcc: spy@example.org", "Feedback on A&cc=spy@example.org Bcc: spy@example.org 1.2.3 (build: 42)"},
    };
    for (const auto& [title, subject] : titles) {
        SCOPED_TRACE(title);
        SettingsScreen s;
        s.content.setting("title", title);
        s.startScreens();
        InfoController* info = openSettings(s);
        ASSERT_TRUE(info);
        QTest::mouseClick(info->feedbackButton(), Qt::LeftButton);
        s.settle();
        ASSERT_EQ(s.opened.size(), 1);
        const QUrl mail(s.opened.last(), QUrl::StrictMode);
        EXPECT_EQ(mail.scheme(), "mailto");
        EXPECT_EQ(mail.path(), InfoController::kSupportAddress);
        const auto items = QUrlQuery(mail).queryItems(QUrl::FullyDecoded);
        ASSERT_EQ(items.size(), 1) << s.opened.last().toStdString();
        EXPECT_EQ(items[0].first, "subject");
        EXPECT_EQ(items[0].second.toStdString(), subject);
        EXPECT_FALSE(s.root->alert());
    }

    SettingsScreen s;
    // With URL opening failing, the feedback button shows an Email Error alert over the settings
    // screen instead.
    s.urlsOpen = false;
    s.startScreens();
    InfoController* info = openSettings(s);
    ASSERT_TRUE(info);
    QTest::mouseClick(info->feedbackButton(), Qt::LeftButton);
    s.settle();
    ASSERT_TRUE(s.root->alert());
    EXPECT_EQ(s.root->alert()->title(), "Email Error");
    EXPECT_EQ(s.root->overlayController(), info) << "the screen stays under the alert";
}

TEST(Feedback, RateItOpensTheLibrarysPage)
{
    SettingsScreen s;
    s.startScreens();
    InfoController* info = openSettings(s);
    ASSERT_TRUE(info);
    QTest::mouseClick(info->rateItButton(), Qt::LeftButton);
    s.settle();
    // Rate It opens the library's appUrl setting once and nothing else.
    EXPECT_EQ(s.opened, QStringList{"https://example.org/app"});
}

} // namespace
} // namespace fb
