// The topic screen: the header bar, the compact footer and the calculator
// area between them. It pages between topics with a slide, collapses the
// bars while the column is scrolled, and performs the favourite, tape and
// share actions.
#pragma once

#include "core/base/PropertyTree.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <string>

class QAbstractAnimation;
class QMenu;

namespace fb {

class CalcFooterController;
class CalcViewController;
class HeaderBar;
class Library;
class ScreenFlow;
class ScreenServices;

class CalcController : public QWidget {
    Q_OBJECT

public:
    using HeaderFactory = std::function<std::unique_ptr<HeaderBar>(CalcController*)>;

    // A page turn slides for this long; the bars snap in these times.
    static constexpr int kPageTurn = 300;
    // Smaller windows would leave the area no height below the bars.
    static constexpr QSize kMinimumSize{280, 320};

    // The header comes from the shell above; the flow is the root controller.
    CalcController(ScreenServices* services, ScreenFlow* libraryController, const HeaderFactory& makeHeader,
                   QWidget* parent = nullptr);
    ~CalcController() override;

    Library* library() const { return library_; }
    ScreenServices* services() const { return services_; }
    ScreenFlow* libraryController() const { return libraryController_; }
    HeaderBar* header() const { return header_.get(); }
    CalcFooterController* footer() const { return footer_; }
    CalcViewController* calc() const { return calc_.get(); }
    bool allowRotate = true;

    void showTopicId(const std::string& topicId);
    void showTopicIdWithTapeDict(const std::string& topicId, const PlistDict& tapeDict);
    // The next topic slides in from the right; the previous one from the left.
    void pageLeftToTopicId(const std::string& topicId);
    void pageRightToTopicId(const std::string& topicId);
    void refresh();
    void deactivate();

    std::optional<std::string> nextTopicId() const;
    std::optional<std::string> prevTopicId() const;
    void nextTopic();
    void prevTopic();

    void addFavorites();
    void addTape();
    // The share menu hangs from the anchor (the share button pressed).
    void share(QWidget* anchor);
    void share();
    // The PDF file of the current topic; false when it could not be written.
    bool generatePDF(const std::string& path) const;
    std::string exportURL() const;
    void back();
    void showNav();
    void preferredContentSizeChanged();

    // The area built a topic: the bars show its favourite, tape and back state.
    void topicShown(bool favorite, const std::string& topicType, bool hasBack);
    // Font factor for the width, then the area's size.
    void resetSize();
    // Whether a slide, a bar animation or a timer of the area still runs.
    bool busy() const;

    // The scroll notices of the current area's column.
    void scrollViewWillBeginDragging();
    void scrollViewDidScroll();
    void scrollViewWillEndDragging(double velocity);
    void scrollViewDidEndDecelerating();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void layoutScreen();
    // The area's frame between the bars at their current heights.
    QRect areaFrame() const;
    void slideTo(const std::string& topicId, int direction);
    void finishSlide();
    // Animates the bars and the area from where they are to where block
    // puts them.
    void animateBars(int duration, const std::function<void()>& block, const std::function<void()>& completion);
    void installShortcuts();

    ScreenServices* services_;
    Library* library_;
    ScreenFlow* libraryController_;
    std::unique_ptr<CalcViewController> calc_;
    CalcFooterController* footer_;
    std::unique_ptr<HeaderBar> header_;
    // The area leaving the screen during a slide.
    std::unique_ptr<CalcViewController> outgoing_;
    QPointer<QAbstractAnimation> slide_;
    QPointer<QAbstractAnimation> barAnimation_;
    QPointer<QMenu> shareMenu_;
    int laidOutWidth_ = -1;
};

} // namespace fb
