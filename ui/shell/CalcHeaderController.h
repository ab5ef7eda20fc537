// The header bar of the topic screen: the navigation, back, favourite, tape
// and share buttons around the search field. While the user searches it
// grows over the whole topic screen to show the keyword completions under
// the field and, once a search is run, the full list of results.
#pragma once

#include "core/search/TopicSearch.h"
#include "ui/base/TableView.h"
#include "ui/topic/TopicBar.h"

#include <QPointer>
#include <QWidget>

#include <memory>
#include <string>

class QAbstractAnimation;
class QLabel;
class QPushButton;
class QToolButton;

namespace fb {

class CalcController;
class SearchField;
class StateSaveTimer;

class CalcHeaderController : public QWidget, public HeaderBar, private TableDataSource {
    Q_OBJECT

public:
    static constexpr int kNormalHeight = 40;
    static constexpr int kMaxCompactWidth = 400;
    // The results panel slides in and out in this time.
    static constexpr int kResultsSlide = 200;
    static constexpr int kCollapse = 100;

    explicit CalcHeaderController(CalcController* calcController);
    ~CalcHeaderController() override;

    CalcController* calcController() const { return calcController_; }
    TopicSearch& search() { return *search_; }
    SearchField* searchBar() const { return searchBar_; }
    QWidget* controlsArea() const { return controlsArea_; }
    QToolButton* navButton() const { return navButton_; }
    QToolButton* backButton() const { return backButton_; }
    QToolButton* favoritesButton() const { return favoritesButton_; }
    QToolButton* tapeButton() const { return tapeButton_; }
    QPushButton* doneButton() const { return doneButton_; }
    QWidget* autocompleteView() const { return autocompleteView_; }
    TableView* autocompleteTable() const { return autocompleteTable_; }
    QPushButton* autocompleteButton() const { return autocompleteButton_; }
    QWidget* searchView() const { return searchView_; }
    TableView* searchTable() const { return searchTable_; }
    bool compact() const { return compact_; }
    bool searching() const { return searching_; }
    bool showingResults() const { return search_->showingResults; }
    double keyboardHeight() const { return keyboardHeight_; }
    // The picture the favourites button shows.
    const QString& favoritesImage() const { return favoritesImage_; }

    // HeaderBar
    QWidget* view() override { return this; }
    void resetSize() override;
    void minimize(bool minimal) override;
    bool minimal() const override { return minimal_; }
    void shrinkBy(double distance) override;
    void setScrolling(bool scrolling) override { scrolling_ = scrolling; }
    void changeFavorite(bool favorite) override;
    void changeTapeAdd(const std::string& topicType) override;
    double normalHeight() const override { return normalHeight_; }
    void changeBack(bool hasBack) override;
    QAbstractButton* shareButton() override;

    void layoutControls();
    void showHideAutocomplete();
    void showHideSearchResults();
    void dismissKeyboard();
    // The keyboard's height notices; a height of 0 is the keyboard hidden.
    void keyboardShown(double height);
    void keyboardHidden();
    // Writes a user state that a search left waiting; the program calls it
    // when it quits (the header also does when it goes).
    void flushState();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QToolButton* makeButton(const char* name, const char* image, const QString& toolTip);
    void setImage(QToolButton* button, const char* image);
    void setHeight(int height);
    int screenHeight() const;
    void showActionButtons();
    void focusResults();

    // The topic screen's actions.
    void showNav();
    void dismissAutocomplete();
    void dismissSearch();

    // The search field's callbacks.
    void beginEditing();
    void textChanged(const QString& text);
    void searchButtonPressed();
    void returnPressed();
    void escapePressed();
    // The results list, or the notice that the search found nothing.
    void reloadResults();
    void endEditing();
    void moveInCompletions(QKeyEvent* event);
    void runSearch(const std::string& text);
    void keyboardRectangleChanged();

    void showFoundTopic(const std::string& topicId);
    void resultsSlideEnded();

    // TableDataSource, for both lists.
    int numberOfSections(TableView* table) override;
    int numberOfRows(TableView* table, int section) override;
    double heightForRow(TableView* table, IndexPath indexPath) override;
    TableCell* cellForRow(TableView* table, IndexPath indexPath) override;
    double heightForHeader(TableView* table, int section) override;
    QWidget* viewForHeader(TableView* table, int section) override;
    void didSelectRow(TableView* table, IndexPath indexPath) override;

    CalcController* calcController_;
    std::unique_ptr<TopicSearch> search_;
    std::unique_ptr<StateSaveTimer> stateSave_;

    QWidget* searchView_;
    TableView* searchTable_;
    QLabel* noResultsLabel_;
    QWidget* controlsArea_;
    QToolButton* navButton_;
    QToolButton* backButton_;
    QToolButton* favoritesButton_;
    QToolButton* tapeButton_;
    QToolButton* shareButton_;
    QPushButton* doneButton_;
    SearchField* searchBar_;
    QPushButton* autocompleteButton_;
    QWidget* autocompleteView_;
    TableView* autocompleteTable_;
    QPointer<QAbstractAnimation> resultsSlide_;

    QString favoritesImage_;
    std::string topicType_;
    bool compact_ = false;
    bool minimal_ = false;
    bool scrolling_ = false;
    bool searching_ = false;
    double normalHeight_ = kNormalHeight;
    double keyboardHeight_ = 0;
};

} // namespace fb
