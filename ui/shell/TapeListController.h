// The calculator tape as an overlay: on the front page the current tape's
// title row and its saved results, newest first; on the back page every
// tape, where tapes are added, deleted and chosen. From the front page a
// saved result reopens in its topic, the tape is renamed and records are
// deleted, and the whole tape is shared as a PDF file.
#pragma once

#include "ui/base/TableView.h"
#include "ui/shell/Overlay.h"
#include "ui/shell/TapeTitleCell.h"

#include <QPointer>

#include <optional>
#include <string>
#include <vector>

class QLabel;
class QMenu;
class QPushButton;
class QToolButton;

namespace fb {

class StretchableListCell;
class Tape;

class TapeListController : public Overlay, private TableDataSource {
    Q_OBJECT

public:
    static constexpr int kHeaderHeight = 40;
    static constexpr int kTapePageFlipMs = 800;
    static constexpr int kTapesPageFlipMs = 700;

    explicit TapeListController(CalcLibraryController* libraryController);
    ~TapeListController() override;

    std::string overlayName() const override { return "tapes"; }
    // Keeps a title being edited when the screen goes or the program quits.
    void saveState() override;

    QWidget* tapeView() const { return tapeView_; }
    QWidget* headerView() const { return headerView_; }
    QLabel* titleLabel() const { return titleLabel_; }
    QPushButton* doneButton() const { return doneButton_; }
    QPushButton* editButton() const { return editButton_; }
    QToolButton* shareButton() const { return shareButton_; }
    TableView* tapeTable() const { return tapeTable_; }
    QWidget* tapesListView() const { return tapesListView_; }
    QWidget* listHeaderView() const { return listHeaderView_; }
    QLabel* listTitleLabel() const { return listTitleLabel_; }
    QPushButton* addButton() const { return addButton_; }
    TableView* tapesListTable() const { return tapesListTable_; }
    // The title row while it is in sight.
    TapeTitleCell* titleCell() const { return titleCell_; }
    const std::vector<std::string>& tapeIds() const { return tapeIds_; }
    bool editing() const { return editedTitle_.has_value(); }

    void loadTape();
    void refresh();
    void done();
    // "Edit" starts renaming the tape and deleting records; "Done" stores
    // the title.
    void toggleEdit();
    void showTapes();
    void addTape();
    void share();
    void dismissKeyboard();

    // The tape PDF: where it is written, and writing it (false when the
    // file could not be written).
    std::string exportURL() const;
    bool generatePDF(const std::string& path) const;
    // The markup of a row of the list of tapes.
    std::string tapeText(std::size_t index) const;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QWidget* makePage(const char* pageName, const char* headerName, QWidget*& header);
    QLabel* makeTitle(QWidget* header, const char* objectName, const QString& text);
    QPushButton* makeHeaderButton(QWidget* header, const char* objectName, const QString& text, double fontSize);
    TableView* makeTable(QWidget* page, const char* objectName);
    void finishEditing();
    void reloadTape();
    bool typingTitle() const;
    void focusTitle();
    std::string recordText(std::size_t index) const;
    void chooseTape(std::size_t index);
    // Asks first when the tape holds results.
    void deleteTape(std::size_t index);
    void removeTape(const std::string& tapeId);
    StretchableListCell* textCell(TableView* table);
    double measure(TableView* table, const std::string& markup);

    int numberOfRows(TableView* table, int section) override;
    double heightForRow(TableView* table, IndexPath indexPath) override;
    TableCell* cellForRow(TableView* table, IndexPath indexPath) override;
    void didSelectRow(TableView* table, IndexPath indexPath) override;
    bool canEditRow(TableView* table, IndexPath indexPath) override;
    void commitDelete(TableView* table, IndexPath indexPath) override;

    QWidget* tapeView_ = nullptr;
    QWidget* headerView_ = nullptr;
    QLabel* titleLabel_ = nullptr;
    QPushButton* doneButton_ = nullptr;
    QPushButton* editButton_ = nullptr;
    QToolButton* shareButton_ = nullptr;
    TableView* tapeTable_ = nullptr;
    QWidget* tapesListView_ = nullptr;
    QWidget* listHeaderView_ = nullptr;
    QLabel* listTitleLabel_ = nullptr;
    QPushButton* addButton_ = nullptr;
    TableView* tapesListTable_ = nullptr;
    // The spare row that measures the heights of rows of formatted text.
    StretchableListCell* tapeCell_ = nullptr;
    QPointer<TapeTitleCell> titleCell_;
    QPointer<QMenu> shareMenu_;
    std::vector<std::string> tapeIds_;
    // The title as typed, while editing: the title row may be made again
    // (a reload, a resize, a scroll) without losing it.
    std::optional<QString> editedTitle_;
};

} // namespace fb
