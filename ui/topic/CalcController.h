// The topic screen: the header bar, the compact footer and the calculator
// area between them. It pages between topics with a slide, collapses the
// bars while the column is scrolled, and performs the favourite, tape and
// share actions.
#pragma once

#include "core/base/PropertyTree.h"

#include <QElapsedTimer>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QAbstractAnimation;
class QMenu;

namespace fb {

class CalcFooterController;
class CalcViewController;
class HeaderBar;
class TopicBar;
class Library;
class ScreenFlow;
class ScreenServices;

class CalcController : public QWidget {
    Q_OBJECT

public:
    using HeaderFactory = std::function<std::unique_ptr<HeaderBar>(CalcController*)>;

    // A page turn slides for this long; the bars snap in these times.
    static constexpr int kPageTurn = 300;
    static constexpr int kBarSnap = 200;
    // The end-of-drag speed, in points per millisecond, that snaps the bars.
    static constexpr double kSnapVelocity = 0.2;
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

    // Source 3 marks a topic opened from a search result: its passages
    // highlight the search term.
    void showTopicId(const std::string& topicId, int source = 0);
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
    // The velocity in points per millisecond (positive when the content
    // moves up) where the input knows it; else measured from the drag.
    void scrollViewWillEndDragging(std::optional<double> velocity = std::nullopt);
    void scrollViewDidEndDecelerating();
    // The bars at their normal height at once, as a new topic starts.
    void showBars();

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
    std::vector<TopicBar*> bars() const;
    bool barsMinimal() const;
    // The block that puts the bars at zero or their normal height and the
    // area between them.
    std::function<void()> snapBars(bool minimize);
    double dragVelocity() const;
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
    // A drag (pointer, finger, wheel or scroll bar) is under way; its recent
    // offsets give its velocity when it ends.
    bool dragging_ = false;
    struct ScrollSample {
        int offset;
        qint64 time;
    };
    std::vector<ScrollSample> scrollSamples_;
    QElapsedTimer scrollClock_;
    int laidOutWidth_ = -1;
};

} // namespace fb
