// The navigation panel, 240 points wide, that slides in from the left: the
// tool buttons over the chapter list of the first book. A run of chapters in
// one section of the book is headed by the section's title.
#pragma once

#include "ui/base/TableView.h"

#include <QWidget>

#include <functional>
#include <string>
#include <vector>

class QToolButton;

namespace fb {

class CalcLibraryController;
class Library;

class NavListController : public QWidget, private TableDataSource {
    Q_OBJECT

public:
    static constexpr int kWidth = 240;

    NavListController(Library* library, CalcLibraryController* libraryController, QWidget* parent = nullptr);

    QWidget* headerView() const { return headerView_; }
    TableView* navTable() const { return navTable_; }
    const std::vector<std::string>& chapterIds() const { return chapterIds_; }
    QToolButton* toolButton(const char* objectName) const;

    // A tool whose screen is not there yet cannot be chosen.
    void updateToolButtons();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    // A chapter row, or the heading of the section the chapters below it
    // belong to (no chapter id).
    struct Row {
        std::string chapterId;
        std::string section;
    };

    QToolButton* addToolButton(const char* name, const char* image, const QString& toolTip, int row, int column,
                               std::function<void()> action);

    int numberOfRows(TableView*, int) override;
    double heightForRow(TableView*, IndexPath) override;
    TableCell* cellForRow(TableView* table, IndexPath indexPath) override;
    double heightForHeader(TableView*, int) override;
    QWidget* viewForHeader(TableView*, int) override;
    void didSelectRow(TableView* table, IndexPath indexPath) override;

    Library* library_;
    CalcLibraryController* libraryController_;
    QWidget* headerView_;
    TableView* navTable_;
    std::vector<std::string> chapterIds_;
    std::vector<Row> rows_;
};

} // namespace fb
