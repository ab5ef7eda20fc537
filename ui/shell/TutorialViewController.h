// The tour: the library's tour pages, one at a time, in a page container
// centred on a dimmed screen, with page dots below it. Pages turn with a
// swipe, a tap near the container's side, a tap on the dots or the arrow keys.
#pragma once

#include "core/base/PropertyTree.h"
#include "ui/shell/Overlay.h"

#include <QPointer>

#include <memory>

class QAbstractAnimation;
class QPushButton;

namespace fb {

class TourPageDots;
class TutorialPageViewController;

class TutorialViewController : public Overlay {
    Q_OBJECT

public:
    static constexpr int kTurnMs = 400;

    explicit TutorialViewController(CalcLibraryController* libraryController);

    std::string overlayName() const override { return "tour"; }

    const ArrayRef& tourPages() const { return tourPages_; }
    QWidget* pageViewController() const { return container_; }
    TourPageDots* pageControl() const { return pageControl_; }
    QPushButton* doneButton() const { return doneButton_; }
    bool pageAnimationFinished() const { return pageAnimationFinished_; }
    // The page on show (the one being turned to during a turn).
    TutorialPageViewController* currentPage() const { return current_; }

    // A new page for an entry of the tour; past the end, a blank page.
    std::unique_ptr<TutorialPageViewController> tutorialPageAtIndex(std::size_t index) const;
    void pageBefore();
    void pageAfter();
    void done();
    // The container's frame in a screen of this size.
    static QRect containerFrame(QSize screen);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    // direction 1 turns forward, -1 back.
    void turnTo(std::size_t index, int direction);
    void finishTurn();
    std::size_t pageCount() const;

    ArrayRef tourPages_;
    QWidget* container_;
    TourPageDots* pageControl_;
    QPushButton* doneButton_;
    TutorialPageViewController* current_ = nullptr;
    // The page leaving during a turn.
    TutorialPageViewController* leaving_ = nullptr;
    QPointer<QAbstractAnimation> turn_;
    bool pageAnimationFinished_ = true;
};

// Lets the root controller show the tour (showTour, and at a first start).
void registerTour(CalcLibraryController& libraryController);

} // namespace fb
