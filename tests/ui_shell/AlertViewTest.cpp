// The alert drawn inside the window: its buttons never cut their titles,
// and while it shows it takes every key, wherever the focus is.
#include "ui/base/AlertView.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QShortcut>
#include <QTest>

#include <vector>

namespace fb {
namespace {

// A shown, active window whose line edit holds the focus and whose Ctrl+F shortcut counts its
// firings, so a test can see whether a key reached the field or the window's shortcuts.
struct Window {
    QWidget widget;
    QLineEdit* edit = new QLineEdit(&widget);
    int searches = 0;

    explicit Window(int width = 375, int height = 667)
    {
        widget.resize(width, height);
        edit->setGeometry(10, 10, 200, 30);
        auto* search = new QShortcut(QKeySequence("Ctrl+F"), &widget);
        QObject::connect(search, &QShortcut::activated, [this] { ++searches; });
        widget.show();
        // The window must be active before keys are sent to its handle, or they would not go to
        // the focused field.
        EXPECT_TRUE(QTest::qWaitForWindowActive(&widget));
        edit->setFocus();
    }

    // Keys as the keyboard sends them, to whatever holds the focus.
    void press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        // Sending to the window handle, not to a widget, lets focus and shortcuts decide where the
        // key goes, as they do with a real keyboard.
        QTest::keyClick(widget.windowHandle(), Qt::Key(key), modifiers);
    }
};

TEST(AlertView, TwoButtonsShareARowOnlyWhenBothTitlesFit)
{
    struct Case {
        QStringList titles;
        bool oneRow;
    };
    // Only OK with Cancel fits one row at each of the widths. A long title or a third button makes
    // the buttons stack.
    const Case cases[] = {
        {{"OK", "Cancel"}, true},
        {{"OK", "Don't remind me again."}, false},
        {{"Cancel", "Don't remind me again."}, false},
        {{"No Thanks", "Rate It!", "Remind Me Later"}, false},
    };
    for (int width : {320, 375, 1024}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.titles.join(" | ").toStdString() + " at " + std::to_string(width));
            Window window(width, 600);
            std::vector<AlertView::Button> buttons;
            for (const QString& title : c.titles)
                buttons.push_back({title, nullptr, false});
            AlertView alert(&window.widget, "Title", "A message of a few words.", buttons);
            const QWidget* panel = alert.findChild<QWidget*>("alertPanel");
            ASSERT_TRUE(panel);
            std::vector<QPushButton*> views;
            for (const QString& title : c.titles)
                views.push_back(alert.button(title));
            for (QPushButton* view : views) {
                EXPECT_GE(view->width(), view->fontMetrics().horizontalAdvance(view->text())) << "not cut";
                EXPECT_TRUE(panel->rect().contains(view->geometry())) << "inside the panel";
            }
            // The buttons count as one row when the first and the last have the same top.
            const bool oneRow = views.front()->y() == views.back()->y();
            EXPECT_EQ(oneRow, c.oneRow);
            if (!oneRow) {
                // One above the other in the order given, each the panel's width.
                for (std::size_t i = 1; i < views.size(); ++i)
                    EXPECT_EQ(views[i]->y(), views[i - 1]->geometry().bottom() + 1);
                for (QPushButton* view : views)
                    EXPECT_EQ(view->width(), panel->width());
            }
            // Button geometry is in the panel's coordinates, so adding the panel's y shows the
            // panel ends exactly at the last button.
            EXPECT_EQ(panel->geometry().bottom(), views.back()->geometry().bottom() + panel->y());
        }
    }
}

TEST(AlertView, TakesEveryKeyWhileItShowsAndEscIsItsCancelButton)
{
    Window window;
    QString chosen;
    // A QPointer is used because the alert may be deleted after a button is chosen, and it then
    // reads as null rather than dangling.
    QPointer<AlertView> alert = new AlertView(&window.widget, "Angle Sensor", "Tap the dial.",
                                {{"OK", [&] { chosen = "OK"; }, true}, {"Later", [&] { chosen = "Later"; }, false}});
    // Something under the alert takes the focus back, as an active field does.
    window.edit->setFocus();
    window.press(Qt::Key_A);
    window.press(Qt::Key_F, Qt::ControlModifier);
    EXPECT_EQ(window.edit->text(), "") << "typing does not reach the widget under the alert";
    EXPECT_EQ(window.searches, 0) << "nor do the window's shortcuts";
    EXPECT_TRUE(alert->isVisible());

    window.press(Qt::Key_Escape);
    // Esc chooses the button marked true, OK here, not the one listed last.
    EXPECT_EQ(chosen, "OK");
    EXPECT_TRUE(!alert || alert->isHidden());
    // Deferred deletes are run so the closed alert is really gone before the keys are tried again.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // Gone, it lets the keys through again.
    window.edit->setFocus();
    window.press(Qt::Key_B);
    window.press(Qt::Key_F, Qt::ControlModifier);
    EXPECT_EQ(window.edit->text(), "b");
    EXPECT_EQ(window.searches, 1);
}

TEST(AlertView, EscClosesOnlyTheNewestOfTwoAlerts)
{
    Window window;
    QStringList closed;
    QPointer<AlertView> first =
        new AlertView(&window.widget, "Map Measure", "", {{"Cancel", [&] { closed << "first"; }, true}});
    QPointer<AlertView> second = new AlertView(&window.widget, "Map", "", {{"Done", [&] { closed << "second"; }, true}});
    // Both alerts mark a button for Esc. Only the newest one answers, and the older one stays up
    // for the next Esc.
    window.press(Qt::Key_Escape);
    EXPECT_EQ(closed, QStringList{"second"});
    EXPECT_TRUE(!second || second->isHidden());
    ASSERT_TRUE(first);
    EXPECT_TRUE(first->isVisible());
    window.press(Qt::Key_Escape);
    EXPECT_EQ(closed, (QStringList{"second", "first"}));
}

} // namespace
} // namespace fb
