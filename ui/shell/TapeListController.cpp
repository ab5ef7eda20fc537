/*
 * Runs the tapes overlay, which has two pages built the same way. One page shows the current tape:
 * a title row, then one row per saved result. The other lists the tapes, one row per id in
 * tapeIds_, with a check mark on the current one. This controller is the data source of both
 * tables and tells them apart by pointer. tapeIds_ must be refreshed after any add, delete or
 * rename before the list reloads. A hidden cell measures row heights, and the title typed while
 * editing lives in editedTitle_ so that it survives table reloads until finishEditing writes it to
 * the tape.
 */
#include "ui/shell/TapeListController.h"

#include "core/library/Library.h"
#include "core/library/Tape.h"
#include "core/tape/PlainTextMarkup.h"
#include "core/tape/TapeExport.h"
#include "core/tape/TapeReport.h"
#include "core/value/NumberText.h"
#include "ui/base/IconButton.h"
#include "ui/base/RichTextView.h"
#include "ui/base/ScreenServices.h"
#include "ui/base/StretchableListCell.h"
#include "ui/base/UiFonts.h"
#include "ui/base/WidgetColors.h"
#include "ui/shell/CalcLibraryController.h"
#include "ui/shell/TapeDate.h"
#include "ui/shell/TapePageFlip.h"
#include "ui/shell/TapeTitleCell.h"
#include "ui/topic/TopicShare.h"

#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>

#include <algorithm>

namespace fb {
namespace {

// Reuse identifier for the text rows of both tables; the title row uses TapeTitleCell's own
// identifier.
const char* const kRecordCellId = "TapeListCellIdentifier";
const QColor kDarkGrey = whiteLevel(1.0 / 3.0);
constexpr int kSeparatorInset = 5;

} // namespace

TapeListController::TapeListController(CalcLibraryController* libraryController)
    : Overlay(libraryController->library(), libraryController)
{
    setObjectName("tapeList");
    setWindowTitle("Tapes");
    fillBackground(this, Qt::black);
    // The tables measure their rows as soon as they are given their source.
    tapeCell_ = new StretchableListCell("temp", libraryController->services(), this);
    // Kept hidden: measure only gives it a width and asks it for a height.
    tapeCell_->hide();
    // Filled before makeTable below, because the list table asks for its row count from tapeIds_
    // as soon as it gets this controller as its source.
    tapeIds_ = library()->sortedTapeIds();

    tapesListView_ = makePage("tapesListView", "listHeaderView", listHeaderView_);
    listTitleLabel_ = makeTitle(listHeaderView_, "listTitleLabel", "Tapes");
    addButton_ = makeHeaderButton(listHeaderView_, "addButton", "+", 28);
    addButton_->setToolTip("New tape");
    connect(addButton_, &QPushButton::clicked, this, [this] { addTape(); });
    tapesListTable_ = makeTable(tapesListView_, "tapesListTable");
    // The tape page shows first; the list stays hidden until showTapes flips to it.
    tapesListView_->hide();

    tapeView_ = makePage("tapeView", "headerView", headerView_);
    titleLabel_ = makeTitle(headerView_, "titleLabel", "Tape");
    doneButton_ = makeHeaderButton(headerView_, "doneButton", "Close", 13);
    connect(doneButton_, &QPushButton::clicked, this, [this] { done(); });
    editButton_ = makeHeaderButton(headerView_, "editButton", "Edit", 13);
    connect(editButton_, &QPushButton::clicked, this, [this] { toggleEdit(); });
    shareButton_ = makeIconButton(headerView_, "shareButton",
                                  libraryController->services()->resourcePath("Icon-Export.png"),
                                  tr("Share as PDF"), QSize(kHeaderHeight, kHeaderHeight));
    connect(shareButton_, &QToolButton::clicked, this, [this] { share(); });
    tapeTable_ = makeTable(tapeView_, "tapeTable");
    // Opened, the list takes the keys: arrows move through it, Return chooses.
    setFocusProxy(tapeTable_);
}

TapeListController::~TapeListController() = default;

// header is an out-parameter. It receives the page's header widget, created as a child of the
// page.
QWidget* TapeListController::makePage(const char* pageName, const char* headerName, QWidget*& header)
{
    auto* page = new QWidget(this);
    page->setObjectName(pageName);
    fillBackground(page, kDarkGrey);
    header = new QWidget(page);
    header->setObjectName(headerName);
    fillBackground(header, kDarkGrey);
    return page;
}

QLabel* TapeListController::makeTitle(QWidget* header, const char* objectName, const QString& text)
{
    auto* label = new QLabel(text, header);
    label->setObjectName(objectName);
    label->setAccessibleName(text);
    label->setFont(systemFont(18));
    label->setStyleSheet("color: white;");
    label->setAlignment(Qt::AlignCenter);
    return label;
}

QPushButton* TapeListController::makeHeaderButton(QWidget* header, const char* objectName, const QString& text,
                                                  double fontSize)
{
    auto* button = new QPushButton(text, header);
    button->setObjectName(objectName);
    button->setToolTip(text);
    button->setFont(systemFont(fontSize));
    button->setFlat(true);
    button->setStyleSheet("QPushButton { color: rgb(230, 230, 230); border: none; background: transparent; }");
    return button;
}

TableView* TapeListController::makeTable(QWidget* page, const char* objectName)
{
    auto* table = new TableView(page);
    table->setObjectName(objectName);
    table->setBackgroundColor(Qt::black);
    // Both tables share this controller as their source, so every data-source method below first
    // checks which table is asking.
    table->setDataSource(this);
    return table;
}

void TapeListController::resizeEvent(QResizeEvent*)
{
    // The tables reload as they take their new width, which makes the
    // title row again.
    const bool typing = typingTitle();
    const int w = width();
    const int h = height();
    for (QWidget* page : {tapeView_, tapesListView_})
        page->setGeometry(0, 0, w, h);
    for (QWidget* header : {headerView_, listHeaderView_})
        header->setGeometry(0, 0, w, kHeaderHeight);
    doneButton_->setGeometry(0, 0, 60, kHeaderHeight);
    // Title labels leave 50 pixels on each side for the header buttons; below 100 pixels wide they
    // get no width.
    titleLabel_->setGeometry(50, 0, std::max(0, w - 100), kHeaderHeight);
    editButton_->setGeometry(w - 80, 0, 40, kHeaderHeight);
    shareButton_->setGeometry(w - 40, 0, 40, kHeaderHeight);
    addButton_->setGeometry(0, 0, 60, kHeaderHeight);
    listTitleLabel_->setGeometry(50, 0, std::max(0, w - 100), kHeaderHeight);
    tapeTable_->setSeparatorInsets(kSeparatorInset, kSeparatorInset);
    // On a wide screen the lists keep a readable measure, centred.
    const QRect list = readableColumn(QRect(0, kHeaderHeight, w, std::max(0, h - kHeaderHeight)));
    tapeTable_->setGeometry(list);
    tapesListTable_->setGeometry(list);
    tapeTable_->reloadData();
    if (typing)
        focusTitle();
}

bool TapeListController::typingTitle() const
{
    // True only while editing with the title field focused; with no title cell made yet it is
    // false.
    return editing() && titleCell_ && titleCell_->titleField()->hasFocus();
}

void TapeListController::focusTitle()
{
    if (titleCell_)
        titleCell_->titleField()->setFocus();
}

void TapeListController::reloadTape()
{
    // Reloading makes the title row again; someone typing a title goes on typing.
    const bool typing = typingTitle();
    tapeTable_->reloadData();
    if (typing)
        focusTitle();
}

// ---- Actions ----------------------------------------------------------------------

void TapeListController::loadTape()
{
    // The measuring cell may have no text view; when it has one, its preview is cleaned up before
    // the rows are made again.
    if (tapeCell_->textView())
        tapeCell_->textView()->preview().cleanup();
    reloadTape();
}

void TapeListController::refresh()
{
    tapeTable_->reloadData();
    tapesListTable_->reloadData();
}

void TapeListController::done()
{
    removeOverlay();
}

void TapeListController::saveState()
{
    // Saving the state while editing first writes the typed title to the tape through
    // finishEditing.
    if (editing())
        finishEditing();
}

void TapeListController::toggleEdit()
{
    if (editing()) {
        finishEditing();
        return;
    }
    // With no current tape there is nothing to rename, and the button does nothing.
    Tape* tape = library()->currentTape();
    if (!tape)
        return;
    // The edit starts from the tape's stored title, or empty. While editedTitle_ is set,
    // cellForRow makes any new title cell in edit mode with this text.
    editedTitle_ = QString::fromStdString(tape->title.value_or(""));
    tapeTable_->setEditing(true, true);
    editButton_->setText("Done");
    editButton_->setToolTip("Done");
    // If the title cell does not exist yet, cellForRow starts its editing when it is made.
    if (titleCell_)
        titleCell_->beginEditing();
}

void TapeListController::finishEditing()
{
    // editedTitle_ is cleared before the reload below so that the new title cell is made out of
    // edit mode. A title the user emptied is stored as an empty string.
    const QString title = editedTitle_.value_or(QString());
    editedTitle_.reset();
    tapeTable_->setEditing(false, true);
    editButton_->setText("Edit");
    editButton_->setToolTip("Edit");
    dismissKeyboard();
    if (titleCell_)
        titleCell_->endEditing();
    // The title is written and the tape saved even when the text is unchanged.
    if (Tape* tape = library()->currentTape()) {
        tape->title = title.toStdString();
        tape->save();
    }
    tapeTable_->reloadData();
}

void TapeListController::dismissKeyboard()
{
    if (titleCell_)
        titleCell_->titleField()->clearFocus();
}

void TapeListController::showTapes()
{
    if (editing())
        finishEditing();
    // A renamed tape takes its place in the order of titles.
    tapeIds_ = library()->sortedTapeIds();
    tapesListTable_->reloadData();
    // After the flip the list takes the keys instead of the tape table.
    TapePageFlip::flip(tapeView_, tapesListView_, kTapesPageFlipMs);
    setFocusProxy(tapesListTable_);
    tapesListTable_->setFocus();
}

void TapeListController::addTape()
{
    // The new tape's id joins the sorted ids, and the list reloads to show it.
    library()->newTape();
    tapeIds_ = library()->sortedTapeIds();
    tapesListTable_->reloadData();
}

void TapeListController::chooseTape(std::size_t index)
{
    // index refers to tapeIds_; the callers check it against the size first. The tape table
    // reloads to show the newly chosen tape.
    library()->currentTape(tapeIds_[index]);
    // The choice is part of the state the program reopens with.
    library()->saveStates();
    tapeTable_->reloadData();
    // The check mark moves to the tape chosen.
    tapesListTable_->reloadData();
    TapePageFlip::flip(tapesListView_, tapeView_, kTapePageFlipMs);
    setFocusProxy(tapeTable_);
    tapeTable_->setFocus();
}

void TapeListController::deleteTape(std::size_t index)
{
    // The last tape can never be deleted: with one saved tape or none, the request is ignored.
    if (!library()->savedTapes || library()->savedTapes->size() <= 1)
        return;
    // The id is copied out because removeTape replaces tapeIds_.
    const std::string tapeId = tapeIds_[index];
    const Tape tape(library(), library()->savedTapes->getDict(tapeId));
    const std::size_t count = tape.savedTopicCount();
    // A tape with no saved results goes at once, without a question.
    if (count == 0) {
        removeTape(tapeId);
        return;
    }
    // Saved results cannot be had back: a tape holding some goes only when
    // the person says so.
    const QString title = QString::fromStdString(tape.title.value_or(""));
    // The alert outlives this call. The QPointer makes Delete do nothing if the overlay is gone,
    // and the id rather than the index is captured because the list may change in the meantime.
    QPointer<TapeListController> self(this);
    libraryController()->showAlert(
        tr("Delete Tape"),
        count == 1 ? tr("“%1” holds 1 result. Delete the tape and its result?").arg(title)
                   : tr("“%1” holds %2 results. Delete the tape and its results?").arg(title, QString::number(count)),
        {{tr("Cancel"), {}}, {tr("Delete"), [self, tapeId] {
              if (self)
                  self->removeTape(tapeId);
          }}},
        0);
}

void TapeListController::removeTape(const std::string& tapeId)
{
    library()->deleteTape(tapeId);
    // A deleted tape must not come back with the next start.
    library()->saveStates();
    tapeIds_ = library()->sortedTapeIds();
    tapesListTable_->reloadData();
    // The current tape may have moved on to another.
    tapeTable_->reloadData();
}

std::string TapeListController::exportURL() const
{
    const Tape* tape = library()->currentTape();
    // With no current tape the path is empty, which share treats as a failure.
    return tape ? TapeExport(library(), tape, libraryController()->services()->richTextServices({})).exportURL()
                : std::string();
}

bool TapeListController::generatePDF(const std::string& path) const
{
    const Tape* tape = library()->currentTape();
    // Success needs both a current tape and a positive result from generatePDF.
    return tape && TapeExport(library(), tape, libraryController()->services()->richTextServices({})).generatePDF(path) > 0;
}

void TapeListController::share()
{
    // The file is named after the title, so a title being typed counts.
    if (editing())
        finishEditing();
    const std::string path = exportURL();
    if (path.empty() || !generatePDF(path)) {
        showShareError(this, tr("The PDF file of this tape could not be written."));
        return;
    }
    // The written file is handed to removeAtQuit.
    removeAtQuit(QString::fromStdString(path));
    // Only one share menu is kept: any open one is closed before the new one replaces it in
    // shareMenu_.
    if (shareMenu_)
        shareMenu_->close();
    shareMenu_ = showShareMenu(QString::fromStdString(path), shareButton_, this);
}

// ---- Rows ----------------------------------------------------------------------

std::string TapeListController::recordText(std::size_t index) const
{
    std::string markup;
    const Tape* tape = library()->currentTape();
    // A missing tape or a tape with no saved topics gives empty markup.
    if (tape && tape->savedTopics)
        TapeReport(library()).generateRichTextWithString(markup, *tape->savedTopics, index);
    return markup;
}

std::string TapeListController::tapeText(std::size_t index) const
{
    // An index past tapeIds_, or no saved tapes at all, gives empty text.
    if (index >= tapeIds_.size() || !library()->savedTapes)
        return {};
    const Tape tape(library(), library()->savedTapes->getDict(tapeIds_[index]));
    // The tape the topics send to carries a check mark.
    const Tape* current = library()->currentTape();
    const bool isCurrent = current && current->tapeId == tapeIds_[index];
    // The bold first line is the title run through plainTextMarkup, with the check mark in front
    // for the current tape. A smaller block follows with the item count and the change date, which
    // is empty for a tape that never changed.
    return "<b>" + std::string(isCurrent ? "✓ " : "") + plainTextMarkup(tape.title.value_or("")) + "</b><br.9><fs12>"
        + countText(tape.savedTopicCount(), "item", "items") + "<br>" + tapeDateText(tape.lastChanged).toStdString()
        + "</fs>";
}

double TapeListController::measure(TableView* table, const std::string& markup)
{
    // Both tables are as wide as the screen.
    tapeCell_->setGeometry(0, 0, table->rowWidth(), 10);
    return tapeCell_->estCellHeight(markup);
}

StretchableListCell* TapeListController::textCell(TableView* table)
{
    // A cell the table can reuse is taken first; otherwise a new one is made without a parent.
    auto* cell = static_cast<StretchableListCell*>(table->dequeueReusableCell(kRecordCellId));
    if (!cell)
        cell = new StretchableListCell(kRecordCellId, libraryController()->services());
    cell->setGeometry(0, 0, table->rowWidth(), 10);
    // Width and separator are set on every use, since a reused cell keeps whatever it was given
    // before.
    cell->setSeparator(QColor(), kSeparatorInset, kSeparatorInset);
    return cell;
}

int TapeListController::numberOfRows(TableView* table, int)
{
    if (table == tapesListTable_)
        return int(tapeIds_.size());
    const Tape* tape = library()->currentTape();
    // The tape table always has one title row ahead of its results, even with no current tape.
    return 1 + int(tape ? tape->savedTopicCount() : 0);
}

double TapeListController::heightForRow(TableView* table, IndexPath indexPath)
{
    if (table == tapesListTable_)
        return measure(table, tapeText(std::size_t(indexPath.row)));
    if (indexPath.row == 0)
        return TapeTitleCell::kHeight;
    // Result rows are offset by one for the title row: row 3 shows saved result 2.
    return measure(table, recordText(std::size_t(indexPath.row - 1)));
}

TableCell* TapeListController::cellForRow(TableView* table, IndexPath indexPath)
{
    if (table == tapesListTable_) {
        StretchableListCell* cell = textCell(table);
        cell->showRichText(tapeText(std::size_t(indexPath.row)));
        cell->setObjectName(QString::fromStdString("tape:" + tapeIds_[std::size_t(indexPath.row)]));
        return cell;
    }
    if (indexPath.row > 0) {
        StretchableListCell* cell = textCell(table);
        cell->showRichText(recordText(std::size_t(indexPath.row - 1)));
        cell->setObjectName(QString("record:%1").arg(indexPath.row - 1));
        return cell;
    }
    auto* cell = static_cast<TapeTitleCell*>(table->dequeueReusableCell(TapeTitleCell::kIdentifier));
    if (!cell)
        cell = new TapeTitleCell();
    cell->setObjectName("tapeTitleCell");
    cell->setGeometry(0, 0, table->rowWidth(), TapeTitleCell::kHeight);
    if (const Tape* tape = library()->currentTape())
        cell->displayTape(*tape, this);
    // titleCell_ always points at the title cell made last; typingTitle, focusTitle and the
    // editing methods all go through it.
    titleCell_ = cell;
    // While editing, the new cell starts in edit mode showing the text typed so far, not the
    // stored title.
    if (editedTitle_) {
        cell->beginEditing();
        cell->titleField()->setText(*editedTitle_);
    }
    // One connection per cell: the title as typed outlives the row.
    disconnect(cell->titleField(), &QLineEdit::textEdited, this, nullptr);
    connect(cell->titleField(), &QLineEdit::textEdited, this, [this](const QString& text) {
        if (editedTitle_)
            editedTitle_ = text;
    });
    return cell;
}

void TapeListController::didSelectRow(TableView* table, IndexPath indexPath)
{
    // The selection is cleared at once, so rows behave like buttons.
    table->deselectRow(indexPath, false);
    if (table == tapesListTable_) {
        // A row past tapeIds_ is ignored.
        if (std::size_t(indexPath.row) < tapeIds_.size())
            chooseTape(std::size_t(indexPath.row));
        return;
    }
    if (indexPath.row == 0) {
        // Tapping the title row while editing does nothing; otherwise it starts editing and puts
        // the focus in the title field.
        if (editing())
            return;
        toggleEdit();
        focusTitle();
        return;
    }
    // The list chooses no row while editing, so the title is stored already.
    const Tape* tape = library()->currentTape();
    const DictRef record =
        tape && tape->savedTopics ? tape->savedTopics->dictAt(std::size_t(indexPath.row - 1)) : nullptr;
    if (!record)
        return;
    // Opening the topic takes this screen away: the record goes as a copy.
    const PlistDict tapeDict = *record;
    libraryController()->showTopicWithTapeDict(tapeDict.stringOr("topicId", ""), tapeDict);
}

bool TapeListController::canEditRow(TableView* table, IndexPath indexPath)
{
    // The title row can never be deleted; every tape row and every result row can.
    return table == tapesListTable_ || indexPath.row > 0;
}

void TapeListController::commitDelete(TableView* table, IndexPath indexPath)
{
    if (table == tapesListTable_) {
        if (std::size_t(indexPath.row) < tapeIds_.size())
            deleteTape(std::size_t(indexPath.row));
        return;
    }
    Tape* tape = library()->currentTape();
    // A missing tape, the title row, and rows past the saved results are ignored.
    if (!tape || indexPath.row < 1 || std::size_t(indexPath.row - 1) >= tape->savedTopicCount())
        return;
    tape->removeSavedTopicAtIndex(std::size_t(indexPath.row - 1));
    // reloadTape keeps the title focus through the reload.
    reloadTape();
}

} // namespace fb
