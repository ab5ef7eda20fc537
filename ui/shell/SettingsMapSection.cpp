/*
 * Builds the map background part of the settings screen. It has a bold title, three right-aligned
 * row labels each with a line edit, a flat choose button beside the file field, and a wrapped grey
 * note. The constructor fills the fields from the library's stored choices. layoutRows must then
 * be called with a width to place everything, since the title and note start with an empty frame
 * and the row labels at y 0. Every path that stores text goes through commit: leaving a field,
 * picking a file in the dialog, or destroying the section while a field holds unsaved edits.
 */
#include "ui/shell/SettingsMapSection.h"

#include "core/library/Library.h"
#include "ui/base/UiFonts.h"
#include "ui/base/WidgetColors.h"
#include "ui/shell/CalcLibraryController.h"
#include "ui/shell/SettingsLabels.h"
#include "ui/tools/MapTileSettings.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>

namespace fb {
namespace {

// Rows are 30 high and start 40 apart, leaving 10 pixels between one row and the next.
constexpr int kRowHeight = 30;
constexpr int kRowStep = 40;
// Fields start at x 100, just past the row labels, which span x 30 to 90.
constexpr int kFieldX = 100;
constexpr int kMargin = 20;
// Width kept for the choose button, which sits 5 pixels to the right of the shortened file field.
constexpr int kChooseWidth = 70;
// Wide enough for a long URL; wider, the rows would run far from their labels on a desktop.
constexpr int kMaxFieldWidth = 480;

const QColor kDarkGrey = whiteLevel(1.0 / 3.0);

QLabel* addRowLabel(QWidget* parent, const char* name, const QString& text, int y)
{
    // Row labels are right-aligned in a 60-wide frame at x 30, ending 10 pixels before the fields;
    // the y given here is replaced later, because layoutRows only moves them.
    return addSettingsText(parent, name, text, systemFont(13), Qt::black, Qt::AlignRight, {30, y, 60, kRowHeight});
}

} // namespace

// Members are initialized in their declaration order, which matches this list, so the widgets are
// created as children in the order file field, choose button, URL, credit, and the default focus
// chain follows that order.
SettingsMapSection::SettingsMapSection(CalcLibraryController* libraryController, QWidget* parent)
    : QWidget(parent)
    , libraryController_(libraryController)
    , titleLabel_(addSettingsText(this, "mapTitleLabel", "Map Background", systemFont(13, true), Qt::black,
                                  Qt::AlignLeft, {}))
    , fileLabel_(addRowLabel(this, "mapTilesFileLabel", "File", 0))
    , urlLabel_(addRowLabel(this, "mapTileUrlLabel", "URL", 0))
    , attributionLabel_(addRowLabel(this, "mapTileAttributionLabel", "Credit", 0))
    , fileField_(addField(kMapTilesFileKey, "Map Tiles File", "None"))
    , chooseButton_(new QPushButton("Choose…", this))
    , urlField_(addField(kMapTileUrlKey, "Map Tile URL", "https://…/{z}/{x}/{y}.png"))
    , attributionField_(addField(kMapTileAttributionKey, "Map Credit", "The source's own"))
    , noteLabel_(addSettingsText(this, "mapNoteLabel",
                                 "The file comes first, then the URL; with neither the map draws its grid. "
                                 "Nothing is downloaded until a URL is set.",
                                 systemFont(11), kDarkGrey, Qt::AlignLeft, {}))
{
    setObjectName("mapSection");
    noteLabel_->setWordWrap(true);
    // The controller must already hold a library. The fields start from its stored values, so a
    // field left untouched commits nothing.
    const Library& library = *libraryController_->library();
    fileField_->setText(QString::fromStdString(mapTilesFile(library)));
    urlField_->setText(QString::fromStdString(mapTileUrl(library)));
    attributionField_->setText(QString::fromStdString(mapTileAttribution(library)));

    chooseButton_->setObjectName("mapTilesFileButton");
    chooseButton_->setToolTip("Choose an MBTiles file");
    chooseButton_->setFont(systemFont(13, true));
    chooseButton_->setFlat(true);
    chooseButton_->setCursor(Qt::PointingHandCursor);
    chooseButton_->setStyleSheet("QPushButton { color: rgb(0, 128, 255); background: transparent; border: none; }");
    connect(chooseButton_, &QPushButton::clicked, this, [this] { chooseFile(); });

    // editingFinished fires on Return or when focus leaves. Each handler passes the field's
    // current text, so commit works on exactly what is shown.
    connect(fileField_, &QLineEdit::editingFinished, this, [this] { commitFile(fileField_->text()); });
    connect(urlField_, &QLineEdit::editingFinished, this, [this] { commitUrl(urlField_->text()); });
    connect(attributionField_, &QLineEdit::editingFinished, this,
            [this] { commitAttribution(attributionField_->text()); });
}

SettingsMapSection::~SettingsMapSection()
{
    // Closed while a field was still being edited (Esc closes the screen
    // without leaving the field): what the map can use is kept; the rest is
    // dropped without an alert, as the screen is going away.
    closing_ = true;
    // closing_ is set before these calls because commit reads it to skip the alert. commit clears
    // isModified, so only fields with edits not yet committed are stored here.
    if (fileField_->isModified())
        commitFile(fileField_->text());
    if (urlField_->isModified())
        commitUrl(urlField_->text());
    if (attributionField_->isModified())
        commitAttribution(attributionField_->text());
}

// Each field is a child of this widget and goes with it. Its object name is the settings key
// passed in.
QLineEdit* SettingsMapSection::addField(const char* name, const QString& accessibleName, const QString& placeholder)
{
    auto* field = new QLineEdit(this);
    field->setObjectName(name);
    field->setAccessibleName(accessibleName);
    field->setPlaceholderText(placeholder);
    field->setFont(systemFont(13));
    return field;
}

void SettingsMapSection::layoutRows(int width)
{
    // Fields take what is left after the 100-pixel left column and the 20-pixel right margin,
    // capped at 480. A width of 400 gives 280, a width of 1000 gives 480, and anything under 120
    // gives 0.
    const int fieldWidth = std::clamp(width - kFieldX - kMargin, 0, kMaxFieldWidth);
    titleLabel_->setGeometry(kMargin, 0, fieldWidth, kRowHeight);
    int y = kRowStep;
    fileLabel_->move(30, y);
    // The file field gives up the button's 70 pixels plus a 5-pixel gap. At field width 280 it is
    // 205 wide and the button starts at x 310.
    const int fileWidth = std::max(0, fieldWidth - kChooseWidth - 5);
    fileField_->setGeometry(kFieldX, y, fileWidth, kRowHeight);
    chooseButton_->setGeometry(kFieldX + fileWidth + 5, y, kChooseWidth, kRowHeight);
    y += kRowStep;
    urlLabel_->move(30, y);
    urlField_->setGeometry(kFieldX, y, fieldWidth, kRowHeight);
    y += kRowStep;
    attributionLabel_->move(30, y);
    attributionField_->setGeometry(kFieldX, y, fieldWidth, kRowHeight);
    // The note starts only 5 pixels below the credit row rather than a full row step, and its
    // height comes from its wrapped text at the field width.
    y += kRowHeight + 5;
    noteLabel_->setGeometry(kFieldX, y, fieldWidth, noteLabel_->heightForWidth(fieldWidth));
    // The section sizes itself: bottom() is the note's last pixel row, so +1 reaches its end, and
    // the margin is added below. The width passed in is kept as given.
    resize(width, noteLabel_->geometry().bottom() + 1 + kMargin);
}

void SettingsMapSection::chooseFile()
{
    const QString current = fileField_->text();
    // The dialog opens in the stored file's folder, or in the home folder when no file is set.
    const QString start = current.isEmpty() ? QDir::homePath() : QFileInfo(current).absolutePath();
    auto* dialog = new QFileDialog(this, "Choose an MBTiles File", start, "MBTiles files (*.mbtiles);;All files (*)");
    dialog->setObjectName("mapTilesFileDialog");
    dialog->setFileMode(QFileDialog::ExistingFile);
    // open() returns at once, and WA_DeleteOnClose frees the dialog after it closes, so no pointer
    // to it is kept here.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(dialog, &QFileDialog::fileSelected, this, [this](const QString& path) {
        // The path is committed before it is shown. A refused file leaves the field showing the
        // stored choice that commit put back.
        if (commitFile(path))
            fileField_->setText(path);
    });
    dialog->open();
}

bool SettingsMapSection::commitFile(const QString& path)
{
    return commit(fileField_, path, mapTilesFile, setMapTilesFile,
                  "This file cannot be used: it is not an MBTiles file of map tiles.");
}

bool SettingsMapSection::commitUrl(const QString& urlTemplate)
{
    return commit(urlField_, urlTemplate, mapTileUrl, setMapTileUrl,
                  "The tile URL must begin with http:// or https:// and hold {z}, {x} and {y}, as in "
                  "https://tiles.example.org/{z}/{x}/{y}.png.");
}

void SettingsMapSection::commitAttribution(const QString& attribution)
{
    // The credit line is never refused: this wrapper always answers true, so the empty refusal
    // text is never used.
    commit(attributionField_, attribution, mapTileAttribution,
           [](Library& library, const std::string& text) {
               setMapTileAttribution(library, text);
               return true;
           },
           {});
}

bool SettingsMapSection::commit(QLineEdit* field, const QString& text, std::string (*stored)(const Library&),
                                const std::function<bool(Library&, const std::string&)>& store,
                                const QString& refusal)
{
    Library& library = *libraryController_->library();
    // Text is trimmed before comparing, so a value with surrounding spaces counts as the same
    // choice as the value without them.
    const std::string chosen = text.trimmed().toStdString();
    const std::string before = stored(library);
    // The modified flag is cleared before any outcome, so the destructor does not commit this text
    // again, whether it is stored, unchanged or refused.
    field->setModified(false);
    // An unchanged value neither calls the setter nor writes the state file, and still counts as
    // success.
    if (chosen == before)
        return true;
    if (!store(library, chosen)) {
        // The field shows the stored choice again before the alert comes,
        // so that the focus the alert takes does not hand in the refused
        // text a second time.
        field->setText(QString::fromStdString(before));
        // While the section is being destroyed, a refusal is silent and the stored value stays.
        if (!closing_)
            libraryController_->showAlert("Map Background", refusal, {{"OK", nullptr}}, 0);
        return false;
    }
    // The state file is written only after the store has succeeded.
    library.saveStates();
    return true;
}

} // namespace fb
