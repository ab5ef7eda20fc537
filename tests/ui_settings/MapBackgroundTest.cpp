// The settings screen's map background: the MBTiles file, the tile URL and
// the credit line, each stored in the state file the moment the user
// leaves its field, and only when the map can use it.
#include "tests/support/MbtilesFile.h"
#include "tests/ui_settings/SettingsScreen.h"
#include "ui/base/AlertView.h"
#include "ui/base/RichTextView.h"
#include "ui/shell/SettingsMapSection.h"
#include "ui/tools/MapTileSettings.h"
#include "ui/tools/MapTileSource.h"

#include <gtest/gtest.h>

#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>

#include <fstream>

namespace fb {
namespace {

using test::SettingsScreen;

// Each test starts the screens and opens settings through the navigation panel, and section then
// points at that screen's map rows. A failed ASSERT in SetUp stops the test before its body runs,
// so the body never meets a null section.
struct MapBackground : testing::Test {
    SettingsScreen s;
    SettingsMapSection* section = nullptr;

    void SetUp() override
    {
        s.startScreens();
        InfoController* info = s.openFromPanel<InfoController>("settingsToolButton");
        ASSERT_TRUE(info);
        section = info->mapSection();
    }

    // Types over the field's text and leaves it with Return.
    void enter(QLineEdit* field, const QString& text)
    {
        // The click gives the field focus. Select-all and Delete empty it so the text replaces
        // what was there. Return leaves the field, which is when the value is checked and stored.
        // settle lets any store or alert finish before the caller looks.
        QTest::mouseClick(field, Qt::LeftButton);
        field->selectAll();
        QTest::keyClick(field, Qt::Key_Delete);
        QTest::keyClicks(field, text);
        QTest::keyClick(field, Qt::Key_Return);
        s.settle();
    }

    // "(none)" means the state file has no such key and "(no file)" means no state could be read,
    // so each case can compare one string.
    std::string saved(const char* key) const
    {
        const DictRef state = s.readState();
        return state ? state->stringOr(key, "(none)") : "(no file)";
    }

    // The refusal's alert, closed once read; empty when none came.
    QString refusal()
    {
        // The title and the single OK button are checked, then OK is clicked, so a later enter is
        // not blocked by a leftover alert.
        AlertView* alert = s.root->alert();
        if (!alert)
            return {};
        EXPECT_EQ(alert->title(), "Map Background");
        EXPECT_EQ(alert->buttonTitles(), QStringList{"OK"});
        const QString message = alert->message();
        QTest::mouseClick(alert->button("OK"), Qt::LeftButton);
        s.settle();
        return message;
    }
};

// At each width the map section sits directly under the disclaimer and spans the whole width.
// Fields are width − 120 wide but at most 480: 320 gives 200, and 1024 gives 904, capped to 480.
// The choose button ends where the fields end, e.g. 100 + 200 − 1 = 299 at width 320.
TEST_F(MapBackground, TheRowsLieBelowTheDisclaimerAtEveryWidth)
{
    for (int width : {320, 375, 414, 768, 1024}) {
        SCOPED_TRACE(width);
        s.root->resize(width, 700);
        s.settle();
        auto* info = s.overlay<InfoController>();
        const QRect text = info->richTextView()->geometry();
        EXPECT_EQ(section->geometry().top(), text.bottom() + 1);
        EXPECT_EQ(section->width(), width);
        const int fieldWidth = std::min(width - 120, 480);
        EXPECT_EQ(section->urlField()->geometry(), QRect(100, 80, fieldWidth, 30));
        EXPECT_EQ(section->attributionField()->geometry(), QRect(100, 120, fieldWidth, 30));
        EXPECT_EQ(section->fileField()->geometry().topLeft(), QPoint(100, 40));
        EXPECT_EQ(section->chooseButton()->geometry().right(), 100 + fieldWidth - 1) << "beside the file, in line";
        EXPECT_GE(section->chooseButton()->width(),
                  section->chooseButton()->fontMetrics().horizontalAdvance(section->chooseButton()->text()));
        EXPECT_EQ(info->scrollView()->widget()->height(), section->geometry().bottom() + 1)
            << "the content ends with the map's rows";
    }
}

TEST_F(MapBackground, OnlyWebTemplatesWithTheThreeNumbersAreStored)
{
    struct Case {
        const char* typed;
        const char* stored; // "(none)": no URL in the state file
        bool refused;
    };
    // The cases run in order on one screen, so each expectation rests on the one before. The three
    // refused entries (a script scheme, a file scheme, a template without {z}) leave the first URL
    // stored. Surrounding spaces are trimmed before storing. An empty entry removes the key.
    const Case cases[] = {
        {"https://tiles.example.org/{z}/{x}/{y}.png", "https://tiles.example.org/{z}/{x}/{y}.png", false},
        {"javascript:alert('{z}{x}{y}')", "https://tiles.example.org/{z}/{x}/{y}.png", true},
        {"file:///home/me/tiles/{z}/{x}/{y}.png", "https://tiles.example.org/{z}/{x}/{y}.png", true},
        {"https://tiles.example.org/{x}/{y}.png", "https://tiles.example.org/{z}/{x}/{y}.png", true},
        {"  http://10.0.0.5:8080/t/{z}/{x}/{y}  ", "http://10.0.0.5:8080/t/{z}/{x}/{y}", false},
        {"", "(none)", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        enter(section->urlField(), c.typed);
        EXPECT_EQ(refusal().isEmpty(), !c.refused);
        EXPECT_EQ(saved(kMapTileUrlKey), c.stored) << "saved at once";
        // The shown text is trimmed before comparing, so the check does not depend on whether the
        // field keeps spaces that were typed.
        const std::string shown = section->urlField()->text().trimmed().toStdString();
        EXPECT_EQ(shown.empty() ? "(none)" : shown, c.stored) << "a refused URL gives way to the stored one";
    }
}

TEST_F(MapBackground, AFileIsTypedOrChosenAndComesBeforeTheUrl)
{
    const std::string tiles = s.documents.file("area.mbtiles");
    ASSERT_TRUE(test::writeMbtiles(tiles, "Survey of Here", 3, {}));
    const std::string notes = s.documents.file("notes.txt");
    std::ofstream(notes) << "not a database";

    // A file that is not a tile database is refused with an alert, nothing is stored, and the
    // field is emptied.
    enter(section->fileField(), QString::fromStdString(notes));
    EXPECT_FALSE(refusal().isEmpty());
    EXPECT_EQ(saved(kMapTilesFileKey), "(none)");
    EXPECT_EQ(section->fileField()->text(), "");

    enter(section->fileField(), QString::fromStdString(tiles));
    EXPECT_EQ(refusal(), "");
    EXPECT_EQ(saved(kMapTilesFileKey), tiles);
    enter(section->urlField(), "https://tiles.example.org/{z}/{x}/{y}.png");
    enter(section->attributionField(), "© Example Tiles");
    EXPECT_EQ(saved(kMapTileAttributionKey), "© Example Tiles");
    // With both a file and a URL stored, the source's credit is the name written into the file,
    // not the typed credit line.
    auto source = makeMapTileSource(*s.root->library());
    ASSERT_TRUE(source);
    EXPECT_EQ(source->attribution(), "Survey of Here") << "the file comes first";

    // Cleared, the file gives way to the URL and its credit.
    enter(section->fileField(), "");
    EXPECT_EQ(saved(kMapTilesFileKey), "(none)");
    source = makeMapTileSource(*s.root->library());
    ASSERT_TRUE(source);
    EXPECT_EQ(source->attribution(), "© Example Tiles");

    // The desktop's dialog hands its file in as if it were typed.
    QTest::mouseClick(section->chooseButton(), Qt::LeftButton);
    // The dialog is found by its object name under the section. Accepting it sends the chosen path
    // the same way as typing, so the field shows the path and the state stores it.
    auto* dialog = section->findChild<QFileDialog*>("mapTilesFileDialog");
    ASSERT_TRUE(dialog);
    dialog->selectFile(QString::fromStdString(tiles));
    static_cast<QDialog*>(dialog)->accept();
    s.settle();
    EXPECT_EQ(section->fileField()->text().toStdString(), tiles);
    EXPECT_EQ(saved(kMapTilesFileKey), tiles);
}

// Esc closes the screen without leaving the field: what was typed is kept
// when the map can use it, and dropped without an alert when not.
TEST(MapBackgroundEsc, KeepsAUsableUrlBeingTyped)
{
    struct Case {
        const char* typed;
        const char* stored;
    };
    // Each case builds its own screen so both start with no URL stored. Escape goes to the window,
    // not the field, so Return never leaves the field. A file-scheme URL ends up empty in both the
    // library and the state file, with no alert.
    for (const Case& c : {Case{"https://tiles.example.org/{z}/{x}/{y}.png", "https://tiles.example.org/{z}/{x}/{y}.png"},
                          Case{"file:///tiles/{z}/{x}/{y}.png", ""}}) {
        SCOPED_TRACE(c.typed);
        SettingsScreen s;
        s.startScreens();
        auto* info = s.openFromPanel<InfoController>("settingsToolButton");
        ASSERT_TRUE(info);
        QLineEdit* field = info->mapSection()->urlField();
        QTest::mouseClick(field, Qt::LeftButton);
        QTest::keyClicks(field, c.typed);
        QTest::keyClick(s.root->windowHandle(), Qt::Key_Escape);
        s.settle();
        EXPECT_FALSE(s.overlay<InfoController>());
        EXPECT_FALSE(s.root->alert());
        EXPECT_EQ(mapTileUrl(*s.root->library()), c.stored);
        const DictRef state = s.readState();
        // The empty default lets a key that was never written match the empty expectation.
        EXPECT_EQ(state ? state->stringOr(kMapTileUrlKey, "") : "(no file)", c.stored) << "saved";
    }
}

// The settings are written straight through the library. The screen opened in SetUp is then
// removed, so reopening it fills the fields from what is stored. The file is written with an empty
// name, and the URL and credit are still shown as stored.
TEST_F(MapBackground, TheSettingsShowWhatIsStored)
{
    const std::string tiles = s.documents.file("area.mbtiles");
    ASSERT_TRUE(test::writeMbtiles(tiles, "", 3, {}));
    Library& library = *s.root->library();
    ASSERT_TRUE(setMapTilesFile(library, tiles));
    ASSERT_TRUE(setMapTileUrl(library, "https://tiles.example.org/{z}/{x}/{y}.png"));
    setMapTileAttribution(library, "© Example Tiles");
    s.root->removeOverlay();
    s.settle();
    auto* info = s.openFromPanel<InfoController>("settingsToolButton");
    ASSERT_TRUE(info);
    EXPECT_EQ(info->mapSection()->fileField()->text().toStdString(), tiles);
    EXPECT_EQ(info->mapSection()->urlField()->text(), "https://tiles.example.org/{z}/{x}/{y}.png");
    EXPECT_EQ(info->mapSection()->attributionField()->text(), "© Example Tiles");
}

} // namespace
} // namespace fb
