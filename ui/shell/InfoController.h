// The settings and information screen: the program's version, the library's
// copyright line, the unit system, the currency (chosen from a drop-down
// list), the disclaimer and, below it, the map's background, with buttons
// for a feedback e-mail and a rating.
// A change of unit system or currency applies at once to the topic behind
// the screen; other topics convert when they are next opened.
#pragma once

#include "core/library/UnitType.h"
#include "ui/base/TableView.h"
#include "ui/shell/Overlay.h"

#include <QPointer>

#include <string>
#include <vector>

class QLabel;
class QPropertyAnimation;
class QPushButton;
class QScrollArea;
class QToolButton;

namespace fb {

class Field;
class RichTextView;
class SegmentedControl;
class SettingsMapSection;

class InfoController : public Overlay, private TableDataSource {
    Q_OBJECT

public:
    static constexpr int kHeaderHeight = 40;
    static constexpr int kDropdownTop = 115;
    static constexpr int kDropdownHeight = 200;
    static constexpr int kDropdownMs = 200;
    static constexpr int kRowHeight = 35;
    // The maker's address for feedback.
    static constexpr const char* kSupportAddress = "feedback@fieldbook.example.org";

    // shortVersion: the program's version as people read it ("1.0.0"); the
    // build version is the environment's.
    InfoController(CalcLibraryController* libraryController, std::string shortVersion);

    std::string overlayName() const override { return "settings"; }

    QWidget* headerView() const { return headerView_; }
    QLabel* titleLabel() const { return titleLabel_; }
    QPushButton* doneButton() const { return doneButton_; }
    QToolButton* feedbackButton() const { return feedbackButton_; }
    QToolButton* rateItButton() const { return rateItButton_; }
    QScrollArea* scrollView() const { return scrollView_; }
    QLabel* versionLabel() const { return versionLabel_; }
    QLabel* copyrightLabel() const { return copyrightLabel_; }
    SegmentedControl* unitsControl() const { return unitsControl_; }
    QLabel* moneyValueLabel() const { return moneyValueLabel_; }
    QPushButton* moneyButton() const { return moneyButton_; }
    RichTextView* richTextView() const { return richTextView_; }
    // Below the disclaimer: the map's background.
    SettingsMapSection* mapSection() const { return mapSection_; }
    QWidget* dropdownView() const { return dropdownView_; }
    TableView* listTable() const { return listTable_; }
    QPushButton* dropdownButton() const { return dropdownButton_; }
    const std::vector<std::string>& unitIds() const { return unitIds_; }
    const std::vector<std::string>& unitTitles() const { return unitTitles_; }

    void done();
    void sendFeedback();
    void rateIt();
    void changeUnitsPref(int segment);
    void showMoneyUnits();
    void showDropdown();
    void hideDropdown();
    void selectMoneyUnits();
    // The subject of the feedback e-mail.
    std::string feedbackSubject() const;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void layoutScreen();
    // The currency's title, empty when the library has no currencies.
    QString moneyTitle() const;
    // The open topic takes the new preference as a topic built now would,
    // and the state records it.
    void applyToOpenTopic(void (Field::*change)(const std::string&), const std::string& preference);

    int numberOfRows(TableView*, int) override;
    double heightForRow(TableView*, IndexPath) override;
    TableCell* cellForRow(TableView* table, IndexPath indexPath) override;
    void didSelectRow(TableView* table, IndexPath indexPath) override;

    std::string shortVersion_;
    UnitType moneyType_;
    std::vector<std::string> unitIds_, unitTitles_;
    QWidget* headerView_;
    QLabel* titleLabel_;
    QPushButton* doneButton_;
    QToolButton* feedbackButton_;
    QToolButton* rateItButton_;
    QScrollArea* scrollView_;
    QWidget* content_;
    QLabel* versionLabel_;
    QLabel* copyrightLabel_;
    QLabel* unitsLabel_;
    SegmentedControl* unitsControl_;
    QLabel* moneyLabel_;
    QLabel* moneyValueLabel_;
    QPushButton* moneyButton_;
    RichTextView* richTextView_;
    SettingsMapSection* mapSection_;
    QPushButton* dropdownButton_;
    QWidget* dropdownView_;
    TableView* listTable_;
    QPointer<QPropertyAnimation> dropdownAnimation_;
};

// Lets the root controller show this screen (showInfo).
void registerInfo(CalcLibraryController& libraryController, const std::string& shortVersion);

} // namespace fb
