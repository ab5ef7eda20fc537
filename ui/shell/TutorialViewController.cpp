/*
 * Shows the tour pages read from the library over a dimmed screen: a container framed at the
 * largest 5:6 rectangle within 80% of the window, one page widget in it at a time, the dots below
 * it and a close button. Arrow and page keys, swipes, taps near the container's sides and the dots
 * all lead to pageBefore or pageAfter, which refuse while a turn runs or at either end. turnTo
 * builds the next page off to one side and slides both pages together, deleting the old one when
 * the slide ends; a resize first jumps any running turn to its end.
 */
#include "ui/shell/TutorialViewController.h"

#include "core/library/Library.h"
#include "ui/base/UiFonts.h"
#include "ui/shell/CalcLibraryController.h"
#include "ui/shell/CloseButton.h"
#include "ui/shell/TourPageDots.h"
#include "ui/shell/TutorialPageViewController.h"
#include "ui/topic/TouchRecognizer.h"

#include <QKeyEvent>
#include <QPainter>
#include <QParallelAnimationGroup>
#include <QPropertyAnimation>
#include <QPushButton>

namespace fb {
namespace {

// A tap this close to a side of the container (as a share of its width)
// turns the page that way.
constexpr double kTurnEdge = 0.2;

std::string stringAt(const ArrayRef& entry, std::size_t i)
{
    // An out-of-range index or a missing string reads as an empty string.
    return entry && i < entry->size() ? entry->stringAt(i).value_or("") : "";
}

} // namespace

TutorialViewController::TutorialViewController(CalcLibraryController* libraryController)
    : Overlay(libraryController->library(), libraryController)
    , tourPages_(libraryController->library()->tourPages ? libraryController->library()->tourPages
                                                          : PlistArray::make())
    , container_(new QWidget(this))
    , pageControl_(new TourPageDots(this))
    , doneButton_(makeCloseButton(this, systemFont(16, true)))
{
    setObjectName("tour");
    setWindowTitle("Tour");
    // Strong focus, with setFocus on every show, lets the arrow and page keys reach keyPressEvent.
    setFocusPolicy(Qt::StrongFocus);
    // The screen behind shows through the dimming this paints.
    setAutoFillBackground(false);
    container_->setObjectName("pageViewController");
    pageControl_->setNumberOfPages(int(pageCount()));
    pageControl_->setCurrentPage(0);
    connect(pageControl_, &TourPageDots::previousRequested, this, [this] { pageBefore(); });
    connect(pageControl_, &TourPageDots::nextRequested, this, [this] { pageAfter(); });
    connect(doneButton_, &QPushButton::clicked, this, [this] { done(); });

    // Swipes count anywhere on the screen, taps only on the page.
    auto* touch = new TouchRecognizer(this);
    connect(touch, &TouchRecognizer::swipedLeft, this, [this] { pageAfter(); });
    connect(touch, &TouchRecognizer::swipedRight, this, [this] { pageBefore(); });
    connect(touch, &TouchRecognizer::tapped, this, [this](QPoint global) {
        // Taps arrive in global coordinates; those outside the container are ignored, and those in
        // its middle 60% do nothing.
        const QPoint at = container_->mapFromGlobal(global);
        if (!container_->rect().contains(at))
            return;
        const double x = at.x();
        if (x < container_->width() * kTurnEdge)
            pageBefore();
        else if (x > container_->width() * (1 - kTurnEdge))
            pageAfter();
    });

    // The first page is built even with no pages, from empty texts, so it shows the blank picture
    // and current_ is never null afterwards; its parent container_ owns it from here.
    current_ = tutorialPageAtIndex(0).release();
    current_->setParent(container_);
    current_->show();
}

std::size_t TutorialViewController::pageCount() const
{
    return tourPages_->size();
}

std::unique_ptr<TutorialPageViewController> TutorialViewController::tutorialPageAtIndex(std::size_t index) const
{
    // An entry that is not a list, or a list short of its texts, reads as
    // empty texts.
    const ArrayRef entry = index < pageCount() ? tourPages_->at(index).array() : nullptr;
    CalcLibraryController* root = libraryController();
    return std::make_unique<TutorialPageViewController>(
        root->services(), stringAt(entry, 0), stringAt(entry, 1), unsigned(index),
        [root](const std::string& link) { root->goToLink(link); });
}

QRect TutorialViewController::containerFrame(QSize screen)
{
    // On 1000 by 800: w 800, h 640, and 640 is under 960, so w becomes 533.3 and the frame is
    // about (233, 80, 533, 640). On 600 by 1000 h is cut to 576, giving (60, 212, 480, 576).
    double w = 0.8 * screen.width();
    double h = 0.8 * screen.height();
    if (h < 1.2 * w)
        w = h / 1.2;
    else
        h = 1.2 * w;
    return QRectF((screen.width() - w) / 2, (screen.height() - h) / 2, w, h).toRect();
}

void TutorialViewController::resizeEvent(QResizeEvent*)
{
    // Jumps a turn in progress to its end, so the animation does not keep moving pages after the
    // frames set below.
    finishTurn();
    const QRect frame = containerFrame(size());
    container_->setGeometry(frame);
    current_->setGeometry(container_->rect());
    // The dots are centred under the container, starting at its bottom edge.
    const QSize dots = TourPageDots::sizeForNumberOfPages(int(pageCount()));
    pageControl_->setGeometry(frame.x() + (frame.width() - dots.width()) / 2, frame.y() + frame.height(),
                              dots.width(), dots.height());
    // Keeps the close button above the container and the dots.
    doneButton_->raise();
}

void TutorialViewController::paintEvent(QPaintEvent*)
{
    // Repainted across the whole overlay each time; the pages and dots are child widgets drawn
    // over it.
    QPainter(this).fillRect(rect(), QColor::fromRgbF(0, 0, 0, 0.8f));
}

void TutorialViewController::showEvent(QShowEvent*)
{
    setFocus();
}

void TutorialViewController::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Left:
    case Qt::Key_PageUp:
        pageBefore();
        break;
    case Qt::Key_Right:
    case Qt::Key_PageDown:
        pageAfter();
        break;
    default:
        // Other keys go to Overlay's own handling.
        Overlay::keyPressEvent(event);
    }
}

void TutorialViewController::pageBefore()
{
    // pageAnimationFinished_ blocks a second turn while one runs, so leaving_ is not overwritten
    // before it is deleted.
    if (!pageAnimationFinished_ || current_->pageIndex() == 0)
        return;
    turnTo(current_->pageIndex() - 1, -1);
}

void TutorialViewController::pageAfter()
{
    // At the last page, or with no pages at all, nothing turns.
    if (!pageAnimationFinished_ || current_->pageIndex() + 1 >= pageCount())
        return;
    turnTo(current_->pageIndex() + 1, 1);
}

void TutorialViewController::turnTo(std::size_t index, int direction)
{
    pageAnimationFinished_ = false;
    // The dots move at once, before the slide starts.
    pageControl_->setCurrentPage(int(index));
    leaving_ = current_;
    current_ = tutorialPageAtIndex(index).release();
    current_->setParent(container_);
    const QRect page = container_->rect();
    // Direction 1 starts the new page one width to the right and moves the old one a width left;
    // -1 mirrors it. On a 500-wide container the new page goes from x 500 to 0 while the old goes
    // from 0 to -500.
    const int shift = direction * page.width();
    current_->setGeometry(page.translated(shift, 0));
    current_->show();

    auto* group = new QParallelAnimationGroup(this);
    auto* in = new QPropertyAnimation(current_, "geometry", group);
    in->setDuration(kTurnMs);
    in->setEndValue(page);
    in->setEasingCurve(QEasingCurve::InOutQuad);
    auto* out = new QPropertyAnimation(leaving_, "geometry", group);
    out->setDuration(kTurnMs);
    out->setEndValue(page.translated(-shift, 0));
    out->setEasingCurve(QEasingCurve::InOutQuad);
    connect(group, &QAbstractAnimation::finished, this, [this] {
        // The old page is deleted only once the slide ends, as the out animation moves it until
        // then.
        delete leaving_;
        leaving_ = nullptr;
        pageAnimationFinished_ = true;
    });
    // Kept so that finishTurn can jump this group to its end.
    turn_ = group;
    group->start(QAbstractAnimation::DeleteWhenStopped);
}

void TutorialViewController::finishTurn()
{
    if (turn_)
        turn_->setCurrentTime(turn_->totalDuration());
}

void TutorialViewController::done()
{
    removeOverlay();
}

void registerTour(CalcLibraryController& libraryController)
{
    // The string the registry passes is ignored; each tour starts at page 0.
    libraryController.registerOverlay(OverlayKind::Tour, [](CalcLibraryController* root, const std::string&) {
        return std::make_unique<TutorialViewController>(root);
    });
}

} // namespace fb
