// The clipboard panel of field rows: which entries it offers a field, what
// its keys and rows tell the field, and where it opens over a scrolled
// calculator area.
#include "core/library/Library.h"
#include "platform/icu/IcuDateFormatter.h"
#include "platform/plist/LibplistIO.h"
#include "tests/support/ContentBuilder.h"
#include "tests/support/FixedClock.h"
#include "tests/support/TempDir.h"
#include "tests/support/UnitRecords.h"
#include "tests/ui_lists_keypads/FakeField.h"
#include "ui/keypads/KeypadButton.h"
#include "ui/keypads/KeypadRegistry.h"
#include "ui/keypads/PasteController.h"
#include "ui/keypads/PasteKeypadController.h"
#include "ui/topic/FieldFonts.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

namespace fb {
namespace {

using test::clipboardEntry;
using test::unitRecord;
using test::unitTypeRecord;

// A library with lengths, plain numbers, and two families of dates and
// times, and a column of a calculator area to open the panel over.
struct PasteKeypadTest : testing::Test {
    // Resources and documents live in fresh temporary directories for each test, and the
    // environment set in SetUp points the library at them.
    test::TempDir resources;
    test::TempDir documents;
    LibplistIO io;
    test::FixedClock clock{100};
    IcuDateFormatter dateFormatter;
    Environment env;
    std::unique_ptr<Library> library;
    test::FakeField field;
    QWidget column;
    // Owns the keypad made by open(); the field's cancel hook resets it, so a test checks
    // EXPECT_FALSE(keypad) to see that the panel closed itself.
    std::unique_ptr<KeypadController> keypad;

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
        types->set("6", unitTypeRecord("6", {unitRecord("61", "Clock", "", "time", "HH:mm")}));
        types->set("9", unitTypeRecord("9", {unitRecord("91", "Day", "", "date", "yyyy-MM-dd"), unitRecord("92", "Moment", "", "dateTime", "yyyy-MM-dd HH:mm")}));
        content.root()->set("unitTypes", types);
        // The content must be on disk before the Library below is constructed, because the library
        // is given only the environment and finds the content through resourceDir.
        content.writeTo(resources.path());
        library = std::make_unique<Library>(env);
        field.lib = library.get();
        // Every cancel the panel reports destroys the keypad, so a closed panel always leaves
        // keypad empty.
        field.onCancel = [this] { keypad.reset(); };

        FieldFonts::setTextSizes(15, 15);
        FieldFonts::resetFontFactor(1.0);
        column.resize(375, 667);
        column.show();
        // The geometry checks read positions in this column, so it must be shown and exposed at
        // its 375 by 667 size before any panel opens over it.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&column));
    }

    void takeUnits(const char* family, DictRef record)
    {
        // The paste family decides which clipboard entries the panel offers; the units are a copy
        // of the record, returned by currentUnits().
        field.pasteFamily = family;
        field.units.emplace(*record);
    }

    PasteController* open(QPointF point, QWidget* view)
    {
        // Each call replaces the previous keypad. A keypad that is not a PasteKeypadController
        // gives nullptr, which the tests' ASSERT_TRUE(panel) turns into a failure.
        keypad = makeKeypad(10, &field);
        auto* paste = dynamic_cast<PasteKeypadController*>(keypad.get());
        if (!paste)
            return nullptr;
        paste->showClipboardAt(point, view);
        return paste->panel();
    }

    PasteController* open(QPointF point) { return open(point, &column); }

    static KeypadButton* key(PasteController* panel, const char* name)
    {
        // Only a button visible to the panel counts, so a key the panel has hidden reads as
        // absent; the Copy check after Paste relies on this.
        for (auto* button : panel->findChildren<KeypadButton*>(QString("key:") + name))
            if (button->isVisibleTo(panel))
                return button;
        return nullptr;
    }

    static void press(KeypadButton* key)
    {
        // ASSERT_TRUE here leaves only this helper; the calling test goes on with the failure
        // recorded.
        ASSERT_TRUE(key);
        QTest::mouseClick(key, Qt::LeftButton, {}, key->rect().center());
        // Lets the panel finish what the click started, such as showing its list, before the test
        // inspects it.
        QApplication::processEvents();
    }
};

TEST_F(PasteKeypadTest, TheListOffersOnlyTheEntriesTheFieldCanTake)
{
    // Clipboard order is newest first: pushed last, listed first.
    library->pushClipboard(clipboardEntry("3", "2", "12"));
    library->pushClipboard(clipboardEntry("811000000", "9", "92"));
    library->pushClipboard(clipboardEntry("42", "44", "1"));
    library->pushClipboard(clipboardEntry("3600", "6", "61"));
    library->pushClipboard(clipboardEntry("2.5", "2", "11"));
    struct Case {
        const char* family;
        DictRef units;
        std::vector<std::size_t> offered;
    };
    // Worked through, the five entries list as 0 the 2.5 feet, 1 the family 6 entry, 2 the family
    // 44 number, 3 the family 9 entry and 4 the 3 inches. So the length field gets 0 and 4, the
    // number field 2, and the date and time fields 1 and 3.
    const Case cases[] = {
        // A length field: lengths only; no date as a count of seconds.
        {"2", unitRecord("11", "Feet", "ft", "feet"), {0, 4}},
        {"44", unitRecord("1", "Number", "", "numeric"), {2}},
        // A date field takes the dates and times of any family.
        {"9", unitRecord("91", "Day", "", "date", "yyyy-MM-dd"), {1, 3}},
        {"6", unitRecord("61", "Clock", "", "time", "HH:mm"), {1, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.family);
        takeUnits(c.family, c.units);
        PasteController* panel = open({180, 100});
        ASSERT_TRUE(panel);
        EXPECT_EQ(panel->entryIndexes(), c.offered);
        // There is one value string for each offered entry, so the rows and their labels stay the
        // same length.
        EXPECT_EQ(panel->valueStrings().size(), c.offered.size());
        EXPECT_TRUE(key(panel, "Paste"));
        // Closes the panel before the next case, so that case opens a fresh one with its own
        // units.
        keypad.reset();
    }
}

TEST_F(PasteKeypadTest, AFieldThatTakesNoPastesOrNothingItCanTakeOffersCopyAlone)
{
    library->pushClipboard(clipboardEntry("42", "44", "1"));
    struct Case {
        const char* name;
        std::optional<const char*> family;
    };
    for (const Case& c : {Case{"calculated field", std::nullopt}, Case{"length field", "2"}}) {
        SCOPED_TRACE(c.name);
        // A field with no paste family takes no pastes; the length field has a family, but the
        // only entry is a plain number.
        field.pasteFamily = c.family ? std::optional<std::string>(*c.family) : std::nullopt;
        PasteController* panel = open({180, 100});
        ASSERT_TRUE(panel);
        EXPECT_TRUE(key(panel, "Copy"));
        EXPECT_FALSE(key(panel, "Paste"));
        EXPECT_NEAR(key(panel, "Copy")->geometry().center().x(), 180, 1) << "Copy alone stands centred on the point";
        keypad.reset();
    }
}

TEST_F(PasteKeypadTest, ARowPastesItsClipboardEntryAndClosesThePanel)
{
    library->pushClipboard(clipboardEntry("3", "2", "12"));
    library->pushClipboard(clipboardEntry("42", "44", "1"));
    library->pushClipboard(clipboardEntry("2.5", "2", "11"));
    // The offered entries are 0 and 2, the 2.5 ft and the 3 in; the plain number at index 1 is
    // skipped.
    takeUnits("2", unitRecord("11", "Feet", "ft", "feet"));
    PasteController* panel = open({180, 100});
    ASSERT_TRUE(panel);
    press(key(panel, "Paste"));
    TableView* list = panel->listTable();
    ASSERT_TRUE(list);
    EXPECT_FALSE(key(panel, "Copy"));
    // Row 1 of section 0 is the second offered row, entry 2. The click pastes it, and the panel's
    // cancel then resets keypad through onCancel.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->rectForRow({0, 1}).center());
    EXPECT_EQ(field.pasted, std::vector<std::size_t>{2}) << "the second row offered is the third entry";
    EXPECT_EQ(field.cancels, 1);
    EXPECT_FALSE(keypad);
    // Delivers the deferred deletions posted during the close now, so the closed panel's widgets
    // are gone before the fixture is torn down.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST_F(PasteKeypadTest, KeysCopyOrCloseWithoutPasting)
{
    library->pushClipboard(clipboardEntry("2.5", "2", "11"));
    takeUnits("2", unitRecord("11", "Feet", "ft", "feet"));
    struct Case {
        const char* name;
        std::vector<const char*> presses;
        int copies;
    };
    const Case cases[] = {
        {"copy", {"Copy"}, 1},
        {"paste twice", {"Paste", "Paste"}, 0},
        {"outside the keys", {"cancelButton"}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The counters carry over between cases; each case must end with exactly one cancel and
        // the copies its own presses made.
        field.copies = field.cancels = 0;
        PasteController* panel = open({180, 100});
        ASSERT_TRUE(panel);
        for (const char* name : c.presses) {
            // Every press but the last must leave the panel open; a press that closed it early
            // would leave the next lookup reading a destroyed panel.
            ASSERT_TRUE(keypad) << "closed early, before " << name;
            // The cancel button is found by its object name, not by the key: prefix that the other
            // keys carry.
            auto* button = std::string(name) == "cancelButton" ? panel->findChild<KeypadButton*>(name) : key(panel, name);
            ASSERT_TRUE(button) << name;
            // The cancel key covers the panel: press it away from the keys.
            QTest::mouseClick(button, Qt::LeftButton, {}, button->objectName() == "cancelButton" ? QPoint(5, 600) : button->rect().center());
        }
        EXPECT_EQ(field.copies, c.copies);
        // Copying, pressing Paste a second time and pressing outside the keys each close through
        // one cancel and paste nothing.
        EXPECT_EQ(field.cancels, 1);
        EXPECT_TRUE(field.pasted.empty());
        EXPECT_FALSE(keypad);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(PasteKeypadTest, ThePanelOpensAboveAPointNearTheBottomOfTheAreaInSight)
{
    library->pushClipboard(clipboardEntry("2.5", "2", "11"));
    takeUnits("2", unitRecord("11", "Feet", "ft", "feet"));
    QScrollArea area;
    auto* content = new QWidget;
    content->resize(375, 2000);
    area.setWidget(content);
    area.resize(375, 667);
    area.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&area));
    // The point is in content coordinates, 1000 down the 2000-high content.
    const QPointF point(180, 1000);
    struct Case {
        int scroll;
        bool below;
    };
    // Scrolled by 360 the point is 640 down the screen; by 800, 200 down.
    for (const Case& c : {Case{360, false}, Case{800, true}}) {
        SCOPED_TRACE(c.scroll);
        // At 640, fewer than 30 of the area's 667 rows lie below the point, so the keys and list
        // open above it; at 200 they fit below.
        area.verticalScrollBar()->setValue(c.scroll);
        PasteController* panel = open(point, content);
        ASSERT_TRUE(panel);
        EXPECT_EQ(panel->geometry(), QRect(0, 0, 375, 2000)) << "the panel covers the whole column";
        EXPECT_EQ(key(panel, "Copy")->geometry().top() > point.y(), c.below);
        // The list opened by Paste takes the same side of the point as the keys.
        press(key(panel, "Paste"));
        ASSERT_TRUE(panel->listTable());
        EXPECT_EQ(panel->listTable()->geometry().top() > point.y(), c.below);
        keypad.reset();
    }
}

TEST_F(PasteKeypadTest, KeysNearAnEdgeStayInsideTheColumnAtEveryWidth)
{
    library->pushClipboard(clipboardEntry("2.5", "2", "11"));
    takeUnits("2", unitRecord("11", "Feet", "ft", "feet"));
    for (int width : {320, 375, 414, 768, 1024}) {
        SCOPED_TRACE(width);
        // The column the panel opens over is resized for each width, and the points lie 2 in from
        // each edge.
        column.resize(width, 667);
        for (double x : {2.0, width - 2.0}) {
            PasteController* panel = open({x, 100});
            ASSERT_TRUE(panel);
            // aW is the width of one key; Copy and Paste sit side by side, two keys wide in all.
            const double aW = FieldFonts::unitsActiveSize().width();
            const QRect copy = key(panel, "Copy")->geometry(), paste = key(panel, "Paste")->geometry();
            // Near the left edge the pair starts at 0; near the right edge it ends at the width,
            // so Copy starts at width − 2·aW, 255 for a width of 375 if aW were 60.
            EXPECT_NEAR(copy.left(), x < 10 ? 0 : width - 2 * aW, 1);
            // QRect::right() is left + width − 1, so adding 1 gives the edge itself.
            EXPECT_NEAR(paste.right() + 1, x < 10 ? 2 * aW : width, 1);
            keypad.reset();
        }
    }
}

} // namespace
} // namespace fb
