// The calculator screen: the frames of its named elements at phone and
// desktop widths, its keys, keyboard and clipboard panel.
#include "core/library/Library.h"
#include "platform/icu/IcuDateFormatter.h"
#include "platform/plist/LibplistIO.h"
#include "tests/support/ContentBuilder.h"
#include "tests/support/FixedClock.h"
#include "tests/support/TempDir.h"
#include "tests/support/UnitRecords.h"
#include "ui/base/ScreenServices.h"
#include "ui/keypads/ClipboardEntryText.h"
#include "ui/keypads/FractionButton.h"
#include "ui/keypads/KeypadButton.h"
#include "ui/keypads/PasteController.h"
#include "ui/tools/Calculator.h"
#include "ui/tools/StyledTextLabel.h"
#include "ui/topic/FieldFonts.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAccessible>
#include <QFontMetricsF>
#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QShortcut>
#include <QTest>

#include <memory>

namespace fb {
namespace {

using test::clipboardEntry;
using test::unitRecord;
using test::unitTypeRecord;

// A library with the length and plain-number units the calculator copies
// in, and a text unit it does not take.
struct CalculatorFixture : testing::Test {
    test::TempDir resources;
    test::TempDir documents;
    LibplistIO io;
    test::FixedClock clock{100};
    IcuDateFormatter dateFormatter;
    Environment env;
    std::unique_ptr<Library> library;
    std::unique_ptr<ScreenServices> services;
    std::unique_ptr<Calculator> calc;
    // Counts calls of the close callback given to each Calculator in show().
    int closed = 0;

    // Builds one book with a single topic and the unit types below. Only after they are written to
    // the resource directory is the Library created from env.
    void SetUp() override
    {
        env.resourceDir = resources.path();
        env.documentsDir = documents.path();
        env.temporaryDir = documents.path();
        env.buildVersion = "1";
        env.plist = &io;
        env.clock = &clock;
        env.dateFormatter = &dateFormatter;
        test::ContentBuilder content;
        content.book("1", "Handbook", {"c1"}).chapter("c1", {"1"}).topic("1", "c1", "page", "Start");
        auto types = PlistDict::make();
        types->set("2", unitTypeRecord("2", {unitRecord("11", "Feet", "ft", "feet"), unitRecord("12", "Inches", "in", "inches")}));
        types->set("44", unitTypeRecord("44", {unitRecord("1", "Number", "", "numeric")}));
        types->set("7", unitTypeRecord("7", {unitRecord("70", "Note", "", "text")}));
        auto dollar = unitRecord("51", "Dollars", "USD", "money", "$");
        // This record named clock hides the fixture's clock member from here on; env.clock was
        // already pointed at the member above.
        auto clock = unitRecord("61", "Clock", "", "time", "HH:mm");
        types->set("5", unitTypeRecord("5", {dollar}));
        types->set("6", unitTypeRecord("6", {clock, unitRecord("62", "Span", "", "d h:m"), unitRecord("63", "Days", "d", "weekdays")}));
        types->set("8", unitTypeRecord("8", {unitRecord("81", "Metres", "m", "numeric")}));
        content.root()->set("unitTypes", types);
        content.writeTo(resources.path());
        library = std::make_unique<Library>(env);
        services = std::make_unique<ScreenServices>(library.get());
        show(375, 667);
    }

    // The screen as the root controller shows it over a window of that size,
    // with the field fonts the topic screen sets for the width.
    void show(int width, int height)
    {
        // The thresholds are strict: 320 gives 1.0, 375 gives 1.1, 414 gives 1.2, 768 gives 1.4
        // and 1024 gives 1.5.
        const double factor = width > 1000 ? 1.5 : width > 700 ? 1.4 : width > 600 ? 1.3 : width > 375 ? 1.2
                                                                                      : width > 320 ? 1.1 : 1.0;
        // The field fonts are static, so they are set anew before each Calculator is built and
        // laid out with them.
        FieldFonts::setTextSizes(services->bodyTextSize(), services->bodyTextSize());
        FieldFonts::resetFontFactor(factor);
        // The old calculator is destroyed before the new one is made, so two never exist at once.
        calc.reset();
        calc = std::make_unique<Calculator>(services.get(), [this] { ++closed; });
        calc->resize(width, height);
        calc->show();
        // Lets the show and layout events run so that frames are final before a test measures
        // them.
        QApplication::processEvents();
    }

    // Several children can share a name (one per keypad), so the first visible one is taken. A
    // hidden match counts as absent, which lets tests tell which keypad shows.
    template <typename T = QWidget>
    T* named(const QString& name) const
    {
        for (T* widget : calc->findChildren<T*>(name))
            if (widget->isVisibleTo(calc.get()))
                return widget;
        return nullptr;
    }

    // Returns the rect in the calculator's coordinates; a missing widget records a non-fatal
    // failure and gives an empty rect so the test can go on.
    QRectF frame(const QString& name) const
    {
        QWidget* widget = named(name);
        if (!widget) {
            ADD_FAILURE() << "no visible " << name.toStdString();
            return {};
        }
        return QRectF(widget->mapTo(calc.get(), QPoint(0, 0)), widget->size());
    }

    void tap(const QString& name)
    {
        QWidget* widget = named(name);
        // Inside a void helper ASSERT leaves only the helper; the calling test goes on.
        ASSERT_TRUE(widget) << name.toStdString();
        QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
    }

    void taps(std::initializer_list<const char*> names)
    {
        for (const char* name : names)
            tap(QString("key:") + name);
    }

    // What a screen reader and the dump read from an output label.
    std::string shown(const char* name) const
    {
        // The Value text of the label's accessible interface, or "" when no widget or interface is
        // found.
        QAccessibleInterface* element = QAccessible::queryAccessibleInterface(named(name));
        return element ? element->text(QAccessible::Value).toStdString() : "";
    }

    // A long press at a point of the display strip: a right click.
    void longPress(QPoint point)
    {
        QWidget* display = named("displayView");
        // The point is in calculator coordinates and is mapped into the display strip's own.
        QTest::mouseClick(display, Qt::RightButton, {}, display->mapFrom(calc.get(), point));
    }
};

// The 1.01 slack allows positions rounded to whole pixels.
void expectFrame(const QRectF& actual, const QRectF& expected, const char* what)
{
    EXPECT_NEAR(actual.x(), expected.x(), 1.01) << what;
    EXPECT_NEAR(actual.y(), expected.y(), 1.01) << what;
    EXPECT_NEAR(actual.width(), expected.width(), 1.01) << what;
    EXPECT_NEAR(actual.height(), expected.height(), 1.01) << what;
}

struct Size {
    int width;
    int height;
};

class CalculatorFrames : public CalculatorFixture, public testing::WithParamInterface<Size> {};

TEST_P(CalculatorFrames, FollowTheRowsOfThePanel)
{
    const auto [width, height] = GetParam();
    show(width, height);
    const QRectF panel = frame("calcView");
    EXPECT_NEAR(panel.center().x(), width / 2.0, 1) << "the panel is centred";
    EXPECT_EQ(panel.y(), 0);
    EXPECT_EQ(panel.height(), height);
    EXPECT_LE(panel.width(), width);
    EXPECT_GE(panel.width(), std::min(width, 250)) << "as wide as an active field row";

    const double x = panel.x(), w = panel.width(), h = height;
    // The top fifth of the height is the display strip, and six key rows share the rest. The left
    // three quarters hold three number columns, and the right quarter holds the operators. At
    // 375×667 the strip is 133.4 and a row is 88.9.
    const double strip = 0.2 * h, r = 0.8 * h / 6, left = 0.75 * w, quarter = w - left;
    const double inset = FieldFonts::leftBorder();
    expectFrame(frame("calcOutput"), {x + inset, 0.35 * strip, w - 2 * inset, 0.6 * strip}, "output");
    expectFrame(frame("calcPending"), {x + inset, 0.05 * strip, w - 2 * inset, 0.2 * strip}, "pending");
    expectFrame(frame("key:AC"), {x + left, strip, quarter, r}, "AC");
    expectFrame(frame("key:÷"), {x + left, strip + r, quarter, r}, "÷");
    expectFrame(frame("key:="), {x + left, strip + 5 * r, quarter, r}, "=");
    expectFrame(frame("key:x²"), {x, strip + r, left / 3, r}, "x²");
    expectFrame(frame("key:7"), {x, strip + 2 * r, left / 3, r}, "7");
    expectFrame(frame("key:±"), {x + 2 * left / 3, strip + 5 * r, left / 3, r}, "±");
    const QRectF done = frame("doneButton");
    EXPECT_LE(done.bottom(), 0.35 * strip + 1) << "Close stands above the output";
    EXPECT_LT(done.right(), x + w / 2);
    EXPECT_NEAR(frame("key:Numeric").center().y(), strip + r / 2, 1);

    tap("key:Ft/In");
    tap("key:Fraction");
    // On the fraction keypad the left part splits into quarters. Sixteenths take half a quarter,
    // the "0" two quarters, and the first column is offset by half a quarter.
    const double v = left / 4;
    expectFrame(frame("key:1/4"), {x + v / 2, strip + 2 * r, v, r}, "1/4");
    expectFrame(frame("key:7/8"), {x + 3 * v, strip + 3 * r, v, r}, "7/8");
    expectFrame(frame("key:3/16"), {x + v / 2, strip + 4 * r, v / 2, r}, "3/16");
    expectFrame(frame("key:0"), {x, strip + 5 * r, 2 * v, r}, "0");
    expectFrame(frame("key:±"), {x + 2 * v, strip + 5 * r, v, r}, "± of the fractions");

    // No two keys in view cover one another, and all lie on the panel.
    std::vector<QRectF> keys;
    for (QAbstractButton* key : calc->findChildren<QAbstractButton*>())
        if (key->isVisibleTo(calc.get()) && key->objectName().startsWith("key:"))
            keys.push_back(frame(key->objectName()));
    for (std::size_t i = 0; i < keys.size(); ++i) {
        // The panel is grown by a pixel so that keys rounded onto its edge still count as inside.
        EXPECT_TRUE(panel.adjusted(-1, -1, 1, 1).contains(keys[i]));
        for (std::size_t j = i + 1; j < keys.size(); ++j) {
            const QRectF overlap = keys[i].intersected(keys[j]);
            // Keys may share an edge after rounding, so an overlap up to one pixel thick is
            // allowed.
            EXPECT_TRUE(overlap.width() <= 1 || overlap.height() <= 1) << i << " and " << j;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Widths, CalculatorFrames,
                         testing::Values(Size{320, 568}, Size{375, 667}, Size{414, 736}, Size{768, 1024},
                                         Size{1024, 768}));

TEST_F(CalculatorFixture, KeysWorkTheArithmetic)
{
    // The trailing "+" folds 2 + 3 into the pending line and clears the output for the next
    // number.
    taps({"2", "+", "3", "+"});
    EXPECT_EQ(shown("calcPending"), "5 +");
    EXPECT_EQ(shown("calcOutput"), "0");
    // While an entry is in progress the clear key is C; after "=" it is AC.
    EXPECT_TRUE(named("key:C"));
    EXPECT_FALSE(named("key:AC"));
    taps({"4", "="});
    EXPECT_EQ(shown("calcOutput"), "9");
    EXPECT_TRUE(named("key:AC"));
    EXPECT_FALSE(named("key:C"));
}

TEST_F(CalculatorFixture, LengthModesShowTheirPanels)
{
    tap("key:Ft/In");
    EXPECT_TRUE(named("feetInchesKeypad"));
    EXPECT_FALSE(named("numericKeypad"));
    EXPECT_FALSE(named("key:x²"));
    // 5 feet plus 6 inches.
    taps({"5", "+", "Inches#2", "6", "="});
    EXPECT_EQ(shown("calcOutput"), "5’ 6”");

    // Multiplying by a length is not offered, so the plain-number keypad shows and the Numeric
    // mode key is disabled until "=".
    taps({"×"});
    EXPECT_TRUE(named("numericKeypad")) << "a length is multiplied by a plain number";
    EXPECT_FALSE(named("key:Numeric")->isEnabled());
    taps({"2", "="});
    EXPECT_EQ(shown("calcOutput"), "11’ 0”");
    EXPECT_TRUE(named("key:Numeric")->isEnabled());

    tap("key:Inches");
    // 11 × 12 = 132 inches.
    EXPECT_EQ(shown("calcOutput"), "132”");
    tap("key:Fraction");
    EXPECT_TRUE(named("fractionKeypad"));
    taps({"±"});
    EXPECT_EQ(shown("calcOutput"), "-132”");
    tap("key:Inches#2");
    EXPECT_TRUE(named("feetInchesKeypad"));
}

TEST_F(CalculatorFixture, FractionKeysStayWholeWithTheLargestTextOnANarrowScreen)
{
    services->setTextZoom(Library::maxTextZoom);
    show(320, 480);
    tap("key:Ft/In");
    tap("key:Fraction");
    const auto keys = calc->findChildren<FractionButton*>();
    // Only keys visible in this mode are checked; at least 15 must exist at all.
    ASSERT_GE(keys.size(), 15);
    for (const FractionButton* key : keys) {
        if (!key->isVisibleTo(calc.get()))
            continue;
        SCOPED_TRACE(key->objectName().toStdString());
        const QFontMetricsF metrics(key->drawingFont());
        // The two-pixel margin keeps a numerator or denominator from touching the key's edges.
        EXPECT_LE(std::max(metrics.horizontalAdvance(key->numerator()), metrics.horizontalAdvance(key->denominator())),
                  key->width() - 2)
            << "the numbers fit inside the key";
        const auto frameOf = [&](const QWidget* w) { return QRect(w->mapTo(calc.get(), QPoint()), w->size()); };
        for (const FractionButton* other : keys) {
            if (other != key && other->isVisibleTo(calc.get())) {
                // Integer rects with intersects(): here even a shared pixel row counts as a clash.
                EXPECT_FALSE(frameOf(key).intersects(frameOf(other))) << other->objectName().toStdString();
            }
        }
    }
}

TEST_F(CalculatorFixture, TheKeyboardTypesKeysModesAndSegments)
{
    calc->setFocus();
    // Keyboard "*" is ×, and Return is "=".
    QTest::keyClicks(calc.get(), "12*3");
    QTest::keyClick(calc.get(), Qt::Key_Return);
    EXPECT_EQ(shown("calcOutput"), "36");
    QTest::keyClicks(calc.get(), "7");
    QTest::keyClick(calc.get(), Qt::Key_Backspace);
    EXPECT_EQ(shown("calcOutput"), "0");
    QTest::keyClick(calc.get(), Qt::Key_Escape);
    EXPECT_TRUE(named("key:AC"));

    // "f" picks feet and inches, and '"' marks inches; "i" then shows the same length in inches
    // (66 = 5 × 12 + 6). "\" opens the fractions, and F9 is ±.
    QTest::keyClicks(calc.get(), "f5+\"6=");
    EXPECT_EQ(shown("calcOutput"), "5’ 6”");
    QTest::keyClicks(calc.get(), "i");
    EXPECT_EQ(shown("calcOutput"), "66”");
    QTest::keyClicks(calc.get(), "\\");
    EXPECT_TRUE(named("fractionKeypad"));
    QTest::keyClick(calc.get(), Qt::Key_F9);
    EXPECT_EQ(shown("calcOutput"), "-66”");
    QTest::keyClicks(calc.get(), "n");
    QTest::keyClick(calc.get(), Qt::Key_Escape);
    // "n" goes back to plain numbers; after Esc, "q" turns 9 into 81.
    QTest::keyClicks(calc.get(), "9q");
    EXPECT_EQ(shown("calcOutput"), "81");
}

// In its length modes the calculator reads the keyboard as people write
// lengths; "," only groups thousands.
TEST_F(CalculatorFixture, LengthsAreTypedAsPeopleWriteThem)
{
    calc->setFocus();
    const std::pair<const char*, const char*> cases[] = {
        {"f10'6 3/8\"", "10’ 6 ³/₈”"},
        {"f14\"", "1’ 2”"},           // inches alone
        {"f5'", "5’ 0”"},
        {"i6-3/8\"", "6 ³/₈”"},
        {"i6-3=", "3”"},              // no "/" after the 3: a subtraction
        {"i3 1/2", "3 ¹/₂”"},
        {"i6 1/3", "6 ⁵/₁₆”"},        // the nearest sixteenth
        {"i6 31/32", "7”"},           // 15.5 sixteenths round up to a whole inch
        {"f2'11 31/32\"", "3’ 0”"},   // 2' 12" carries into the feet
        {"i6 31/320", "6 ¹/₈”"},      // 1.55 sixteenths, from 6 again after 31/32
        {"i5'6", "66”"},              // 5 × 12 + 6
        {"i5'", "60”"},
        {"i2'11+1=", "36”"},          // 2 × 12 + 11 + 1
        {"i5'6 1/2\"", "66 ¹/₂”"},
        {"n1,234.5", "1,234.5"},
    };
    for (const auto& [keys, output] : cases) {
        // Esc presses the clear key, first C and then AC, so each case starts from nothing in
        // number mode.
        QTest::keyClick(calc.get(), Qt::Key_Escape);
        QTest::keyClick(calc.get(), Qt::Key_Escape);
        QTest::keyClicks(calc.get(), keys);
        EXPECT_EQ(shown("calcOutput"), output) << keys;
    }
    // Backspace takes a fraction being typed back whole.
    QTest::keyClick(calc.get(), Qt::Key_Escape);
    QTest::keyClick(calc.get(), Qt::Key_Escape);
    QTest::keyClicks(calc.get(), "f7'6 1/");
    QTest::keyClick(calc.get(), Qt::Key_Backspace);
    QTest::keyClicks(calc.get(), "2\"");
    EXPECT_EQ(shown("calcOutput"), "7’ 2”");
    // and the inches after feet typed in inch mode, then the feet's '.
    QTest::keyClick(calc.get(), Qt::Key_Escape);
    QTest::keyClick(calc.get(), Qt::Key_Escape);
    QTest::keyClicks(calc.get(), "i5'6");
    // The first Backspace drops the 6 inches, leaving 5' (60"); the second drops the ' and leaves
    // 5.
    QTest::keyClick(calc.get(), Qt::Key_Backspace);
    EXPECT_EQ(shown("calcOutput"), "60”");
    QTest::keyClick(calc.get(), Qt::Key_Backspace);
    EXPECT_EQ(shown("calcOutput"), "5”");
    QTest::keyClicks(calc.get(), "'7");
    EXPECT_EQ(shown("calcOutput"), "67”");        // 5 × 12 + 7
}

TEST_F(CalculatorFixture, EscIsTheCalculatorsAheadOfTheWindowsShortcut)
{
    QWidget window;
    int closes = 0;
    // The shortcut belongs to the window, so it fires only if the calculator lets Esc through.
    auto* shortcut = new QShortcut(QKeySequence(Qt::Key_Escape), &window);
    QObject::connect(shortcut, &QShortcut::activated, [&closes] { ++closes; });
    calc->setParent(&window);
    window.resize(375, 667);
    window.show();
    QApplication::setActiveWindow(&window);
    calc->setFocus();
    QTest::keyClicks(calc.get(), "5");
    QTest::keyClick(calc.get(), Qt::Key_Escape);
    EXPECT_EQ(closes, 0);
    EXPECT_TRUE(named("key:AC")) << "Esc pressed C";
    // The window is a local and deletes its children when destroyed; detaching first leaves calc
    // to its unique_ptr alone.
    calc->setParent(nullptr);
}

TEST_F(CalculatorFixture, CloseAsksTheRootToRemoveTheOverlay)
{
    tap("doneButton");
    EXPECT_EQ(closed, 1);
}

TEST_F(CalculatorFixture, CopyPushesTheValueOntoTheClipboard)
{
    // 4 feet 3 inches, so the value kept is 4 + 3/12 = 4.25, in the feet unit "11".
    taps({"Ft/In", "4", "Inches#2", "3"});
    longPress(frame("calcOutput").center().toPoint());
    ASSERT_TRUE(calc->pasteController());
    EXPECT_TRUE(named("key:Copy"));
    EXPECT_FALSE(named("key:Paste")) << "nothing on the clipboard to paste";
    tap("key:Copy");
    // Copy also closes the clipboard panel.
    EXPECT_FALSE(calc->pasteController());
    ASSERT_EQ(library->clipboard->size(), 1u);
    const DictRef entry = library->clipboard->dictAt(0);
    EXPECT_EQ(entry->stringOr("value", ""), "4.25");
    EXPECT_EQ(entry->stringOr("unitsId", ""), "11");
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "4’ 3”") << "other programs get the text";
}

TEST_F(CalculatorFixture, HoldingThePressOnTheDisplayOpensTheClipboardPanel)
{
    QWidget* display = named("displayView");
    const QPoint point = display->mapFrom(calc.get(), frame("calcOutput").center().toPoint());
    QTest::mousePress(display, Qt::LeftButton, {}, point);
    // A 200 ms press is released before the long-press time and opens nothing; the 600 ms press
    // below does.
    QTest::qWait(200);
    QTest::mouseRelease(display, Qt::LeftButton, {}, point);
    QTest::qWait(500);
    EXPECT_FALSE(calc->pasteController()) << "a short press is no long press";

    QTest::mousePress(display, Qt::LeftButton, {}, point);
    QTest::qWait(600);
    EXPECT_TRUE(calc->pasteController());
    QTest::mouseRelease(display, Qt::LeftButton, {}, point);
}

TEST_F(CalculatorFixture, PasteListsTheValuesItTakes)
{
    // One entry in a unit type the calculator does not take, then an inch length and a plain
    // number.
    library->pushClipboard(clipboardEntry("3", "7", "70"));
    library->pushClipboard(clipboardEntry("9.5", "2", "12"));
    library->pushClipboard(clipboardEntry("1234.5", "44", "1"));
    longPress(frame("calcOutput").center().toPoint());
    PasteController* panel = calc->pasteController();
    ASSERT_TRUE(panel);
    longPress(frame("calcPending").center().toPoint());
    // A long press while the panel is open keeps the same panel instead of opening another.
    EXPECT_EQ(calc->pasteController(), panel) << "a second long press opens nothing";

    tap("key:Paste");
    ASSERT_TRUE(panel->listTable());
    EXPECT_FALSE(named("key:Copy"));
    // The text entry is left out, and the last one pushed comes first. The plain number has an
    // empty unit symbol, hence the trailing space.
    EXPECT_EQ(panel->valueStrings(), (std::vector<std::string>{"1,234.5 ", "9 ¹/₂”"}));

    TableView* list = panel->listTable();
    // Row 1 of section 0 is the 9.5-inch entry. Picking it closes the panel, pastes the length and
    // switches to the inches view.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->rectForRow({0, 1}).center());
    QApplication::processEvents();
    EXPECT_FALSE(calc->pasteController());
    EXPECT_EQ(shown("calcOutput"), "9 ¹/₂”");
    EXPECT_TRUE(named("inchesView"));
}

TEST_F(CalculatorFixture, ClipboardEntriesShowInTheFormOfTheirUnits)
{
    struct Case {
        DictRef entry;
        std::string text;
        std::optional<std::string> type;
    };
    // An entry without unit ids shows as a plain numeric value.
    auto noUnit = PlistDict::make();
    noUnit->set("value", "1234.5");
    // An entry with units but no value shows just the unit's suffix.
    auto noValue = clipboardEntry("", "8", "81");
    noValue->remove("value");
    // 50.5 in the span unit is 2 days and 2.5 hours, so 2d 02:30. An unknown unit id ("99") keeps
    // only the grouped number and no type.
    const Case cases[] = {
        {noUnit, "1234.5", "numeric"},
        {clipboardEntry("1234.5", "8", "81"), "1,234.5 m", "numeric"},
        {clipboardEntry("12.5", "5", "51"), "$12.5 USD", "money"},
        {clipboardEntry("5.25", "2", "11"), "5’ 3”", "feet"},
        {clipboardEntry("50.5", "6", "62"), "2d 02:30", "d h:m"},
        {clipboardEntry("3600", "6", "61"), "01:00", "time"},
        {clipboardEntry("62", "6", "63"), "MTWThF", "weekdays"},
        {clipboardEntry("any words", "7", "70"), "any words", "text"},
        {clipboardEntry("1234.5", "8", "99"), "1,234.5", std::nullopt},
        {noValue, " m", "numeric"},
    };
    for (const Case& c : cases) {
        const ClipboardEntryText shown = clipboardEntryText(*c.entry, *library);
        EXPECT_EQ(shown.text, c.text);
        EXPECT_EQ(shown.type, c.type) << c.text;
    }
}

TEST_F(CalculatorFixture, PasteTwiceClosesWithoutPasting)
{
    library->pushClipboard(clipboardEntry("8", "44", "1"));
    longPress(frame("calcOutput").center().toPoint());
    tap("key:Paste");
    // The second Paste tap closes the list again without picking a value, so the output keeps its
    // 0.
    tap("key:Paste");
    QApplication::processEvents();
    EXPECT_FALSE(calc->pasteController());
    EXPECT_EQ(shown("calcOutput"), "0");
}

TEST_F(CalculatorFixture, ClipboardKeysStayInsideTheScreen)
{
    library->pushClipboard(clipboardEntry("8", "44", "1"));
    const QRectF display = frame("displayView");
    // A press two pixels in from the display's left edge tests that the keys are kept on screen.
    longPress(QPoint(int(display.left()) + 2, int(display.center().y())));
    ASSERT_TRUE(calc->pasteController());
    EXPECT_NEAR(frame("key:Copy").left(), 0, 1) << "the row of keys starts at the screen's edge";
    // Copy starts at the screen's edge and Paste follows one key-width (the active units size) to
    // its right.
    EXPECT_NEAR(frame("key:Paste").left(), FieldFonts::unitsActiveSize().width(), 1);

    // Esc closes the panel only and leaves the calculator's value untouched.
    QTest::keyClick(calc.get(), Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_FALSE(calc->pasteController());
    EXPECT_EQ(shown("calcOutput"), "0") << "Esc closed the panel only";
}

} // namespace
} // namespace fb
