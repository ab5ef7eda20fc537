// What the topic list of a chapter and the favourites list share: a dark
// header with a title and a "Close" button over a black list of topics.
#pragma once

#include "ui/base/TableView.h"
#include "ui/shell/Overlay.h"

#include <string>
#include <vector>

class QLabel;
class QPushButton;

namespace fb {

class StretchableListCell;

class OverlayList : public Overlay, protected TableDataSource {
    Q_OBJECT

public:
    static constexpr int kHeaderHeight = 40;
    static constexpr int kRowHeight = 40;

    QWidget* headerView() const { return headerView_; }
    QLabel* titleLabel() const { return titleLabel_; }
    TableView* topicsTable() const { return topicsTable_; }
    QPushButton* doneButton() const { return doneButton_; }
    const std::vector<std::string>& topicIds() const { return topicIds_; }

protected:
    // titleInset: the title's distance from either side; titleSize its font.
    OverlayList(Library* library, CalcLibraryController* libraryController, int titleInset, double titleSize);

    // A header button in the style of "Close".
    QPushButton* addHeaderButton(const QString& title, const char* objectName);
    void resizeEvent(QResizeEvent* event) override;
    virtual void layoutHeader();
    virtual void done() = 0;
    StretchableListCell* topicCell(TableView* table, const char* identifier, double height);

    // TableDataSource: every row is a topic, chosen to be shown.
    int numberOfRows(TableView*, int) override;
    void didSelectRow(TableView* table, IndexPath indexPath) override;

    std::vector<std::string> topicIds_;

private:
    int titleInset_;
    QWidget* headerView_;
    QLabel* titleLabel_;
    QPushButton* doneButton_;
    TableView* topicsTable_;
};

} // namespace fb
