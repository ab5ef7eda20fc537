#include "ui/shell/InfoController.h"

#include "core/calc/Field.h"
#include "core/calc/Topic.h"
#include "core/library/Library.h"
#include "ui/base/IconButton.h"
#include "ui/base/ListFieldCell.h"
#include "ui/base/RichTextView.h"
#include "ui/base/ScreenServices.h"
#include "ui/base/UiFonts.h"
#include "ui/base/WidgetColors.h"
#include "ui/keypads/SegmentedControl.h"
#include "ui/shell/CalcLibraryController.h"
#include "ui/shell/CloseButton.h"
#include "ui/shell/SettingsLabels.h"
#include "ui/shell/SettingsMapSection.h"
#include "ui/topic/CalcController.h"
#include "ui/topic/CalcViewController.h"
#include "ui/topic/FieldFonts.h"
#include "ui/topic/TouchRecognizer.h"

#include <QLabel>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <QUrl>

#include <algorithm>
#include <cmath>

namespace fb {
namespace {

const QColor kDarkGrey = whiteLevel(1.0 / 3.0);
const char* const kCellId = "ListFieldCellIdentifier";
const QStringList kUnitSystems = {"US customary", "Imperial", "Metric"};

// The button over something else that it makes tappable: it draws nothing.
QPushButton* addInvisibleButton(QWidget* parent, const char* name, const QString& accessibleName)
{
    // Flat, transparent and without focus: only its click area is left, and Tab never lands on it.
    auto* button = new QPushButton(parent);
    button->setObjectName(name);
    button->setAccessibleName(accessibleName);
    button->setFlat(true);
    button->setFocusPolicy(Qt::NoFocus);
    button->setStyleSheet("QPushButton { background: transparent; border: none; }");
    return button;
}

// Turns the stored preference into a segment of kUnitSystems: "imperial" gives 1, "metric" gives
// 2, and any other value reads as US customary, 0; changeUnitsPref writes the same mapping back.
int segmentForUnitsPref(const std::string& unitsPref)
{
    return unitsPref == "imperial" ? 1 : unitsPref == "metric" ? 2 : 0;
}

} // namespace

// unitIds_ and unitTitles_ are read from moneyType_ once, here; the currency rows index both by
// the same row number, so they must stay in step.
InfoController::InfoController(CalcLibraryController* libraryController, std::string shortVersion)
    : Overlay(libraryController->library(), libraryController)
    , shortVersion_(std::move(shortVersion))
    , moneyType_(kMoneyUnitTypeId, libraryController->library())
    , unitIds_(moneyType_.unitsIds())
    , unitTitles_(moneyType_.unitsTitles())
    , headerView_(new QWidget(this))
    , titleLabel_(
          addSettingsText(headerView_, "titleLabel", "Settings", systemFont(16), Qt::white, Qt::AlignHCenter, {}))
    , doneButton_(makeCloseButton(headerView_, systemFont(13)))
    , scrollView_(new QScrollArea(this))
    , content_(new QWidget)
{
    setObjectName("settings");
    setWindowTitle("Settings");
    fillBackground(this, Qt::black);
    headerView_->setObjectName("headerView");
    fillBackground(headerView_, kDarkGrey);
    connect(doneButton_, &QPushButton::clicked, this, [this] { done(); });
    // The services give the icons' paths, the rich text's link handling and the body text size
    // that layoutScreen follows.
    ScreenServices* services = libraryController->services();
    feedbackButton_ = makeIconButton(headerView_, "feedbackButton", services->resourcePath("Icon-Feedback.png"),
                                     "Send Feedback", QSize(50, 40));
    connect(feedbackButton_, &QToolButton::clicked, this, [this] { sendFeedback(); });
    rateItButton_ = makeIconButton(headerView_, "rateItButton", services->resourcePath("Icon-RateIt.png"), "Rate It",
                                   QSize(50, 40));
    connect(rateItButton_, &QToolButton::clicked, this, [this] { rateIt(); });
    // Light on the dark header, whatever colour the library drew them in.
    for (QToolButton* button : {feedbackButton_, rateItButton_})
        button->setIcon(tintedIcon(button->icon().pixmap(button->iconSize()), whiteLevel(0.9), whiteLevel(0.45)));

    scrollView_->setObjectName("scrollView");
    scrollView_->setFrameShape(QFrame::NoFrame);
    scrollView_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // content_ keeps the size layoutScreen gives it, so the page scrolls once it is taller than
    // the viewport.
    scrollView_->setWidgetResizable(false);
    fillBackground(scrollView_->viewport(), whiteLevel(0.95));
    fillBackground(content_, whiteLevel(0.95));
    // A drag scrolls the page, with a mouse as with a finger.
    new TouchRecognizer(scrollView_->viewport());

    const Library& lib = *library();
    const std::string build = lib.environment().buildVersion;
    versionLabel_ = addSettingsText(content_, "versionLabel",
                                    QString("Version: %1 (build: %2)")
                                        .arg(QString::fromStdString(shortVersion_), QString::fromStdString(build)),
                                    systemFont(13), kDarkGrey, Qt::AlignLeft, {40, 5, 280, 20});
    copyrightLabel_ = addSettingsText(content_, "copyrightLabel", QString::fromStdString(lib.copyright),
                                      systemFont(11), kDarkGrey, Qt::AlignLeft, {40, 25, 280, 20});
    unitsLabel_ = addSettingsText(content_, "unitsLabel", "Units", systemFont(13), Qt::black, Qt::AlignRight,
                                  {30, 50, 60, 30});
    unitsControl_ = new SegmentedControl(kUnitSystems, content_);
    unitsControl_->setObjectName("unitsControl");
    unitsControl_->setTintColor(kDarkGrey);
    unitsControl_->setFont(systemFont(13));
    unitsControl_->setGeometry(100, 50, 200, 30);
    // The selector opens on the stored preference; a change goes straight to changeUnitsPref.
    unitsControl_->setSelectedSegmentIndex(segmentForUnitsPref(lib.unitsPref));
    connect(unitsControl_, &SegmentedControl::valueChanged, this, [this](int segment) { changeUnitsPref(segment); });
    moneyLabel_ = addSettingsText(content_, "moneyLabel", "Currency", systemFont(13), Qt::black, Qt::AlignRight,
                                  {30, 90, 60, 30});
    // Shows the title of the stored currency; an id with no title falls back to no text.
    moneyValueLabel_ = addSettingsText(content_, "moneyValueLabel", moneyTitle(), systemFont(13, true),
                                       QColor::fromRgbF(0, 0.5f, 1), Qt::AlignLeft, {100, 90, 200, 30});
    moneyButton_ = addInvisibleButton(content_, "moneyButton", "Choose Currency");
    moneyButton_->setToolTip("Choose the currency");
    moneyButton_->setCursor(Qt::PointingHandCursor);
    // Spans x 95 to 300, covering the value label at 100 to 300 and the gap before it, so the
    // whole row is clickable.
    moneyButton_->setGeometry(95, 90, 205, 30);
    connect(moneyButton_, &QPushButton::clicked, this, [this] { showMoneyUnits(); });
    // A link in the disclaimer goes to the root's goToLink, the same path as links elsewhere.
    richTextView_ = new RichTextView(services->richTextServices([root = libraryController](const std::string& link) {
                                         root->goToLink(link);
                                     }),
                                     content_);
    richTextView_->setObjectName("richTextView");
    // Its position is set by layoutScreen, one pixel below the disclaimer.
    mapSection_ = new SettingsMapSection(libraryController, content_);

    // Over everything else in the content, so that a tap beside the open list closes it.
    dropdownButton_ = addInvisibleButton(content_, "dropdownButton", "Close Currency List");
    // Shown only once the list has fully opened, and hidden again as soon as it starts to close.
    dropdownButton_->hide();
    connect(dropdownButton_, &QPushButton::clicked, this, [this] { hideDropdown(); });
    dropdownView_ = new QWidget(content_);
    dropdownView_->setObjectName("dropdownView");
    fillBackground(dropdownView_, kDarkGrey);
    // The same full frame is rebuilt in showDropdown and hideDropdown; all three must agree.
    dropdownView_->setGeometry(90, kDropdownTop, 200, kDropdownHeight);
    dropdownView_->hide();
    listTable_ = new TableView(dropdownView_);
    listTable_->setObjectName("listTable");
    // Inset by 1 on each side, 198 = 200 − 2, so the dark ground of the dropdown shows as a
    // one-pixel border.
    listTable_->setGeometry(1, 1, 198, kDropdownHeight - 2);
    listTable_->setSeparatorColor(kDarkGrey);
    listTable_->setSeparatorInsets(5, 5);
    listTable_->setDataSource(this);

    // content_ was made without a parent; the scroll area takes it over here, after all its
    // children exist.
    scrollView_->setWidget(content_);
    // A new body text size changes the disclaimer's height and so everything below it.
    connect(services, &ScreenServices::bodyTextSizeChanged, this, [this] { layoutScreen(); });
}

void InfoController::resizeEvent(QResizeEvent*)
{
    layoutScreen();
}

// The title takes the width between 100 from each edge (x 100, width 120 at w = 320); rate and
// feedback sit at w − 100 and w − 50. The max(0, …) keeps sizes from going negative in a narrow
// window.
void InfoController::layoutScreen()
{
    const int w = width();
    headerView_->setGeometry(0, 0, w, kHeaderHeight);
    titleLabel_->setGeometry(100, 0, std::max(0, w - 200), kHeaderHeight);
    feedbackButton_->setGeometry(w - 50, 0, 50, kHeaderHeight);
    rateItButton_->setGeometry(w - 100, 0, 50, kHeaderHeight);
    scrollView_->setGeometry(0, kHeaderHeight, w, std::max(0, height() - kHeaderHeight));
    // The disclaimer follows P, as every text of the screens does.
    const double p = libraryController()->services()->bodyTextSize();
    // The width is set first, at the view's current height; the view is then resized to the height
    // displayText returns plus 25 below.
    richTextView_->setGeometry(20, 125, std::max(0, w - 40), richTextView_->height());
    const int h = int(std::ceil(richTextView_->displayText(library()->disclaimer, p, InteractiveMode)));
    richTextView_->resize(richTextView_->width(), h + 25);
    // QRect::bottom() is the last pixel row, y + height − 1, so the +1 puts the section on the
    // next row.
    mapSection_->move(0, richTextView_->geometry().bottom() + 1);
    mapSection_->layoutRows(w);
    // The map's rows end the content, below the open currency list even
    // under a short disclaimer.
    content_->resize(w, mapSection_->geometry().bottom() + 1);
    // The tap catcher covers the whole content, under the dropdown, which is raised when shown.
    dropdownButton_->setGeometry(content_->rect());
    // Each layout pass scrolls back to the top.
    scrollView_->verticalScrollBar()->setValue(0);
}

// An id the money type has no title for gives an empty title.
QString InfoController::moneyTitle() const
{
    return QString::fromStdString(moneyType_.unitsTitleForUnitsId(library()->moneyPref).value_or(""));
}

// Reads as "Feedback on <title> <short version> (build: <build>)"; a library without a title
// leaves that part out.
std::string InfoController::feedbackSubject() const
{
    const Library& lib = *library();
    return "Feedback on " + lib.title.value_or("") + " " + shortVersion_ + " (build: " + lib.environment().buildVersion
        + ")";
}

void InfoController::done()
{
    removeOverlay();
}

void InfoController::sendFeedback()
{
    // The root's mail link takes the subject percent-encoded after a "?".
    const QByteArray subject = QUrl::toPercentEncoding(QString::fromStdString(feedbackSubject()));
    libraryController()->displayEmailSheet(std::string(kSupportAddress) + "?" + subject.toStdString());
}

void InfoController::rateIt()
{
    libraryController()->rateApp();
}

// Segment 1 stores "imperial", 2 "metric" and any other "us"; the preference is set before the
// open topic is converted, then saved.
void InfoController::changeUnitsPref(int segment)
{
    library()->unitsPref = segment == 1 ? "imperial" : segment == 2 ? "metric" : "us";
    applyToOpenTopic(&Field::changeUnitsPref, library()->unitsPref);
    library()->saveStates();
}

// With no calculator screen or no topic open, nothing is converted; the callers still save the new
// preference.
void InfoController::applyToOpenTopic(void (Field::*change)(const std::string&), const std::string& preference)
{
    CalcController* screen = libraryController()->calcController();
    Topic* topic = screen && screen->calc() ? screen->calc()->topic() : nullptr;
    if (!topic)
        return;
    // Each field gets the preference through the member pointer: changeUnitsPref or
    // changeMoneyPref.
    for (auto& field : topic->fields)
        (field.get()->*change)(preference);
    // A new layout pass shows the converted values and saves the topic's
    // state with the preference it now follows.
    screen->refresh();
}

// The view is hidden only at the end of hideDropdown's slide, so a click while the list is opening
// or closing closes it.
void InfoController::showMoneyUnits()
{
    if (dropdownView_->isHidden())
        showDropdown();
    else
        hideDropdown();
}

void InfoController::showDropdown()
{
    // Stopping a slide deletes it, as each is started with DeleteWhenStopped, and its finished
    // handler is skipped: only the newest slide runs its handler.
    if (dropdownAnimation_)
        dropdownAnimation_->stop();
    const QRect full(90, kDropdownTop, 200, kDropdownHeight);
    // The list starts at zero height under its top edge and grows down to the full frame over
    // kDropdownMs.
    dropdownView_->setGeometry(full.x(), full.y(), full.width(), 0);
    dropdownView_->show();
    dropdownView_->raise();
    auto* animation = new QPropertyAnimation(dropdownView_, "geometry", dropdownView_);
    animation->setDuration(kDropdownMs);
    animation->setEndValue(full);
    // Rows are loaded, the current currency is selected, and only then can a click beside the list
    // close it.
    connect(animation, &QPropertyAnimation::finished, this, [this] {
        // The rows in sight are laid out now that the list is.
        listTable_->reloadData();
        selectMoneyUnits();
        dropdownButton_->show();
    });
    dropdownAnimation_ = animation;
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}

// The tap catcher goes at once, so no second close starts from it while the list shrinks to zero
// height.
void InfoController::hideDropdown()
{
    if (dropdownAnimation_)
        dropdownAnimation_->stop();
    dropdownButton_->hide();
    const QRect full(90, kDropdownTop, 200, kDropdownHeight);
    auto* animation = new QPropertyAnimation(dropdownView_, "geometry", dropdownView_);
    animation->setDuration(kDropdownMs);
    animation->setEndValue(QRect(full.x(), full.y(), full.width(), 0));
    // Once shrunk, the view is hidden and given back its full frame, as the constructor left it.
    connect(animation, &QPropertyAnimation::finished, this, [this, full] {
        dropdownView_->hide();
        dropdownView_->setGeometry(full);
    });
    dropdownAnimation_ = animation;
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}

// A stored currency that is not among the ids leaves the list with no selection and unscrolled.
void InfoController::selectMoneyUnits()
{
    const auto found = std::find(unitIds_.begin(), unitIds_.end(), library()->moneyPref);
    if (found == unitIds_.end())
        return;
    const IndexPath row{0, int(found - unitIds_.begin())};
    listTable_->selectRow(row);
    // The row in the middle of the list, as far as the list can scroll.
    const QRect rect = listTable_->rectForRow(row);
    QScrollBar* bar = listTable_->verticalScrollBar();
    // For a row centred at y 300 in a 200-high viewport the value is 200, clamped to what the bar
    // allows.
    bar->setValue(std::clamp(rect.center().y() - listTable_->viewport()->height() / 2, bar->minimum(), bar->maximum()));
}

int InfoController::numberOfRows(TableView*, int)
{
    // One section; its rows follow unitIds_, in the order of the money type's ids.
    return int(unitIds_.size());
}

double InfoController::heightForRow(TableView*, IndexPath)
{
    return kRowHeight;
}

TableCell* InfoController::cellForRow(TableView* table, IndexPath indexPath)
{
    // A reused cell keeps the settings label it was built with; geometry, separator, title and
    // name are set again on every call, for reused and new cells alike.
    auto* cell = static_cast<ListFieldCell*>(table->dequeueReusableCell(kCellId));
    if (!cell) {
        cell = new ListFieldCell(kCellId, FieldFonts::spacing());
        cell->setGeometry(0, 0, table->rowWidth(), kRowHeight);
        cell->addSettingsLabel();
    }
    cell->setGeometry(0, 0, table->rowWidth(), kRowHeight);
    cell->setSeparator(kDarkGrey, 5, 5);
    const std::string& title = unitTitles_[std::size_t(indexPath.row)];
    cell->setTitle(title);
    // Each row is named by its unit id, "currency:<id>".
    cell->setObjectName(QString::fromStdString("currency:" + unitIds_[std::size_t(indexPath.row)]));
    return cell;
}

void InfoController::didSelectRow(TableView*, IndexPath indexPath)
{
    // A row outside the list changes nothing.
    if (indexPath.row < 0 || indexPath.row >= int(unitIds_.size()))
        return;
    // The preference and its label change first; the list then closes, the open topic is
    // converted, and the states are saved.
    library()->moneyPref = unitIds_[std::size_t(indexPath.row)];
    moneyValueLabel_->setText(moneyTitle());
    hideDropdown();
    applyToOpenTopic(&Field::changeMoneyPref, library()->moneyPref);
    library()->saveStates();
}

void registerInfo(CalcLibraryController& libraryController, const std::string& shortVersion)
{
    // The factory ignores its argument string; each screen it builds gets the short version given
    // here.
    libraryController.registerOverlay(OverlayKind::Info, [shortVersion](CalcLibraryController* root, const std::string&) {
        return std::make_unique<InfoController>(root, shortVersion);
    });
}

} // namespace fb
