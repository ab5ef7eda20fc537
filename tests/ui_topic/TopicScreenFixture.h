// A topic screen on a small library: chapter "c" reads topics "s", "t" and
// "u" in that order; "t" is the calculator whose fields each test
// describes, "s" and "u" are plain pages. The screen sits in a window of the
// size a test asks for, under a fake header 44 points high, driven by a
// fake root controller that turns pages the way the real one does.
#pragma once

#include "tests/calc/CalcFixture.h"
#include "ui/base/ScreenServices.h"
#include "ui/topic/CalcController.h"
#include "ui/topic/CalcViewController.h"
#include "ui/topic/FieldController.h"
#include "ui/topic/ScreenFlow.h"
#include "ui/topic/TopicBar.h"

#include <QApplication>
#include <QImage>
#include <QTest>
#include <QToolButton>

#include <memory>
#include <string>
#include <vector>

namespace fb::test {

class FakeFlow : public ScreenFlow {
public:
    CalcController* screen = nullptr;
    std::vector<std::string> turns; // "next:id" / "prev:id"
    std::vector<std::string> zoomed;

    void nextTopic(const std::string& topicId) override
    {
        turns.push_back("next:" + topicId);
        screen->pageLeftToTopicId(topicId);
    }
    void prevTopic(const std::string& topicId) override
    {
        turns.push_back("prev:" + topicId);
        screen->pageRightToTopicId(topicId);
    }
    void showStartPosition(const std::string&) override {}
    void showFoundTopic(const std::string& topicId) override { screen->showTopicId(topicId, 3); }
    void back() override {}
    bool hasBack() const override { return false; }
    void showNav() override {}
    void goToLink(const std::string&) override {}
    void showZoomImage(const std::string& imagePath) override { zoomed.push_back(imagePath); }
};

// The header as the screen sees it: 44 points high at the top, collapsing
// the way the footer does.
class FakeHeader : public HeaderBar {
public:
    static constexpr int kHeight = 44;
    explicit FakeHeader(QWidget* parent) : bar(new QWidget(parent)), share(new QToolButton(bar)) {}

    QWidget* bar;
    QToolButton* share;
    bool isMinimal = false;
    bool scrolling = false;
    std::vector<bool> favorites;

    QWidget* view() override { return bar; }
    void resetSize() override
    {
        if (!scrolling)
            bar->setGeometry(0, 0, bar->parentWidget()->width(), isMinimal ? 0 : kHeight);
    }
    void minimize(bool minimal) override
    {
        isMinimal = minimal;
        bar->setGeometry(0, 0, bar->parentWidget()->width(), minimal ? 0 : kHeight);
    }
    bool minimal() const override { return isMinimal; }
    void shrinkBy(double d) override
    {
        if (isMinimal || d > 0)
            return;
        if (d <= -kHeight)
            minimize(true);
        else
            bar->setGeometry(0, 0, bar->parentWidget()->width(), int(kHeight + d));
    }
    void setScrolling(bool s) override { scrolling = s; }
    void changeFavorite(bool favorite) override { favorites.push_back(favorite); }
    void changeTapeAdd(const std::string&) override {}
    double normalHeight() const override { return kHeight; }
    void changeBack(bool) override {}
    QAbstractButton* shareButton() override { return share; }
};

struct TopicScreenFixture : CalcFixture {
    FakeFlow flow;
    FakeHeader* header = nullptr;
    std::unique_ptr<ScreenServices> services;
    std::unique_ptr<QWidget> window;
    CalcController* screen = nullptr;

    TopicScreenFixture()
    {
        env.temporaryDir = documents.path();
        content.chapter("c", {"s", "t", "u"});
        content.topic("s", "c", "info", "Before").topic("u", "c", "info", "After");
    }

    ~TopicScreenFixture()
    {
        window.reset();
        QApplication::processEvents();
    }

    // A passage of plain words.
    void passage(const std::string& id, const std::string& text)
    {
        field({{"fieldId", id}, {"fieldType", "text"}, {"text", text}});
    }

    // A PNG in the resources, for passages that show a picture.
    void picture(const std::string& name, int width, int height) const
    {
        QImage image(width, height, QImage::Format_RGB32);
        image.fill(Qt::darkGreen);
        image.save(QString::fromStdString(resources.file(name)));
    }

    // The screen in a window of that size, showing the topic.
    CalcController& show(const std::string& topicId = "t", QSize size = {375, 667})
    {
        open();
        services = std::make_unique<ScreenServices>(library.get());
        window = std::make_unique<QWidget>();
        screen = new CalcController(
            services.get(), &flow,
            [this](CalcController* s) {
                auto bar = std::make_unique<FakeHeader>(s);
                header = bar.get();
                return bar;
            },
            window.get());
        flow.screen = screen;
        window->resize(size);
        screen->setGeometry(0, 0, size.width(), size.height());
        window->show();
        screen->showTopicId(topicId);
        settle();
        return *screen;
    }

    void resize(QSize size)
    {
        window->resize(size);
        screen->setGeometry(0, 0, size.width(), size.height());
        settle();
    }

    // Until no slide, bar animation or timer of the area runs.
    void settle() const
    {
        QApplication::processEvents();
        for (int i = 0; i < 200 && screen->busy(); ++i)
            QTest::qWait(10);
        QApplication::processEvents();
    }

    CalcViewController& area() const { return *screen->calc(); }
    std::string topicId() const { return area().topic() ? area().topic()->topicId : "none"; }

    FieldController* controller(const std::string& fieldId) const
    {
        for (const auto& c : area().fieldControllers())
            if (c->fieldId() == fieldId)
                return c.get();
        return nullptr;
    }

    template <typename T = QWidget>
    T* named(const QString& name) const
    {
        return window->findChild<T*>(name);
    }

    // A rectangle of a widget in window coordinates.
    QRect frameOf(const QWidget* widget) const
    {
        return QRect(widget->mapTo(window.get(), QPoint(0, 0)), widget->size());
    }

    // The screen point at x, y of the area.
    QPoint areaPoint(int x, int y) const { return area().mapToGlobal(QPoint(x, y)); }
};

} // namespace fb::test
