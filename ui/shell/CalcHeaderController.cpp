/*
 * Runs the bar over the topic view: the navigation, back and action buttons, the search field, a
 * completion panel hanging under the field, and a results list that slides down beneath the bar.
 * Typing goes from the field to runSearch, which asks TopicSearch for keywords and topics and then
 * shows or hides the completions. Return slides the results in through showHideSearchResults, and
 * Close or Esc slides them out again, with resultsSlideEnded hiding the list. The header's height
 * carries the state: the bar's normal height, zero when minimal_, or the whole screen while
 * searching_ or while results show, so that it covers the topic beneath. Both tables read their
 * rows from this controller, and search state is saved through a StateSaveTimer that is flushed on
 * destruction.
 */
#include "ui/shell/CalcHeaderController.h"

#include "core/library/Library.h"
#include "ui/base/IconButton.h"
#include "ui/base/ScreenServices.h"
#include "ui/base/UiFonts.h"
#include "ui/base/WidgetColors.h"
#include "ui/shell/SearchField.h"
#include "ui/shell/StateSaveTimer.h"
#include "ui/topic/CalcController.h"
#include "ui/topic/LibraryColors.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QIcon>
#include <QInputMethod>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QShortcut>
#include <QToolButton>

#include <algorithm>

namespace fb {
namespace {

// The side of each square icon button, and the height of the row they share with the field.
constexpr int kButton = 40;
// Close sits where the navigation and back buttons sit, in a wider slot, and appears only when
// those are hidden.
constexpr int kDoneWidth = 60;
// The field starts after two buttons: 2 × 40.
constexpr int kSearchX = 80;
// The completion panel hangs 5 points over the bar's foot, 10 points in
// from the field's left edge and 15 from its right.
constexpr int kPanelX = 90;
// With kPanelX = kSearchX + 10, the narrowing is those 10 points plus the 15 on the right.
constexpr int kPanelOverlap = 5;
constexpr int kPanelNarrowing = 25;
constexpr int kPanelHeight = 202;

// The completion panel's background, which shows as a frame one point wide around its table.
const QColor kDarkGrey = whiteLevel(1.0 / 3.0);

// Used to compare TopicSearch's std::string keywords with the field's text.
QString text(const std::string& s)
{
    return QString::fromStdString(s);
}

} // namespace

CalcHeaderController::CalcHeaderController(CalcController* calcController)
    : QWidget(calcController)
    , calcController_(calcController)
    , search_(std::make_unique<TopicSearch>(calcController->library()))
    , stateSave_(std::make_unique<StateSaveTimer>(calcController->library()))
{
    setObjectName("header");
    // TopicSearch asks for saves through this callback, and the timer decides when they are
    // written.
    search_->saveState = [this] { stateSave_->request(); };
    Library* library = calcController->library();
    const QColor headerColor = toQColor(library->headerColor);

    // Stacked bottom to top: the results slide in under the bar, the
    // completions hang over its foot.
    searchView_ = new QWidget(this);
    searchView_->setObjectName("searchView");
    // Black like the results, which leave room beside them on wide screens.
    fillBackground(searchView_, Qt::black);
    searchTable_ = new TableView(searchView_);
    searchTable_->setObjectName("searchTable");
    searchTable_->setBackgroundColor(Qt::black);
    searchTable_->setSeparatorColor(QColor());
    searchTable_->setDataSource(this);
    // The filter lets Esc close the results while the results table has the focus.
    searchTable_->installEventFilter(this);
    noResultsLabel_ = new QLabel(searchView_);
    noResultsLabel_->setObjectName("noResultsLabel");
    noResultsLabel_->setFont(systemFont(15));
    noResultsLabel_->setStyleSheet("color: white;");
    noResultsLabel_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    noResultsLabel_->setWordWrap(true);
    noResultsLabel_->setTextFormat(Qt::PlainText);
    noResultsLabel_->hide();
    searchView_->hide();

    // Created after searchView_, so it stacks above the sliding results: the results slide out
    // from under it.
    controlsArea_ = new QWidget(this);
    controlsArea_->setObjectName("controlsArea");
    fillBackground(controlsArea_, headerColor);
    // makeButton parents to controlsArea_, which must therefore exist before these calls.
    navButton_ = makeButton("navButton", "Icon-Nav.png", tr("Chapters and topics"));
    backButton_ = makeButton("backButton", "Icon-Back.png", tr("Back (Alt+Left)"));
    favoritesButton_ = makeButton("favoritesButton", "Icon-FavoriteAdd.png", tr("Add to favorites (Ctrl+D)"));
    // Holds the name of the current favorites icon, kept in step with the button by
    // changeFavorite.
    favoritesImage_ = "Icon-FavoriteAdd.png";
    tapeButton_ = makeButton("tapeButton", "Icon-TapeAdd.png", tr("Add to tape (Ctrl+T)"));
    shareButton_ = makeButton("shareButton", "Icon-Export.png", tr("Share as PDF (Ctrl+E)"));
    // Stays disabled until changeBack reports a place to go back to.
    backButton_->setEnabled(false);
    connect(navButton_, &QToolButton::clicked, this, &CalcHeaderController::showNav);
    connect(backButton_, &QToolButton::clicked, calcController, &CalcController::back);
    connect(favoritesButton_, &QToolButton::clicked, calcController, &CalcController::addFavorites);
    connect(tapeButton_, &QToolButton::clicked, calcController, &CalcController::addTape);
    connect(shareButton_, &QToolButton::clicked, calcController,
            [this, calcController] { calcController->share(shareButton_); });

    doneButton_ = new QPushButton(tr("Close"), controlsArea_);
    doneButton_->setObjectName("doneButton");
    doneButton_->setToolTip(tr("Close the results (Esc)"));
    doneButton_->setFont(systemFont(13));
    // It takes no focus, so a click on it leaves the focus where it was.
    doneButton_->setFocusPolicy(Qt::NoFocus);
    doneButton_->setFlat(true);
    doneButton_->setStyleSheet("QPushButton { background: transparent; border: none; color: rgb(230, 230, 230); }");
    doneButton_->hide();
    connect(doneButton_, &QPushButton::clicked, this, &CalcHeaderController::dismissSearch);

    searchBar_ = new SearchField(headerColor, QPixmap(calcController->services()->resourcePath("WhiteDot.png")),
                                 controlsArea_);
    searchBar_->setFont(systemFont(15));
    connect(searchBar_, &SearchField::editingBegan, this, &CalcHeaderController::beginEditing);
    connect(searchBar_, &SearchField::editingEnded, this, &CalcHeaderController::endEditing);
    // textEdited fires only for the user's edits and not for text set by code, so setting the
    // field from code starts no search.
    connect(searchBar_, &QLineEdit::textEdited, this, &CalcHeaderController::textChanged);
    connect(searchBar_, &SearchField::searchPressed, this, &CalcHeaderController::returnPressed);
    connect(searchBar_, &SearchField::escapePressed, this, &CalcHeaderController::escapePressed);
    connect(searchBar_, &SearchField::listKeyPressed, this, &CalcHeaderController::moveInCompletions);

    // Created after the results and before the completion panel: it lies over the results and
    // under the panel. It catches clicks below the bar while editing, and a click there ends the
    // editing.
    autocompleteButton_ = new QPushButton(this);
    autocompleteButton_->setObjectName("autocompleteButton");
    autocompleteButton_->setAccessibleName(tr("End search"));
    autocompleteButton_->setFocusPolicy(Qt::NoFocus);
    autocompleteButton_->setFlat(true);
    autocompleteButton_->setStyleSheet("QPushButton { background: transparent; border: none; }");
    autocompleteButton_->hide();
    connect(autocompleteButton_, &QPushButton::clicked, this, &CalcHeaderController::dismissAutocomplete);

    autocompleteView_ = new QWidget(this);
    autocompleteView_->setObjectName("autocompleteView");
    fillBackground(autocompleteView_, kDarkGrey);
    autocompleteTable_ = new TableView(autocompleteView_);
    autocompleteTable_->setObjectName("autocompleteTable");
    autocompleteTable_->setSeparatorColor(QColor());
    autocompleteTable_->setFocusPolicy(Qt::NoFocus);
    autocompleteTable_->setDataSource(this);
    autocompleteView_->hide();

    // The platform's Find shortcut jumps to the field, but only while the header is visible.
    auto* find = new QShortcut(QKeySequence::Find, this);
    connect(find, &QShortcut::activated, this, [this] {
        if (isVisible())
            searchBar_->setFocus(Qt::ShortcutFocusReason);
    });

    // Sets the first height and lays out the controls.
    resetSize();
}

CalcHeaderController::~CalcHeaderController()
{
    // The field's focus leaving as the widgets go must not search again.
    searchBar_->disconnect(this);
    // Any save still pending is written before stateSave_ goes.
    flushState();
}

QToolButton* CalcHeaderController::makeButton(const char* name, const char* image, const QString& toolTip)
{
    return makeIconButton(controlsArea_, name, calcController_->services()->resourcePath(image), toolTip,
                          QSize(kButton, kButton));
}

void CalcHeaderController::setImage(QToolButton* button, const char* image)
{
    // The icon keeps its aspect inside the button.
    button->setIcon(QIcon(calcController_->services()->resourcePath(image)));
}

QAbstractButton* CalcHeaderController::shareButton()
{
    return shareButton_;
}

int CalcHeaderController::screenHeight() const
{
    return calcController_->height();
}

void CalcHeaderController::setHeight(int height)
{
    // The width always follows the controller, and a negative height is clamped to 0.
    resize(calcController_->width(), std::max(0, height));
}

void CalcHeaderController::paintEvent(QPaintEvent*)
{
    // Over the topic while searching: the topic shows dimmed through.
    QPainter(this).fillRect(rect(), QColor::fromRgbF(0, 0, 0, 0.1f));
}

void CalcHeaderController::resizeEvent(QResizeEvent*)
{
    // resize sends no event when the size is unchanged, so methods that change only flags call
    // layoutControls themselves.
    layoutControls();
}

void CalcHeaderController::resetSize()
{
    // While scrolling_ is set, the size is left as the scrolling made it.
    if (scrolling_)
        return;
    // A compact header lets the field run to the right edge and hides the action buttons.
    compact_ = calcController_->width() <= kMaxCompactWidth;
    normalHeight_ = kNormalHeight;
    // The search keeps the header over the screen even where the bars had
    // collapsed: a header of no height would let clicks meant for the
    // results reach the topic below.
    if (searching_ || showingResults())
        setHeight(screenHeight());
    else if (minimal_)
        setHeight(0);
    else
        setHeight(int(normalHeight_));
    layoutControls();
    // A new width changes the rows' layout, so any table that is showing is filled again.
    if (searching_)
        autocompleteTable_->reloadData();
    if (showingResults())
        reloadResults();
}

void CalcHeaderController::layoutControls()
{
    const int w = width();
    const int h = height();
    const int controlsHeight = std::min(h, kNormalHeight);
    // d is 0 at full height or more. With the header 20 points shorter than kNormalHeight, d is
    // −20 and every control sits 20 points higher, cut off at the top.
    const int d = controlsHeight - kNormalHeight;
    controlsArea_->setGeometry(0, 0, w, controlsHeight);
    navButton_->setGeometry(0, d, kButton, kButton);
    backButton_->setGeometry(kButton, d, kButton, kButton);
    doneButton_->setGeometry(0, d, kDoneWidth, kButton);
    tapeButton_->setGeometry(w - 3 * kButton, d, kButton, kButton);
    favoritesButton_->setGeometry(w - 2 * kButton, d, kButton, kButton);
    shareButton_->setGeometry(w - kButton, d, kButton, kButton);
    // Example: w = 600 gives a field 600 − 80 − 120 = 400 wide; compact at w = 320 it is 240.
    const int fieldWidth = compact_ ? w - kSearchX : w - kSearchX - 3 * kButton;
    searchBar_->setGeometry(kSearchX, d, fieldWidth, kButton);

    // The completion panel ends at the keyboard's top when the keyboard
    // leaves it less than its height.
    const int panelTop = d + kNormalHeight - kPanelOverlap;
    int panelHeight = kPanelHeight;
    // The panel is shortened to the space above the keyboard, and to no height at all if the
    // keyboard reaches above its top.
    if (panelTop + kPanelHeight > h - keyboardHeight_)
        panelHeight = std::max(0, int(h - keyboardHeight_) - panelTop);
    // Example: with a field 400 wide, the panel is 375 wide and spans 90 to 465, ending 15 before
    // the field's edge at 480.
    autocompleteView_->setGeometry(kPanelX, panelTop, fieldWidth - kPanelNarrowing, panelHeight);
    autocompleteTable_->setGeometry(autocompleteView_->rect().adjusted(1, 1, -1, -1));
    // Covers everything below the controls, so any click outside the field and panel lands on it.
    autocompleteButton_->setGeometry(0, d + kNormalHeight, w, h - controlsHeight);
    // While a slide runs, the animation owns the view's position.
    if (!resultsSlide_)
        searchView_->setGeometry(0, d + kNormalHeight, w, h - controlsHeight);
    // On a wide screen the results keep a readable measure, centred.
    const QRect column = readableColumn(searchView_->rect());
    searchTable_->setGeometry(column);
    noResultsLabel_->setGeometry(column.adjusted(10, 20, -10, 0));

    // A minimal header keeps the visibility its controls already had.
    if (!minimal_) {
        navButton_->setVisible(!showingResults());
        backButton_->setVisible(!showingResults());
        doneButton_->setVisible(showingResults());
        showActionButtons();
    }
}

void CalcHeaderController::showActionButtons()
{
    const bool shown = !compact_ && !showingResults();
    shareButton_->setVisible(shown);
    favoritesButton_->setVisible(shown);
    // The tape button is offered only for topics of type "calc".
    tapeButton_->setVisible(shown && topicType_ == "calc");
}

void CalcHeaderController::changeBack(bool hasBack)
{
    backButton_->setEnabled(hasBack);
}

void CalcHeaderController::changeFavorite(bool favorite)
{
    favoritesImage_ = favorite ? "Icon-Favorite.png" : "Icon-FavoriteAdd.png";
    setImage(favoritesButton_, favorite ? "Icon-Favorite.png" : "Icon-FavoriteAdd.png");
    favoritesButton_->setToolTip(favorite ? tr("Remove from favorites (Ctrl+D)") : tr("Add to favorites (Ctrl+D)"));
    // The accessible name is the tool tip up to " (": "Remove from favorites (Ctrl+D)" is read as
    // "Remove from favorites".
    favoritesButton_->setAccessibleName(favoritesButton_->toolTip().section(" (", 0, 0));
}

void CalcHeaderController::changeTapeAdd(const std::string& topicType)
{
    topicType_ = topicType;
    tapeButton_->setVisible(topicType_ == "calc" && !compact_ && !showingResults() && !minimal_);
}

void CalcHeaderController::minimize(bool minimal)
{
    minimal_ = minimal;
    setHeight(minimal_ ? 0 : kNormalHeight);
    layoutControls();
}

void CalcHeaderController::shrinkBy(double distance)
{
    // Only shrinking counts; a positive distance, or an already minimal header, changes nothing.
    if (minimal_ || distance > 0)
        return;
    // Example: a distance of −15 gives a height of kNormalHeight − 15; the fraction is cut off by
    // the int conversion.
    if (distance > -kNormalHeight) {
        setHeight(int(kNormalHeight + distance));
        return;
    }
    // A header of no height shows nothing of its controls, so they are laid
    // out at once rather than animated out of sight.
    minimal_ = true;
    setHeight(0);
    layoutControls();
}

// ---- Panels ----------------------------------------------------------------

void CalcHeaderController::showHideAutocomplete()
{
    const auto& keywords = search_->keywords;
    // A single completion equal to what is typed offers nothing new: typing "ohm" with "ohm" the
    // only keyword hides the panel.
    const bool onlyTheText = keywords.size() == 1 && text(keywords.front()) == searchBar_->text();
    autocompleteView_->setVisible(!keywords.empty() && !onlyTheText && search_->showAutocomplete);
    setHeight(searching_ || showingResults() ? screenHeight() : int(normalHeight_));
}

void CalcHeaderController::showHideSearchResults()
{
    // A slide that is stopped does not emit finished, so stopping a slide-out keeps
    // resultsSlideEnded from hiding the list as it slides back in.
    if (resultsSlide_)
        resultsSlide_->stop();
    const int h = screenHeight();
    auto* slide = new QPropertyAnimation(searchView_, "pos", this);
    slide->setDuration(kResultsSlide);
    if (showingResults()) {
        setHeight(h);
        reloadResults();
        // The list starts above the bar, hidden behind it, and slides down to rest under its foot.
        searchView_->setGeometry(0, kNormalHeight - h, width(), h - kNormalHeight);
        searchView_->show();
        slide->setEndValue(QPoint(0, kNormalHeight));
    } else {
        // No start value is set, so the animation starts from wherever the list is, even partway
        // through an earlier slide.
        slide->setEndValue(QPoint(0, kNormalHeight - height()));
        connect(slide, &QAbstractAnimation::finished, this, &CalcHeaderController::resultsSlideEnded);
    }
    resultsSlide_ = slide;
    slide->start(QAbstractAnimation::DeleteWhenStopped);
    // This swaps Close for the navigation and back buttons, or back again.
    layoutControls();
}

void CalcHeaderController::resultsSlideEnded()
{
    searchView_->hide();
    // Put back at its resting place, ready for the next slide in.
    searchView_->move(0, kNormalHeight);
    // Editing may have begun while the results slid away; it keeps the
    // header over the screen.
    if (!searching_ && !minimal_)
        setHeight(kNormalHeight);
}

void CalcHeaderController::dismissKeyboard()
{
    // Taking the focus from the field puts the keyboard away.
    searchBar_->clearFocus();
}

void CalcHeaderController::focusResults()
{
    // The keyboard goes; arrows, Return and Esc now work the results.
    dismissKeyboard();
    searchTable_->setFocus(Qt::OtherFocusReason);
}

void CalcHeaderController::keyboardShown(double height)
{
    keyboardHeight_ = height;
    layoutControls();
}

void CalcHeaderController::keyboardHidden()
{
    keyboardHeight_ = 0;
}

void CalcHeaderController::keyboardRectangleChanged()
{
    // An empty rectangle means no keyboard is shown.
    const QRectF keyboard = QGuiApplication::inputMethod()->keyboardRectangle();
    if (keyboard.isEmpty())
        keyboardHidden();
    else
        keyboardShown(keyboard.height());
}

void CalcHeaderController::flushState()
{
    stateSave_->flush();
}

// ---- Actions -----------------------------------------------------------------

void CalcHeaderController::showNav()
{
    dismissKeyboard();
    // Any results are closed first, so that the navigation does not open over them.
    if (showingResults()) {
        search_->showingResults = false;
        showHideSearchResults();
    }
    calcController_->showNav();
}

void CalcHeaderController::dismissAutocomplete()
{
    dismissKeyboard();
}

void CalcHeaderController::dismissSearch()
{
    // Close ends the search whole: the field may still hold the typing
    // after a search that found nothing.
    dismissKeyboard();
    search_->showingResults = false;
    showHideSearchResults();
}

// ---- Search field --------------------------------------------------------

void CalcHeaderController::beginEditing()
{
    // Searching brings back bars collapsed by scrolling.
    calcController_->showBars();
    // The keyboard is followed only while editing; endEditing disconnects this again.
    connect(QGuiApplication::inputMethod(), &QInputMethod::keyboardRectangleChanged, this,
            &CalcHeaderController::keyboardRectangleChanged);
    searching_ = true;
    if (showingResults()) {
        search_->showingResults = false;
        showHideSearchResults();
    }
    // Completions show only once something has been typed.
    search_->showAutocomplete = !searchBar_->text().isEmpty();
    runSearch(searchBar_->text().toStdString());
    autocompleteButton_->show();
}

void CalcHeaderController::textChanged(const QString& typed)
{
    // Typing again after a search that found nothing puts its notice away.
    if (showingResults()) {
        search_->showingResults = false;
        showHideSearchResults();
    }
    search_->showAutocomplete = !typed.isEmpty();
    runSearch(typed.toStdString());
}

void CalcHeaderController::searchButtonPressed()
{
    // The flags are set before their effects: showingResults selects the slide-in, and with
    // showAutocomplete false the search hides the panel.
    search_->showingResults = true;
    showHideSearchResults();
    search_->showAutocomplete = false;
    runSearch(searchBar_->text().toStdString());
    // Nothing found: the notice shows and the typing stays in the field.
    if (!search_->topicIds.empty())
        focusResults();
}

void CalcHeaderController::returnPressed()
{
    // Return opens the completion the arrows have highlighted.
    if (autocompleteView_->isVisible() && autocompleteTable_->indexPathForSelectedRow()) {
        // The table handles the Return itself, opening the highlighted row as its own key handling
        // would.
        QKeyEvent choose(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QCoreApplication::sendEvent(autocompleteTable_, &choose);
        return;
    }
    searchButtonPressed();
}

void CalcHeaderController::escapePressed()
{
    // Esc first closes any results, and only otherwise ends the editing.
    if (showingResults())
        dismissSearch();
    else
        dismissKeyboard();
}

void CalcHeaderController::endEditing()
{
    // With searching_ cleared, showHideAutocomplete drops the header back to its normal height
    // unless results are showing.
    searching_ = false;
    search_->showAutocomplete = false;
    showHideAutocomplete();
    autocompleteButton_->hide();
    disconnect(QGuiApplication::inputMethod(), &QInputMethod::keyboardRectangleChanged, this,
               &CalcHeaderController::keyboardRectangleChanged);
}

void CalcHeaderController::moveInCompletions(QKeyEvent* event)
{
    // Arrow keys reach the completions only while the panel shows.
    if (autocompleteView_->isVisible())
        QCoreApplication::sendEvent(autocompleteTable_, event);
}

void CalcHeaderController::runSearch(const std::string& typed)
{
    // This updates the keywords and topicIds that showHideAutocomplete and reloadResults read.
    search_->handleSearchForTerm(typed);
    // Hidden while typing, the results list is filled when it shows: a
    // keystroke spends nothing on rows no one sees.
    if (showingResults())
        reloadResults();
    showHideAutocomplete();
    // The highlight belonged to the completions of the text before.
    if (auto highlighted = autocompleteTable_->indexPathForSelectedRow())
        autocompleteTable_->deselectRow(*highlighted, false);
    autocompleteTable_->reloadData();
}

void CalcHeaderController::reloadResults()
{
    searchTable_->reloadData();
    const bool none = search_->topicIds.empty();
    // The text is trimmed: typing "  zzz " gives No results for “zzz”.
    noResultsLabel_->setText(none ? tr("No results for \u201C%1\u201D").arg(searchBar_->text().trimmed()) : QString());
    noResultsLabel_->setVisible(none);
    // Raised so the notice stays over the empty table.
    noResultsLabel_->raise();
}

bool CalcHeaderController::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == searchTable_ && event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape && showingResults()) {
        dismissSearch();
        // The Esc is consumed here, so it goes no further.
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace fb
