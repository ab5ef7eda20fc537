// A topic screen with the real header bar over a small library with a
// search index: chapter c1 holds the calculator "1" and the page "2",
// chapter c2 (in the section "Tools") the calculator "3" and the page "4".
// The screen is its own window at the size a test asks for; its root
// controller is a fake that records the navigation panel's openings.
#pragma once

#include "platform/icu/IcuCalendarService.h"
#include "platform/icu/IcuDateFormatter.h"
#include "tests/search/SearchFixture.h"
#include "ui/base/ScreenServices.h"
#include "ui/shell/CalcHeaderController.h"
#include "ui/shell/SearchField.h"
#include "ui/topic/CalcController.h"
#include "ui/topic/ScreenFlow.h"

#include <QAbstractAnimation>
#include <QTest>

#include <algorithm>
#include <memory>
#include <string>

namespace fb::test {

class RecordingFlow : public ScreenFlow {
public:
    int navOpenings = 0;
    CalcController* screen = nullptr;
    void nextTopic(const std::string&) override {}
    void prevTopic(const std::string&) override {}
    void showStartPosition(const std::string&) override {}
    void showFoundTopic(const std::string& topicId) override { screen->showTopicId(topicId, 3); }
    void back() override {}
    bool hasBack() const override { return false; }
    void showNav() override { ++navOpenings; }
    void goToLink(const std::string&) override {}
    void showZoomImage(const std::string&) override {}
};

struct HeaderFixture : SearchFixture, testing::Test {
    IcuCalendarService calendar;
    IcuDateFormatter dateFormatter;
    std::unique_ptr<Library> library;
    std::unique_ptr<ScreenServices> services;
    RecordingFlow flow;
    std::unique_ptr<CalcController> screen;
    CalcHeaderController* header = nullptr;

    HeaderFixture()
    {
        env.temporaryDir = documents.path();
        env.calendar = &calendar;
        env.dateFormatter = &dateFormatter;
        content.book("1", "Handbook", {"c1", "c2"})
            .chapter("c1", {"1", "2"})
            .chapter("c2", {"3", "4"})
            .topic("1", "c1", "calc", "Torque wrench")
            .topic("2", "c1", "page", "Torque tables")
            .topic("3", "c2", "calc", "Beams")
            .topic("4", "c2", "page", "Stairs");
        content.root()->getDict("chapters")->getDict("c1")->set("title", "Fasteners");
        content.root()->getDict("chapters")->getDict("c2")->set("title", "Framing");
        content.root()->getDict("chapters")->getDict("c2")->set("section", "Tools");
        writeDatabase({{"1", "the torque of a wrench on a bolt"},
                       {"2", "torque tables torque values torque"},
                       {"3", "beams carry loads"},
                       {"4", "stairs rise and run"}},
                      {{"torque", 2, 4}, {"torx", 1, 1}, {"tables", 1, 1}, {"b", 1, 1}, {"beams", 1, 1}});
    }

    ~HeaderFixture() override
    {
        screen.reset();
        services.reset();
        library.reset();
    }

    // The screen at W x H showing the topic.
    void openScreen(int width, int height, const std::string& topicId = "1")
    {
        library = open();
        services = std::make_unique<ScreenServices>(library.get());
        screen = std::make_unique<CalcController>(services.get(), &flow, [this](CalcController* calcController) {
            auto made = std::make_unique<CalcHeaderController>(calcController);
            header = made.get();
            return std::unique_ptr<HeaderBar>(std::move(made));
        });
        flow.screen = screen.get();
        screen->resize(width, height);
        screen->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(screen.get()));
        screen->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(screen.get()));
        screen->showTopicId(topicId);
    }

    SearchField* field() const { return header->searchBar(); }

    void type(const char* text)
    {
        field()->setFocus(Qt::MouseFocusReason);
        QTest::keyClicks(field(), text);
    }

    // Until the results panel has slid in or out, however long a loaded
    // machine takes over the slide.
    void waitForSlide() const
    {
        QTest::qWait(CalcHeaderController::kResultsSlide);
        const auto sliding = [this] {
            const auto animations = header->findChildren<QAbstractAnimation*>();
            return std::any_of(animations.begin(), animations.end(),
                               [](const QAbstractAnimation* a) { return a->state() == QAbstractAnimation::Running; });
        };
        ASSERT_TRUE(QTest::qWaitFor([&] { return !sliding(); }, 5000));
    }

    static QRect frame(const QWidget* view) { return view->geometry(); }
};

} // namespace fb::test
