// The root controller on a library of ShellFixture, in a window of a given
// size, with URLs recorded instead of opened.
#pragma once

#include "tests/ui_shell/ShellFixture.h"
#include "ui/shell/CalcLibraryController.h"

#include <QPropertyAnimation>
#include <QStringList>
#include <QTest>

#include <functional>
#include <memory>

namespace fb::test {

struct ShellScreen : ShellFixture {
    std::unique_ptr<CalcLibraryController> root;
    QStringList opened;
    bool urlsOpen = true;

    // made runs as soon as the root exists, before any queued start-up call,
    // as the program registers its overlay screens.
    void start(int width = 375, int height = 667, const std::function<void(CalcLibraryController&)>& made = {})
    {
        writeContent();
        root = std::make_unique<CalcLibraryController>(env);
        if (made)
            made(*root);
        root->urlOpener = [this](const QUrl& url) {
            opened.append(url.toString(QUrl::FullyEncoded));
            return urlsOpen;
        };
        root->resize(width, height);
        root->show();
        root->activateWindow();
        (void)QTest::qWaitForWindowActive(root.get());
        settle();
    }

    // Lets queued calls and the 0.2 s slides run to their end.
    void settle() const
    {
        QTest::qWait(20);
        (void)QTest::qWaitFor([this] { return !root || root->findChildren<QPropertyAnimation*>().isEmpty(); }, 5000);
    }

    void follow(const std::string& link)
    {
        root->goToLink(link);
        settle();
    }

    std::vector<std::string> history() const { return root->library()->history->strings(); }
};

} // namespace fb::test
