/*
 * Builds and runs the library window: it owns the Library, the screen services and the topic
 * screen (CalcController), which sits in a content area. The navigation panel lies under the
 * content area and shows when the content slides right by the panel's width, while a transparent
 * overlay button over the moved content closes it again. Lists and tools open as one overlay at a
 * time that slides in from the left; an overlay that is sliding out is kept alive in leaving_
 * until its slide ends. Links, mail and the rating link all go through urlOpener, and Esc is
 * enabled only while an overlay or the panel is open.
 */
#include "ui/shell/CalcLibraryController.h"

#include "core/library/Library.h"
#include "ui/base/AlertView.h"
#include "ui/base/ScreenServices.h"
#include "ui/base/WidgetColors.h"
#include "ui/shell/CalcHeaderController.h"
#include "ui/shell/FavoritesListController.h"
#include "ui/shell/NavListController.h"
#include "ui/shell/StateFileAlerts.h"
#include "ui/shell/TextZoomKeys.h"
#include "ui/shell/TopicListController.h"
#include "ui/topic/CalcController.h"
#include "ui/topic/CalcViewController.h"
#include "ui/topic/FieldController.h"
#include "ui/topic/LibraryColors.h"

#include <QDesktopServices>
#include <QKeySequence>
#include <QMetaObject>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QShortcut>
#include <QTimer>

namespace fb {
namespace {

constexpr int kNavWidth = NavListController::kWidth;

bool isWebUrl(const QUrl& url)
{
    // Only a valid http or https address counts; tel and other schemes are refused here.
    return url.isValid() && (url.scheme() == "http" || url.scheme() == "https");
}

// One mail address and nothing that could start another header or recipient.
bool isSingleAddress(const QString& address)
{
    static const QString allowed = ".!#$'*+/=^_`{|}~-";
    if (address.count('@') != 1 || address.startsWith('@') || address.endsWith('@'))
        return false;
    for (QChar c : address)
        if (!(c == '@' || c.isLetterOrNumber() || allowed.contains(c)))
            return false;
    return true;
}

} // namespace

CalcLibraryController::CalcLibraryController(const Environment& env, QWidget* parent)
    : QWidget(parent)
    , urlOpener([](const QUrl& url) { return QDesktopServices::openUrl(url); })
    , library_(std::make_unique<Library>(env))
    , services_(std::make_unique<ScreenServices>(library_.get()))
    , topCover_(new QWidget(this))
    , bottomCover_(new QWidget(this))
    , contentArea_(new QWidget(this))
    , contentOverlay_(new QWidget(this))
    , contentOverlayButton_(new QPushButton(contentOverlay_))
    , escapeShortcut_(new QShortcut(QKeySequence(Qt::Key_Escape), this))
    , refreshTimer_(new QTimer(this))
{
    setObjectName("libraryController");
    setMinimumSize(kMinimumWidth, kMinimumHeight);
    // The window and both inset covers take the library's header colour, so the insets look like
    // part of the header.
    const QColor headerColor = toQColor(library_->headerColor);
    fillBackground(this, headerColor);
    fillBackground(topCover_, headerColor);
    fillBackground(bottomCover_, headerColor);

    contentArea_->setObjectName("contentArea");
    contentOverlay_->setObjectName("contentOverlay");
    // While the panel is open this layer lies over the moved content, and a click anywhere on it
    // closes the panel.
    contentOverlay_->hide();
    contentOverlayButton_->setObjectName("contentOverlayButton");
    contentOverlayButton_->setAccessibleName("Close Navigation");
    contentOverlayButton_->setToolTip("Close the navigation panel");
    contentOverlayButton_->setFlat(true);
    contentOverlayButton_->setStyleSheet("QPushButton { background: transparent; border: none; }");
    connect(contentOverlayButton_, &QPushButton::clicked, this, [this] { hideNav(); });

    // The panel lies below the content area, hidden behind it.
    navController_ = new NavListController(library_.get(), this, this);
    navController_->stackUnder(contentArea_);
    navController_->hide();
    navDisplayed_ = false;

    addTextZoomKeys(this, library_.get(), services_.get());
    showStateFileAlerts(this, library_.get());
    // The header factory makes the topic screen's header a CalcHeaderController; overlayName
    // depends on that when it casts the header back.
    calcController_ = std::make_unique<CalcController>(
        services_.get(), this, [](CalcController* screen) { return std::make_unique<CalcHeaderController>(screen); },
        contentArea_);
    // Raised over the content area and the panel, so once shown it takes the clicks meant for the
    // content.
    contentOverlay_->raise();

    // Esc works from any widget in the window, but updateEscape keeps it disabled unless there is
    // something to close.
    escapeShortcut_->setContext(Qt::WindowShortcut);
    connect(escapeShortcut_, &QShortcut::activated, this, [this] { escape(); });
    auto* back = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_Left), this);
    back->setContext(Qt::WindowShortcut);
    connect(back, &QShortcut::activated, this, [this] { calcController_->back(); });
    updateEscape();

    // A burst of resize events refreshes the topic once.
    refreshTimer_->setSingleShot(true);
    // Single-shot with no delay: each resize restarts it, so three resizes in one pass of the
    // event loop give one refresh.
    refreshTimer_->setInterval(0);
    connect(refreshTimer_, &QTimer::timeout, this, [this] {
        // What the user is typing is never thrown away by a resize.
        if (!activeFieldId())
            calcController_->refresh();
    });

    // The tour comes with a new version of the program (a first start
    // included), never from the use count, which the rating prompt resets.
    const bool newVersion = library_->version != library_->environment().buildVersion;
    // Laid out before the first topic shows, so the topic screen already has its size.
    layoutPanels();
    std::string start = library_->startPosition();
    // A saved position whose topic has gone from the content opens the
    // default start instead.
    if (!topicExists(start)) {
        // The default start also goes into the history, so later back steps start from the topic
        // actually shown.
        start = library_->defaultStartPosition();
        library_->pushHistory(start);
    }
    trail_ = {{start, true}};
    showStartPosition(start);
    // Once the event loop runs, so that the screens of the tour and the
    // other overlays have been registered.
    if (newVersion && library_->tourPages && !library_->tourPages->empty())
        QMetaObject::invokeMethod(this, [this] { showTour(); }, Qt::QueuedConnection);
}

CalcLibraryController::~CalcLibraryController()
{
    // The overlays and the topic screen go while library_ still exists, and before saveStates, so
    // state the header still holds is flushed first.
    overlay_.reset();
    leaving_.reset();
    calcController_.reset();
    // The window is going: a failure at the last save is only logged.
    library_->stateFileNotices = nullptr;
    library_->saveStates();
}

std::optional<std::string> CalcLibraryController::overlayName() const
{
    // An open overlay names itself; otherwise "search" while the header searches or shows results.
    // A header of another type fails the cast and gives no name.
    if (overlay_)
        return overlay_->overlayName();
    const auto* header = calcController_ ? dynamic_cast<const CalcHeaderController*>(calcController_->header()) : nullptr;
    if (header && (header->searching() || header->showingResults()))
        return "search";
    return std::nullopt;
}

std::optional<std::string> CalcLibraryController::activeFieldId() const
{
    const CalcViewController* area = calcController_ ? calcController_->calc() : nullptr;
    const FieldController* field = area ? area->activeField() : nullptr;
    return field ? field->fieldId() : std::nullopt;
}

void CalcLibraryController::goToLink(const std::string& link)
{
    // The view that holds the link may be replaced by following it.
    QMetaObject::invokeMethod(this, [this, link] { followLink(link); }, Qt::QueuedConnection);
}

void CalcLibraryController::followLink(const std::string& link)
{
    if (link.size() <= 3 || link == "search")
        return;
    if (link == "back") {
        backLink();
        return;
    }
    const std::size_t colon = link.find(':');
    if (colon == std::string::npos || colon < 2)
        return;
    const QString prefix = QString::fromStdString(link.substr(0, 2)).toLower();
    const std::string rest = link.substr(colon + 1);
    if (prefix == "cc")
        openTopic(rest, Step::Record, Turn::Show);
    else if (prefix == "ma")
        displayEmailSheet(rest);
    else if (prefix == "ht" || prefix == "te")
        openUrl(QString::fromStdString(link));
}

// ---- Overlays and the navigation panel ------------------------------------------

QRect CalcLibraryController::contentFrame() const
{
    // The window less its insets, with width and height clamped at 0 when the insets are larger
    // than the window.
    return QRect(insets_.left(), insets_.top(), std::max(0, width() - insets_.left() - insets_.right()),
                 std::max(0, height() - insets_.top() - insets_.bottom()));
}

QRect CalcLibraryController::overlayFrame() const
{
    return contentFrame();
}

QRect CalcLibraryController::overlayHiddenFrame() const
{
    const QRect frame = overlayFrame();
    // Moved left until its right edge is off screen: with a left inset of 10 and a width of 300, x
    // goes from 10 to 10 − 300 − 10 − 10 = −310, so the right edge ends at −10.
    return frame.translated(-contentArea_->width() - insets_.left() - frame.x(), 0);
}

QPropertyAnimation* CalcLibraryController::slide(QWidget* view, const QRect& to, std::function<void()> finished)
{
    // A child of the animated view, deleted when it stops; finished is connected with this as
    // context, so the callback does not run once this widget is gone.
    auto* animation = new QPropertyAnimation(view, "geometry", view);
    animation->setDuration(kSlideMs);
    animation->setEndValue(to);
    connect(animation, &QPropertyAnimation::finished, this, std::move(finished));
    animation->start(QAbstractAnimation::DeleteWhenStopped);
    return animation;
}

void CalcLibraryController::overlayView(std::unique_ptr<Overlay> overlay)
{
    if (!overlay)
        return;
    // The old overlay saves its state and goes at once, with no slide out, before the new one
    // slides in from the hidden frame.
    if (overlay_)
        overlay_->saveState();
    overlay_.reset();
    overlay_ = std::move(overlay);
    overlay_->setParent(this);
    overlay_->setGeometry(overlayHiddenFrame());
    overlay_->show();
    overlay_->raise();
    // An alert stays above a newly opened overlay.
    if (alert_)
        alert_->raise();
    slide(overlay_.get(), overlayFrame(), [] {});
    // A list overlay takes the keys while it is open.
    if (overlay_->focusProxy())
        overlay_->setFocus(Qt::OtherFocusReason);
    updateEscape();
    updateWindowTitle();
}

void CalcLibraryController::removeOverlay()
{
    removeOverlayWithAnimation(true);
}

void CalcLibraryController::removeOverlayWithAnimation(bool animated)
{
    if (!overlay_)
        return;
    overlay_->saveState();
    if (!animated) {
        // Without animation the overlay is destroyed at once; otherwise it moves to leaving_ so it
        // lives until its slide out ends.
        overlay_.reset();
        updateEscape();
        updateWindowTitle();
        return;
    }
    // A second overlay may leave before the first has finished leaving.
    leaving_ = std::move(overlay_);
    Overlay* leaving = leaving_.get();
    // The slide's callback resets leaving_ only if it still holds this overlay: a later removal
    // may already have replaced it and destroyed this one.
    slide(leaving, overlayHiddenFrame(), [this, leaving] {
        if (leaving_.get() == leaving)
            leaving_.reset();
    });
    updateEscape();
    updateWindowTitle();
}

void CalcLibraryController::swapOverlay(std::unique_ptr<Overlay> overlay)
{
    if (!overlay_) {
        overlayView(std::move(overlay));
        return;
    }
    overlay_->saveState();
    leaving_ = std::move(overlay_);
    Overlay* leaving = leaving_.get();
    // Held by shared_ptr because std::function needs a callable it can copy, and a lambda holding
    // a unique_ptr cannot be copied.
    auto next = std::make_shared<std::unique_ptr<Overlay>>(std::move(overlay));
    slide(leaving, overlayHiddenFrame(), [this, leaving, next] {
        if (leaving_.get() == leaving)
            leaving_.reset();
        // The new overlay starts sliding in only once the old one is fully out.
        overlayView(std::move(*next));
    });
    updateEscape();
}

void CalcLibraryController::showNav()
{
    showNavWithAnimation(true);
}

void CalcLibraryController::hideNav()
{
    hideNavWithAnimation(true);
}

void CalcLibraryController::showNavWithAnimation(bool animated)
{
    navDisplayed_ = true;
    navController_->show();
    // Open position: the content frame moved right by the panel's width, which shows the panel
    // lying beneath.
    const QRect open = contentFrame().translated(kNavWidth, 0);
    // A slide still running is stopped first, so two animations do not move the content area at
    // once.
    if (navSlide_)
        navSlide_->stop();
    contentOverlay_->setGeometry(open);
    contentOverlayButton_->setGeometry(contentOverlay_->rect());
    contentOverlay_->show();
    contentOverlay_->raise();
    if (animated) {
        navSlide_ = slide(contentArea_, open, [] {});
    } else {
        contentArea_->setGeometry(open);
    }
    // The chapters take the keys while the panel is open.
    navController_->navTable()->setFocus(Qt::OtherFocusReason);
    updateEscape();
}

void CalcLibraryController::hideNavWithAnimation(bool animated)
{
    navDisplayed_ = false;
    contentOverlay_->hide();
    if (navSlide_)
        navSlide_->stop();
    // A closed panel is hidden, so that neither the keyboard nor a screen
    // reader finds it behind the content.
    if (animated) {
        navSlide_ = slide(contentArea_, contentFrame(), [this] {
            // Checked when the slide ends, since the panel may have been reopened while the
            // content slid back.
            if (!navDisplayed_)
                navController_->hide();
        });
    } else {
        contentArea_->setGeometry(contentFrame());
        navController_->hide();
    }
    updateEscape();
}

void CalcLibraryController::showChapter(const std::string& chapterId)
{
    // Each tool or list closes the panel at once, without a slide, before its overlay slides in;
    // showInfo alone lets the panel slide shut.
    hideNavWithAnimation(false);
    auto list = std::make_unique<TopicListController>(library_.get(), this);
    list->loadTopicsForChapter(chapterId);
    overlayView(std::move(list));
}

void CalcLibraryController::showFavorites()
{
    hideNavWithAnimation(false);
    overlayView(std::make_unique<FavoritesListController>(library_.get(), this));
}

void CalcLibraryController::showOverlayOf(OverlayKind kind, const std::string& argument)
{
    auto factory = overlayFactories_.find(kind);
    // A kind with no registered factory opens nothing.
    if (factory == overlayFactories_.end())
        return;
    overlayView(factory->second(this, argument));
}

void CalcLibraryController::showTape()
{
    hideNavWithAnimation(false);
    showOverlayOf(OverlayKind::Tapes);
}

void CalcLibraryController::showInfo()
{
    hideNavWithAnimation(true);
    showOverlayOf(OverlayKind::Info);
}

void CalcLibraryController::showCalculator()
{
    hideNavWithAnimation(false);
    showOverlayOf(OverlayKind::Calculator);
}

void CalcLibraryController::showMap()
{
    hideNavWithAnimation(false);
    showOverlayOf(OverlayKind::Map);
}

void CalcLibraryController::showTour()
{
    hideNavWithAnimation(false);
    showOverlayOf(OverlayKind::Tour);
}

void CalcLibraryController::showZoomImage(const std::string& imagePath)
{
    // A zoomed image opens only when no other overlay is open, so it never replaces one.
    if (!overlay_)
        showOverlayOf(OverlayKind::Zoom, imagePath);
}

void CalcLibraryController::registerOverlay(OverlayKind kind, OverlayFactory factory)
{
    overlayFactories_[kind] = std::move(factory);
    // The panel's tool buttons are updated on each registration, since canShowOverlay answers from
    // the same map.
    navController_->updateToolButtons();
}

bool CalcLibraryController::canShowOverlay(OverlayKind kind) const
{
    return overlayFactories_.count(kind) > 0;
}

// ---- E-mail, links and rating ----------------------------------------------------

bool CalcLibraryController::openUrl(const QString& text)
{
    // A strict parse, and only http, https and tel go on; the result is whatever the opener
    // returns, and false for any other scheme.
    const QUrl url(text, QUrl::StrictMode);
    if (!url.isValid() || !(url.scheme() == "http" || url.scheme() == "https" || url.scheme() == "tel"))
        return false;
    return urlOpener(url);
}

void CalcLibraryController::displayEmailSheet(const std::string& addressAndSubject)
{
    const QString text = QString::fromStdString(addressAndSubject);
    const qsizetype question = text.indexOf('?');
    const QString address = question < 0 ? text : text.left(question);
    if (!isSingleAddress(address))
        return;
    QString subject = question < 0 ? QString() : QUrl::fromPercentEncoding(text.mid(question + 1).toUtf8());
    // A decoded line break would start a header of its own.
    for (QChar& c : subject)
        if (c.category() == QChar::Other_Control || c == QChar::LineSeparator || c == QChar::ParagraphSeparator)
            c = ' ';
    // The address is encoded again, leaving '@' and the allowed marks as they are; the subject is
    // fully percent-encoded.
    QByteArray mailto = "mailto:" + QUrl::toPercentEncoding(address, "@!#$'*+/=^_`{|}~");
    if (!subject.isEmpty())
        mailto += "?subject=" + QUrl::toPercentEncoding(subject);
    // If the opener fails the user gets an alert with a single Cancel button.
    if (!urlOpener(QUrl::fromEncoded(mailto, QUrl::StrictMode)))
        showAlert("Email Error", "Sorry, your email is not set up yet.  Please set up your email and try again.",
                  {{"Cancel", nullptr}}, 0);
}

void CalcLibraryController::showRateAppAlert()
{
    showAlert("Like This App?",
              "Ratings are extremely important to future users.  Please rate this version in the App Store!",
              {{"No Thanks", nullptr},
               {"Rate It!", [this] { rateApp(); }},
               {"Remind Me Later", [this] { library_->useCounter = 0; }}},
              0);
}

void CalcLibraryController::rateApp()
{
    const QUrl url(QString::fromStdString(library_->appUrl), QUrl::StrictMode);
    // The rating link opens only when the library's app URL is a valid http or https address.
    if (isWebUrl(url))
        urlOpener(url);
}

AlertView* CalcLibraryController::showAlert(const QString& title, const QString& message,
                                            std::vector<std::pair<QString, std::function<void()>>> buttons,
                                            int cancelIndex)
{
    // Only one alert at a time: any earlier alert is deleted before the new one is made.
    if (alert_)
        delete alert_.data();
    std::vector<AlertView::Button> views;
    for (int i = 0; i < int(buttons.size()); ++i)
        views.push_back({buttons[std::size_t(i)].first, std::move(buttons[std::size_t(i)].second), i == cancelIndex});
    // The alert takes Esc itself while it shows.
    alert_ = new AlertView(window(), title, message, std::move(views));
    return alert_;
}

// ---- Layout and keys -----------------------------------------------------------------

void CalcLibraryController::layoutPanels()
{
    // The two covers fill the top and bottom insets across the full width.
    topCover_->setGeometry(0, 0, width(), insets_.top());
    bottomCover_->setGeometry(0, height() - insets_.bottom(), width(), insets_.bottom());
    const QRect content = contentFrame();
    navController_->setGeometry(insets_.left(), insets_.top(), kNavWidth, content.height());
    // The content keeps its open position when the panel is open, so a relayout does not close the
    // panel.
    contentArea_->setGeometry(navDisplayed_ ? content.translated(kNavWidth, 0) : content);
    contentOverlay_->setGeometry(contentArea_->geometry());
    contentOverlayButton_->setGeometry(contentOverlay_->rect());
    // The topic screen fills the content area, in the content area's own coordinates.
    calcController_->setGeometry(contentArea_->rect());
    if (overlay_)
        overlay_->setGeometry(overlayFrame());
}

void CalcLibraryController::resizeEvent(QResizeEvent*)
{
    // The panel closes at once on a change of size.
    if (navSlide_)
        navSlide_->stop();
    // The panel's state is cleared and hidden before layoutPanels, so the content is placed in its
    // closed position.
    navDisplayed_ = false;
    navController_->hide();
    contentOverlay_->hide();
    // Slides in progress end where they were going.
    if (overlay_)
        for (auto* animation : overlay_->findChildren<QPropertyAnimation*>(QString(), Qt::FindDirectChildrenOnly))
            animation->stop();
    // An overlay still sliding out is destroyed at once rather than finishing its slide.
    leaving_.reset();
    layoutPanels();
    updateEscape();
    refreshTimer_->start();
}

void CalcLibraryController::updateEscape()
{
    // A disabled shortcut does not take the key, so Esc is handled here only while something can
    // be closed.
    escapeShortcut_->setEnabled(overlay_ || navDisplayed_);
}

void CalcLibraryController::updateWindowTitle()
{
    // The title is the overlay's own title, else the current topic's title when the library knows
    // that topic, and the program name alone when both are empty.
    QString shown = overlay_ ? overlay_->windowTitle() : QString();
    if (shown.isEmpty() && library_->topicDictFor(currentTopicId))
        shown = QString::fromStdString(library_->topicTitleForTopic(currentTopicId));
    window()->setWindowTitle(shown.isEmpty() ? QStringLiteral("Fieldbook") : shown + QStringLiteral(" — Fieldbook"));
}

void CalcLibraryController::escape()
{
    // An open overlay closes first; the panel closes on Esc only when no overlay is open.
    if (overlay_)
        removeOverlay();
    else if (navDisplayed_)
        hideNav();
}

} // namespace fb
