/*
 * Builds the map tests' library from content written to a temporary resource directory, with two
 * families of map units whose factors scale metres, and supplies mouse helpers that hand
 * synthesized events straight to a widget. Events go through QApplication::sendEvent, so each
 * helper returns only after the widget has handled them. waitFor and waitPastDoubleClick run the
 * event loop for whatever the widget defers. reopenLibrary relies on the environment SetUp fills,
 * so SetUp must run first.
 */
#include "tests/ui_map/MapFixture.h"

#include "tests/support/ContentBuilder.h"
#include "tests/support/UnitRecords.h"
#include "ui/topic/FieldFonts.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <QTest>
#include <QWidget>

namespace fb::test {

namespace {

// A map unit: its factor converts from the map's metres.
DictRef unit(const char* id, const char* title, const char* label, const char* entry, const char* factor)
{
    DictRef record = unitRecord(id, title, label, entry);
    record->set("factor", factor);
    return record;
}

void send(QWidget* widget, QEvent::Type type, QPointF point, Qt::MouseButton button, Qt::MouseButtons buttons)
{
    // The global position is mapped from the widget, so both positions in the event name the same
    // spot.
    QMouseEvent event(type, point, widget->mapToGlobal(point), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

} // namespace

void MapFixture::SetUp()
{
    env.resourceDir = resources.path();
    env.documentsDir = documents.path();
    env.temporaryDir = documents.path();
    env.buildVersion = "1";
    env.plist = &io;
    env.clock = &clock;
    env.dateFormatter = &dateFormatter;
    ContentBuilder content;
    content.book("1", "Handbook", {"c1"}).chapter("c1", {"1"}).topic("1", "c1", "page", "Start");
    auto types = PlistDict::make();
    types->set("1", unitTypeRecord("1", {unit("12", "Square Feet (map)", "ft² (map)", "mapArea", "10.7639104"),
                                   unit("14", "Square Metres (map)", "m² (map)", "mapArea", "1")}));
    types->set("2", unitTypeRecord("2", {unit("14", "Feet (map)", "ft (map)", "mapLength", "3.2808399"),
                                   unit("15", "Metres (map)", "m (map)", "mapLength", "1")}));
    content.root()->set("unitTypes", types);
    content.writeTo(resources.path());
    library = std::make_unique<Library>(env);
    FieldFonts::setTextSizes(15, 15);
    FieldFonts::resetFontFactor(1.1);
}

void MapFixture::reopenLibrary()
{
    // The old library is destroyed before the new one is built, so the two never exist at once.
    library.reset();
    library = std::make_unique<Library>(env);
}

void click(QWidget* widget, QPointF point)
{
    send(widget, QEvent::MouseButtonPress, point, Qt::LeftButton, Qt::LeftButton);
    send(widget, QEvent::MouseButtonRelease, point, Qt::LeftButton, Qt::NoButton);
}

void doubleClick(QWidget* widget, QPointF point)
{
    click(widget, point);
    // After a complete click, sends a second press and a double-click event at the same point,
    // then the release.
    send(widget, QEvent::MouseButtonPress, point, Qt::LeftButton, Qt::LeftButton);
    send(widget, QEvent::MouseButtonDblClick, point, Qt::LeftButton, Qt::LeftButton);
    send(widget, QEvent::MouseButtonRelease, point, Qt::LeftButton, Qt::NoButton);
}

void drag(QWidget* widget, QPointF from, QPointF to)
{
    send(widget, QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
    for (int i = 1; i <= 10; ++i)
        send(widget, QEvent::MouseMove, from + (to - from) * (i / 10.0), Qt::NoButton, Qt::LeftButton);
    send(widget, QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton);
}

bool waitFor(const std::function<bool()>& condition)
{
    QElapsedTimer timer;
    timer.start();
    // A condition that already holds returns at once without running the loop; otherwise it is
    // polled every 10 ms while events are processed.
    while (!condition()) {
        if (timer.elapsed() > 2000)
            return false;
        QTest::qWait(10);
    }
    return true;
}

void waitPastDoubleClick()
{
    // Waits 100 ms past the platform's interval, so a click still waiting to see whether a second
    // one follows has settled.
    QTest::qWait(QApplication::doubleClickInterval() + 100);
}

} // namespace fb::test
