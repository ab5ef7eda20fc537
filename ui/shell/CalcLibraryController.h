// The root of the screen flow: it owns the library, the topic screen that
// fills its content area, the navigation panel that slides in from the left
// and at most one overlay screen slid over the content. Everything that
// changes what is shown goes through it.
#pragma once

#include "core/base/Environment.h"
#include "core/base/PropertyTree.h"
#include "ui/base/AlertView.h"
#include "ui/shell/Overlay.h"
#include "ui/topic/ScreenFlow.h"

#include <QMargins>
#include <QPointer>
#include <QUrl>
#include <QWidget>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

class QPropertyAnimation;
class QPushButton;
class QShortcut;
class QTimer;

namespace fb {

class CalcController;
class Library;
class NavListController;
class ScreenServices;

class CalcLibraryController : public QWidget, public ScreenFlow {
    Q_OBJECT

public:
    static constexpr int kSlideMs = 200;
    static constexpr int kMinimumWidth = 320;
    static constexpr int kMinimumHeight = 400;

    // Start-up: reads the library and shows the saved start position.
    explicit CalcLibraryController(const Environment& env, QWidget* parent = nullptr);
    ~CalcLibraryController() override;

    Library* library() const { return library_.get(); }
    ScreenServices* services() const { return services_.get(); }
    CalcController* calcController() const { return calcController_.get(); }
    NavListController* navController() const { return navController_; }
    Overlay* overlayController() const { return overlay_.get(); }
    QWidget* contentArea() const { return contentArea_; }
    QWidget* contentOverlay() const { return contentOverlay_; }
    QPushButton* contentOverlayButton() const { return contentOverlayButton_; }
    bool navDisplayed() const { return navDisplayed_; }
    // What the screen shows for the scripted mode's dump: the overlay's name
    // (or "search" while the header shows its completions or results), the
    // active field.
    std::optional<std::string> overlayName() const;
    std::optional<std::string> activeFieldId() const;
    // The alert on the screen, if any.
    AlertView* alert() const { return alert_ && alert_->isVisible() ? alert_.data() : nullptr; }

    std::string currentBookId, currentChapterId, currentTopicId;

    // Opens a URL with the system; by default through QDesktopServices. The
    // scripted mode and the tests put their own here.
    std::function<bool(const QUrl&)> urlOpener;

    // ---- Topics ----------------------------------------------------------
    void showTopic(const std::string& topicId, bool savePosition);
    void showTopicWithTapeDict(const std::string& topicId, const PlistDict& tapeDict);
    void saveStartPosition();
    void backLink();

    // ScreenFlow
    void nextTopic(const std::string& topicId) override;
    void prevTopic(const std::string& topicId) override;
    void showStartPosition(const std::string& position) override;
    void showFoundTopic(const std::string& topicId) override;
    // Back returns to the topic shown before this one, however it was
    // opened; past what this run has shown, through the stored history.
    // Topics that no longer exist are skipped.
    void back() override;
    bool hasBack() const override;
    void showNav() override;
    void goToLink(const std::string& link) override;
    void showZoomImage(const std::string& imagePath) override;

    // ---- Overlays and the navigation panel ---------------------------------
    void overlayView(std::unique_ptr<Overlay> overlay);
    void removeOverlay();
    void removeOverlayWithAnimation(bool animated);
    void swapOverlay(std::unique_ptr<Overlay> overlay);
    void hideNav();
    void showNavWithAnimation(bool animated);
    void hideNavWithAnimation(bool animated);

    void showChapter(const std::string& chapterId);
    void showFavorites();
    void showTape();
    void showInfo();
    void showCalculator();
    void showMap();
    void showTour();

    // The screens of tapes, settings, the tour, zoomed images, the
    // calculator and the map come from the parts of the program that make them.
    void registerOverlay(OverlayKind kind, OverlayFactory factory);
    bool canShowOverlay(OverlayKind kind) const;

    // ---- E-mail, links and rating ------------------------------------------
    void displayEmailSheet(const std::string& addressAndSubject);
    void showRateAppAlert();
    void rateApp();
    // Only http, https and tel URLs are opened; answers whether one was.
    bool openUrl(const QString& url);
    // An alert over the window; it replaces one that is still up.
    AlertView* showAlert(const QString& title, const QString& message,
                         std::vector<std::pair<QString, std::function<void()>>> buttons, int cancelIndex);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    enum class Turn { Show, PageLeft, PageRight };
    // How a topic comes to be shown: recorded in the history; shown without
    // being recorded (a search result, a "back" link); or on the way back,
    // which keeps the trail as Back left it.
    enum class Step { Record, Unrecorded, Return };
    void openTopic(const std::string& link, Step step, Turn turn, int source = 0,
                   const PlistDict* tapeDict = nullptr);
    std::string currentPosition() const;
    void noteShown(Step step);
    bool hasTopic(const std::string& link) const;
    bool topicExists(const std::string& position) const;
    void followLink(const std::string& link);
    void countTopicShown();
    void showOverlayOf(OverlayKind kind, const std::string& argument = "");
    void layoutPanels();
    QRect contentFrame() const;
    QRect overlayFrame() const;
    QRect overlayHiddenFrame() const;
    QPropertyAnimation* slide(QWidget* view, const QRect& to, std::function<void()> finished);
    void updateEscape();
    // The window's title names the overlay shown, else the topic.
    void updateWindowTitle();
    void escape();

    // The desktop window has no safe-area insets: the insets stay 0,0,0,0.
    QMargins insets_;
    std::unique_ptr<Library> library_;
    std::unique_ptr<ScreenServices> services_;
    QWidget* topCover_;
    QWidget* bottomCover_;
    NavListController* navController_ = nullptr;
    QWidget* contentArea_;
    QWidget* contentOverlay_;
    QPushButton* contentOverlayButton_;
    std::unique_ptr<CalcController> calcController_;
    std::unique_ptr<Overlay> overlay_;
    // An overlay sliding out; dropped when its slide ends.
    std::unique_ptr<Overlay> leaving_;
    QPointer<QPropertyAnimation> navSlide_;
    QPointer<AlertView> alert_;
    std::map<OverlayKind, OverlayFactory> overlayFactories_;
    // The positions this run has shown, oldest first; recorded ones are the
    // newest entries of the library's history too.
    struct Shown {
        std::string position;
        bool recorded;
    };
    std::vector<Shown> trail_;
    QShortcut* escapeShortcut_;
    QTimer* refreshTimer_;
    bool navDisplayed_ = false;
};

} // namespace fb
