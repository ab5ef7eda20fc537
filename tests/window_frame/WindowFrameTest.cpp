// The window opens where the user left it: the frame in the state file, how
// a bad or outdated one is read, and that scripted runs leave it alone.
#include "app/fieldbook/WindowFrame.h"
#include "platform/plist/LibplistIO.h"
#include "tests/support/RunFieldbook.h"
#include "tests/support/ScreenTestApp.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <QWidget>

#include <map>

namespace fb {
namespace {

// Puts the keys under "lastWindow", where readWindowFrame looks for them; an empty map gives an
// empty entry that writeWindowFrame later fills.
DictRef stateWithFrame(const std::map<std::string, PlistValue>& frame)
{
    const DictRef stored = PlistDict::make();
    for (const auto& [key, value] : frame)
        stored->set(key, value);
    const DictRef state = PlistDict::make();
    state->set("lastWindow", stored);
    return state;
}

// Every value is a string because the stored frame holds decimal text; the "number" case shows
// that a numeric leaf is refused.
std::map<std::string, PlistValue> frameKeys(const char* x, const char* y, const char* width, const char* height)
{
    return {{"x", x}, {"y", y}, {"width", width}, {"height", height}};
}

// rect is nullopt when the frame must be refused; maximized is checked only when a frame is read.
struct ReadCase {
    const char* what;
    std::map<std::string, PlistValue> stored;
    std::optional<QRect> rect;
    bool maximized = false;
};

TEST(WindowFrame, ReadsOnlyWholeNumbersOfAUsableWindow)
{
    // Each variant starts from the same valid frame and changes a single key, so a refusal points
    // to that key.
    auto maximized = frameKeys("10", "20", "800", "600");
    maximized["maximized"] = "YES";
    auto lowerCase = frameKeys("10", "20", "800", "600");
    lowerCase["maximized"] = "yes";
    auto number = frameKeys("10", "20", "800", "600");
    number["width"] = 800;
    auto missing = frameKeys("10", "20", "800", "600");
    missing.erase("height");

    // Accepted: whole decimal strings, negative origins, and sides from 1 to 8192. In the last row
    // x fits in an int, but x plus the width, 2147483800, is more than 2147483647.
    const ReadCase cases[] = {
        {"plain", frameKeys("10", "20", "800", "600"), QRect(10, 20, 800, 600)},
        {"left of the first screen", frameKeys("-1200", "-40", "640", "480"), QRect(-1200, -40, 640, 480)},
        {"maximized", maximized, QRect(10, 20, 800, 600), true},
        {"only YES maximizes", lowerCase, QRect(10, 20, 800, 600)},
        {"a side missing", missing, std::nullopt},
        {"not a number", frameKeys("10", "20", "wide", "600"), std::nullopt},
        {"trailing text", frameKeys("10", "20", "800px", "600"), std::nullopt},
        {"a fraction", frameKeys("10.5", "20", "800", "600"), std::nullopt},
        {"beyond int", frameKeys("10", "20", "99999999999", "600"), std::nullopt},
        {"a number leaf, not a string", number, std::nullopt},
        {"no width", frameKeys("10", "20", "0", "600"), std::nullopt},
        {"negative height", frameKeys("10", "20", "800", "-600"), std::nullopt},
        {"larger than any window", frameKeys("10", "20", "8193", "600"), std::nullopt},
        {"largest window", frameKeys("0", "0", "8192", "8192"), QRect(0, 0, 8192, 8192)},
        {"far away", frameKeys("2147483000", "20", "800", "600"), std::nullopt},
    };
    for (const ReadCase& c : cases) {
        const auto frame = readWindowFrame(*stateWithFrame(c.stored));
        ASSERT_EQ(frame.has_value(), c.rect.has_value()) << c.what;
        if (frame) {
            EXPECT_EQ(frame->rect, *c.rect) << c.what;
            EXPECT_EQ(frame->maximized, c.maximized) << c.what;
        }
    }

    // A "lastWindow" that is a string and no "lastWindow" at all both give no frame.
    const DictRef notADictionary = PlistDict::make();
    notADictionary->set("lastWindow", "10,20,800,600");
    EXPECT_FALSE(readWindowFrame(*notADictionary));
    EXPECT_FALSE(readWindowFrame(*PlistDict::make()));
}

TEST(WindowFrame, WrittenFrameReadsBackAsDecimalStrings)
{
    const DictRef state = PlistDict::make();
    state->set("useCounter", "3");
    // The write must fill only "lastWindow"; useCounter is checked afterwards to show the other
    // keys are kept.
    writeWindowFrame(*state, {QRect(-300, 45, 1024, 700), true});

    const DictRef stored = state->getDict("lastWindow");
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->getString("x"), "-300");
    EXPECT_EQ(stored->getString("height"), "700");
    EXPECT_EQ(stored->getString("maximized"), "YES");
    EXPECT_EQ(state->getString("useCounter"), "3");
    const auto frame = readWindowFrame(*state);
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->rect, QRect(-300, 45, 1024, 700));
    EXPECT_TRUE(frame->maximized);
}

TEST(WindowFrame, FitsOntoTheScreensThereAreNow)
{
    // A laptop's screen with a panel at the top, and a larger one to its right.
    const QRect laptop(0, 32, 1366, 736);
    // The monitor sits right of the laptop, whose usable area begins at y 32 below the panel.
    const QRect monitor(1366, 0, 1920, 1080);
    struct Case {
        const char* what;
        QRect frame;
        QList<QRect> screens;
        QRect fitted;
    };
    // Unplugged: the frame moves to the laptop's bottom-right corner, x = 1366 - 800 = 566 and y =
    // 32 + 736 - 600 = 168. Mostly on the second: 634 of its 800 columns are on the monitor, so it
    // moves to that screen's left edge, 1366. Taller: the height is cut to 736 at y 32. Larger:
    // the frame becomes the monitor's whole area. No screens: it is left as it was.
    const Case cases[] = {
        {"inside the first screen", QRect(100, 100, 800, 600), {laptop, monitor}, QRect(100, 100, 800, 600)},
        {"inside the second screen", QRect(2000, 200, 800, 600), {laptop, monitor}, QRect(2000, 200, 800, 600)},
        {"on a screen since unplugged", QRect(2000, 200, 800, 600), {laptop}, QRect(566, 168, 800, 600)},
        {"mostly on the second screen", QRect(1200, 100, 800, 600), {laptop, monitor}, QRect(1366, 100, 800, 600)},
        {"under the panel", QRect(100, 0, 800, 600), {laptop, monitor}, QRect(100, 32, 800, 600)},
        {"off the left edge", QRect(-500, 100, 800, 600), {laptop, monitor}, QRect(0, 100, 800, 600)},
        {"taller than the screen", QRect(2000, 0, 800, 1400), {laptop}, QRect(566, 32, 800, 736)},
        {"larger than the screen it is on", QRect(1400, 10, 2500, 2000), {laptop, monitor}, monitor},
        {"no screens known", QRect(5000, 5000, 800, 600), {}, QRect(5000, 5000, 800, 600)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(fitFrameToScreens(c.frame, c.screens), c.fitted) << c.what;
}

// The off-screen platform's one screen; frames in the tests below stay inside it.
QRect screenArea()
{
    // The available geometry leaves out panels, so frames built from it fit without being moved.
    return QGuiApplication::primaryScreen()->availableGeometry();
}

TEST(WindowFrame, WindowTakesTheStoredFrameAndGivesBackItsNormalOne)
{
    test::screenTestApp();
    // The offset keeps the frame inside the screen, so fitting leaves it unchanged and the
    // geometry can be compared exactly.
    const QRect normal = QRect(screenArea().topLeft() + QPoint(30, 40), QSize(320, 240));
    const DictRef state = stateWithFrame({});
    writeWindowFrame(*state, {normal, false});

    QWidget window;
    // The frame is restored before show so the window opens there; exposure is awaited before
    // reading the geometry.
    restoreWindowFrame(window, *state);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    EXPECT_EQ(window.geometry(), normal);
    EXPECT_FALSE(window.isMaximized());

    // Quitting maximized keeps the frame to go back to, not the screen's.
    window.showMaximized();
    // The short wait lets the maximize state settle before the frame is stored.
    QTest::qWait(10);
    const DictRef saved = PlistDict::make();
    // The stored frame must be the normal geometry with the maximized flag, as the checks below
    // show.
    storeWindowFrame(window, *saved);
    const auto frame = readWindowFrame(*saved);
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->rect, normal);
    EXPECT_TRUE(frame->maximized);

    QWidget reopened;
    restoreWindowFrame(reopened, *saved);
    reopened.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&reopened));
    EXPECT_TRUE(reopened.isMaximized());
    // Leaving the maximized state must bring back the stored normal frame.
    reopened.showNormal();
    QTest::qWait(10);
    EXPECT_EQ(reopened.geometry(), normal);
}

TEST(WindowFrame, UnusableFrameGivesAFirstWindowWithinTheScreen)
{
    test::screenTestApp();
    QWidget window;
    // A zero width and height cannot be read, so the window gets a default size that is at least
    // 320 wide and fits the screen.
    restoreWindowFrame(window, *stateWithFrame(frameKeys("10", "20", "0", "0")));
    EXPECT_FALSE(window.isMaximized());
    EXPECT_GE(window.width(), 320);
    EXPECT_LE(window.width(), screenArea().width());
    EXPECT_LE(window.height(), screenArea().height());
}

// The scripted mode has a size of its own: it neither opens in the user's
// frame nor replaces it when it saves the state on quitting.
TEST(WindowFrame, ScriptedRunLeavesTheRememberedFrameAlone)
{
    test::TempDir documents;
    test::TempDir io;
    const DictRef state = stateWithFrame({});
    writeWindowFrame(*state, {QRect(40, 50, 900, 700), true});
    LibplistIO plist;
    // The state file in the documents directory is where the run reads its state and writes it
    // back on quitting.
    ASSERT_TRUE(plist.write(documents.file("librarystate.plist"), state));

    const test::CliResult result =
        test::runFieldbook(documents.path(), {"--open", "cc:10", "--step", "dump:" + io.file("d.json")});
    ASSERT_EQ(result.status, 0) << result.err;
    // The dumped size is the scripted window's own, not the stored 900 by 700.
    EXPECT_EQ(test::readDump(io.file("d.json"))["size"].toArray(), (QJsonArray{375, 667}));

    const auto saved = plist.read(documents.file("librarystate.plist"));
    ASSERT_TRUE(saved && saved->dict());
    // "topics" shows that the file was written again, so the equality below proves the frame was
    // kept and not merely left unwritten.
    EXPECT_TRUE(saved->dict()->getDict("topics")) << "the run saved its state";
    const DictRef kept = saved->dict()->getDict("lastWindow");
    ASSERT_TRUE(kept);
    EXPECT_TRUE(*kept == *state->getDict("lastWindow"));
}

} // namespace
} // namespace fb
