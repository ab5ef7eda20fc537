/*
 * Hosts one topic's calculation area between an optional header bar and a footer bar, and handles
 * page turns, shortcuts, favourites, tape records, sharing and bars that shrink as the area
 * scrolls. The current area lives in calc_. A page turn builds a new area beside it and slides
 * both with one animation group, and finishSlide then hides the outgoing area and schedules its
 * deletion, which is why layout and loading calls land a running slide first. Scroll callbacks
 * from the area shrink the bars by the distance dragged, and on release animateBars snaps them
 * minimal or full. The area's starting and ending flags make the scroll callbacks ignore moves
 * that the controller causes itself.
 */
#include "ui/topic/CalcController.h"

#include "core/calc/Topic.h"
#include "core/library/Favorites.h"
#include "core/library/Library.h"
#include "core/tape/SavedTopic.h"
#include "core/tape/TopicExport.h"
#include "ui/base/ScreenServices.h"
#include "ui/topic/CalcFooterController.h"
#include "ui/topic/CalcViewController.h"
#include "ui/topic/FieldFonts.h"
#include "ui/topic/FieldRow.h"
#include "ui/topic/ScreenFlow.h"
#include "ui/topic/TopicBar.h"
#include "ui/topic/TopicShare.h"

#include <QAbstractButton>
#include <QToolButton>
#include <QMenu>
#include <QParallelAnimationGroup>
#include <QPropertyAnimation>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>

#include <algorithm>

namespace fb {
namespace {

// Field fonts grow with the area's width.
double fontFactorForWidth(double w)
{
    // The limits are exclusive: a width of exactly 375 gives 1.1, and 376 gives 1.2.
    if (w > 1000)
        return 1.5;
    if (w > 700)
        return 1.4;
    if (w > 600)
        return 1.3;
    if (w > 375)
        return 1.2;
    if (w > 320)
        return 1.1;
    return 1.0;
}

} // namespace

CalcController::CalcController(ScreenServices* services, ScreenFlow* libraryController, const HeaderFactory& makeHeader,
                               QWidget* parent)
    : QWidget(parent)
    , services_(services)
    , library_(services->library())
    , libraryController_(libraryController)
{
    setObjectName("calcController");
    // scrollClock_ timestamps the drag samples that dragVelocity reads.
    scrollClock_.start();
    setMinimumSize(kMinimumSize);
    FieldRow::installAccessibility();
    calc_ = std::make_unique<CalcViewController>(this, this);
    footer_ = new CalcFooterController(this);
    header_ = makeHeader(this);
    // The header is raised so that it stays drawn above the area.
    if (header_)
        header_->view()->raise();
    connect(services, &ScreenServices::bodyTextSizeChanged, this, &CalcController::preferredContentSizeChanged);
    installShortcuts();
}

CalcController::~CalcController()
{
    // A running slide is landed first, so the outgoing area is hidden and scheduled for deletion
    // before the current one is destroyed.
    finishSlide();
    calc_.reset();
}

void CalcController::installShortcuts()
{
    // Each shortcut is a child of this widget, so it is deleted along with the controller.
    auto add = [this](const QKeySequence& keys, auto slot) {
        auto* shortcut = new QShortcut(keys, this);
        connect(shortcut, &QShortcut::activated, this, slot);
    };
    add(QKeySequence(Qt::CTRL | Qt::Key_PageUp), [this] { prevTopic(); });
    add(QKeySequence(Qt::CTRL | Qt::Key_PageDown), [this] { nextTopic(); });
    add(QKeySequence(Qt::Key_PageUp), [this] { calc_->scrollPage(-1); });
    add(QKeySequence(Qt::Key_PageDown), [this] { calc_->scrollPage(1); });
    add(QKeySequence(Qt::CTRL | Qt::Key_D), [this] { addFavorites(); });
    add(QKeySequence(Qt::CTRL | Qt::Key_T), [this] { addTape(); });
    add(QKeySequence(Qt::CTRL | Qt::Key_E), [this] { share(); });
}

void CalcController::showTopicId(const std::string& topicId, int source)
{
    // Replaces the topic in place, with no animation, after any slide has landed and the bars are
    // shown full.
    finishSlide();
    showBars();
    calc_->clearTopic();
    calc_->source = source;
    calc_->loadTopicId(topicId);
    calc_->showTopic();
}

void CalcController::showTopicIdWithTapeDict(const std::string& topicId, const PlistDict& tapeDict)
{
    finishSlide();
    showBars();
    calc_->clearTopic();
    calc_->loadTopicIdWithTapeDict(topicId, tapeDict);
    calc_->showTopic();
}

void CalcController::pageLeftToTopicId(const std::string& topicId)
{
    // Direction 1 puts the new area one width to the right, so it slides in leftwards; -1 does the
    // reverse.
    slideTo(topicId, 1);
}

void CalcController::pageRightToTopicId(const std::string& topicId)
{
    slideTo(topicId, -1);
}

void CalcController::slideTo(const std::string& topicId, int direction)
{
    // A turn while another slides (a fast double turn, a key held down)
    // first lands the running one, so no step reaches a discarded area.
    finishSlide();
    if (barAnimation_)
        barAnimation_->setCurrentTime(barAnimation_->totalDuration());
    // The next topic starts with the bars shown.
    showBars();
    // What was typed is saved before the next topic reads the state.
    calc_->commitEdits();
    // The old area is retired but kept in outgoing_ until the slide ends, because it is still
    // animated.
    std::unique_ptr<CalcViewController> old = std::move(calc_);
    old->retire();
    const QRect frame = old->geometry();
    calc_ = std::make_unique<CalcViewController>(this, this);
    // Example: with a frame at x 0 and width 400, direction 1 starts the new area at x 400 and
    // sends the old one towards x -400.
    calc_->setGeometry(frame.translated(direction * frame.width(), 0));
    // Stacking the new area under the footer keeps the bar drawn over both moving pages.
    calc_->stackUnder(footer_);
    calc_->show();
    calc_->loadTopicId(topicId);
    calc_->showTopic();
    outgoing_ = std::move(old);

    auto* group = new QParallelAnimationGroup(this);
    auto* out = new QPropertyAnimation(outgoing_.get(), "pos", group);
    out->setDuration(kPageTurn);
    out->setEndValue(QPoint(-direction * frame.width(), frame.y()));
    auto* in = new QPropertyAnimation(calc_.get(), "pos", group);
    in->setDuration(kPageTurn);
    in->setEndValue(frame.topLeft());
    group->addAnimation(out);
    group->addAnimation(in);
    connect(group, &QAbstractAnimation::finished, this, &CalcController::finishSlide);
    slide_ = group;
    // The group deletes itself once stopped, whether it runs to the end or finishSlide stops it.
    group->start(QAbstractAnimation::DeleteWhenStopped);
}

void CalcController::finishSlide()
{
    if (slide_) {
        // slide_ is cleared before the stop, so nothing reaches the group through it after the
        // group has deleted itself.
        QAbstractAnimation* slide = slide_;
        slide_ = nullptr;
        slide->stop();
        // Puts the new area at x 0 in case the slide was stopped part way.
        if (calc_)
            calc_->move(0, calc_->y());
    }
    if (outgoing_) {
        // The outgoing area is emptied and hidden at once, and its deletion waits for the event
        // loop.
        outgoing_->clearTopic();
        outgoing_->hide();
        // The leaving area may be the one whose event started this turn.
        outgoing_.release()->deleteLater();
    }
}

void CalcController::refresh()
{
    calc_->showTopic();
}

void CalcController::deactivate()
{
    calc_->deactivate();
}

std::optional<std::string> CalcController::nextTopicId() const
{
    const Topic* topic = calc_->topic();
    // When no topic is shown there is no neighbour; otherwise the library is asked with the
    // topic's id and chapter.
    return topic ? library_->nextTopicForTopic(topic->topicId, topic->chapterId) : std::nullopt;
}

std::optional<std::string> CalcController::prevTopicId() const
{
    const Topic* topic = calc_->topic();
    return topic ? library_->prevTopicForTopic(topic->topicId, topic->chapterId) : std::nullopt;
}

void CalcController::nextTopic()
{
    // Does nothing when no next id is found.
    if (auto id = nextTopicId())
        libraryController_->nextTopic(*id);
}

void CalcController::prevTopic()
{
    if (auto id = prevTopicId())
        libraryController_->prevTopic(*id);
}

void CalcController::addFavorites()
{
    const Topic* topic = calc_->topic();
    // Only a topic of the content can be a favourite: never an unknown one.
    if (!topic || !library_->favorites || !library_->topicDictFor(topic->topicId))
        return;
    Favorites& favorites = *library_->favorites;
    // Toggles the state: a topic that is already a favourite is removed, and both bars are told
    // the new state.
    const bool favorite = !favorites.containsTopic(topic->topicId);
    if (favorite)
        favorites.addTopic(topic->topicId);
    else
        favorites.removeTopic(topic->topicId);
    if (header_)
        header_->changeFavorite(favorite);
    footer_->changeFavorite(favorite);
}

void CalcController::addTape()
{
    Topic* topic = calc_->topic();
    Tape* tape = library_->currentTape();
    // Only topics of type "calc" are recorded, and only while the library has a current tape.
    if (!topic || !tape || topic->type != "calc")
        return;
    // The record holds the results of what was typed, never a new input
    // beside old results.
    calc_->commitEdits();
    addSavedTopic(*tape, *topic);
    calc_->playTapeAnimation();
}

std::string CalcController::exportURL() const
{
    Topic* topic = calc_->topic();
    return topic ? TopicExport(topic, services_->richTextServices({})).exportURL() : std::string();
}

bool CalcController::generatePDF(const std::string& path) const
{
    Topic* topic = calc_->topic();
    // Fails when no topic is shown or when generatePDF returns 0 or less.
    return topic && TopicExport(topic, services_->richTextServices({})).generatePDF(path) > 0;
}

void CalcController::share()
{
    QWidget* anchor = nullptr;
    // The menu is anchored on the compact footer's share button while it is visible, otherwise on
    // the header's button; with neither, the anchor stays null.
    if (footer_->compact() && footer_->isVisible())
        anchor = footer_->shareButton();
    else if (header_)
        anchor = header_->shareButton();
    share(anchor);
}

void CalcController::share(QWidget* anchor)
{
    if (!calc_->topic())
        return;
    // Edits are committed so that the file holds what was typed.
    calc_->commitEdits();
    const std::string path = exportURL();
    if (!generatePDF(path)) {
        showShareError(this, tr("The PDF file of this topic could not be written."));
        return;
    }
    removeAtQuit(QString::fromStdString(path));
    // Any share menu that is still open is closed before the new one replaces it.
    if (shareMenu_)
        shareMenu_->close();
    shareMenu_ = showShareMenu(QString::fromStdString(path), anchor, this);
}

void CalcController::back()
{
    libraryController_->back();
}

void CalcController::showNav()
{
    calc_->deactivate();
    libraryController_->showNav();
}

void CalcController::preferredContentSizeChanged()
{
    // A new body text size ends editing, recomputes the fonts and marks the area changed before
    // its fields are updated.
    calc_->deactivate();
    resetSize();
    calc_->setChanged(true);
    calc_->updateFields();
}

void CalcController::topicShown(bool favorite, const std::string& topicType, bool hasBack)
{
    footer_->changeFavorite(favorite);
    footer_->changeTapeAdd(topicType);
    if (header_) {
        header_->changeFavorite(favorite);
        header_->changeTapeAdd(topicType);
        header_->changeBack(hasBack);
    }
}

void CalcController::resetSize()
{
    // The second size is divided by the text zoom: a body size of 20 at zoom 1.25 gives 16.
    FieldFonts::setTextSizes(services_->bodyTextSize(), services_->bodyTextSize() / services_->textZoom());
    FieldFonts::resetFontFactor(fontFactorForWidth(calc_->width()));
    calc_->resetSize();
}

bool CalcController::busy() const
{
    // The controller is busy while a page turn or a bar animation runs, or while the area itself
    // reports busy.
    return slide_ || barAnimation_ || calc_->busy();
}

QRect CalcController::areaFrame() const
{
    const int hy = header_ ? header_->view()->y() : 0;
    // A header taller than normal, such as one over the screen for the search, counts only its
    // normal height.
    const int hh = header_ ? std::min(header_->view()->height(), int(header_->normalHeight())) : 0;
    // Example: with a header at y 0 and 50 high and a footer 44 high, a window 80 tall gives
    // max(0, -14) = 0.
    const int fh = footer_->height();
    // Bars taller than a short window leave the area no height, never less.
    return {0, hy + hh, width(), std::max(0, height() - hy - hh - fh)};
}

void CalcController::layoutScreen()
{
    // The area is placed twice because the bars' resetSize can change their heights, and with them
    // areaFrame; the second pass fits the area between the bars' new sizes.
    finishSlide();
    calc_->setGeometry(areaFrame());
    resetSize();
    if (header_)
        header_->resetSize();
    footer_->resetSize();
    calc_->setGeometry(areaFrame());
    resetSize();
    // Fields are marked changed only when the width changed, so a resize in height alone leaves
    // them as they are.
    if (calc_->width() != laidOutWidth_) {
        laidOutWidth_ = calc_->width();
        calc_->setChanged(true);
    }
    calc_->updateFields();
}

void CalcController::resizeEvent(QResizeEvent*)
{
    layoutScreen();
}

void CalcController::showEvent(QShowEvent*)
{
    // The window may not be made smaller than the screen can lay out.
    if (QWidget* w = window(); w != this)
        w->setMinimumSize(w->minimumSize().expandedTo(minimumSize()));
}

std::vector<TopicBar*> CalcController::bars() const
{
    // The footer always comes first, and the header is added when there is one.
    std::vector<TopicBar*> bars{footer_};
    if (header_)
        bars.push_back(header_.get());
    return bars;
}

bool CalcController::barsMinimal() const
{
    // The header's state decides when there is a header; otherwise the footer's does.
    return header_ ? header_->minimal() : footer_->minimal();
}

void CalcController::scrollViewWillBeginDragging()
{
    // No drag is tracked while the controller scrolls the column itself (starting) or while a bar
    // snap runs (ending).
    if (calc_->starting || calc_->ending)
        return;
    dragging_ = true;
    scrollSamples_.clear();
    // Later moves are measured from this offset at the start of the drag.
    calc_->startOffset = QPointF(0, calc_->calcArea()->verticalScrollBar()->value());
    for (TopicBar* bar : bars())
        bar->setScrolling(true);
}

void CalcController::scrollViewDidScroll()
{
    if (calc_->starting || calc_->ending)
        return;
    const int offset = calc_->calcArea()->verticalScrollBar()->value();
    // Back at the top the bars come back, however the column got there.
    if (offset <= 0 && barsMinimal()) {
        // Setting the flag before animating makes the scroll events caused by the resize be
        // ignored; the completion clears it only if that area still exists.
        calc_->ending = true;
        CalcViewController* area = calc_.get();
        animateBars(kBarSnap, snapBars(false), [area] { area->ending = false; });
        return;
    }
    // Only a drag moves the bars: a column that changes its own height or
    // is scrolled by a key leaves them as they are.
    if (!dragging_)
        return;
    // Samples are kept even while the bars are minimal, for the velocity at release.
    scrollSamples_.push_back({offset, scrollClock_.elapsed()});
    if (barsMinimal())
        return;
    // Example: a drag that started at offset 100 and is now at 130 passes -30 to each bar.
    const double d = calc_->startOffset.y() - offset;
    for (TopicBar* bar : bars())
        bar->shrinkBy(d);
    const int hh = header_ ? header_->view()->height() : 0;
    // On every move the area is refitted below the header's new height and above the footer.
    calc_->setGeometry(0, hh, width(), std::max(0, height() - hh - footer_->height()));
    calc_->resetSize();
}

double CalcController::dragVelocity() const
{
    // Points per millisecond over the drag's last moves, positive when the
    // content moves up. A pointer held still for a while before the release
    // ends the drag at rest.
    constexpr qint64 kWindow = 100;
    constexpr qint64 kHeldStill = 150;
    // Fewer than two samples, or a last sample more than 150 ms old, give a velocity of 0.
    if (scrollSamples_.size() < 2 || scrollClock_.elapsed() - scrollSamples_.back().time > kHeldStill)
        return 0;
    const ScrollSample& to = scrollSamples_.back();
    // Finds the first sample within 100 ms of the last one, then steps one back when it can, so
    // the span covers the whole window.
    auto from = std::find_if(scrollSamples_.begin(), scrollSamples_.end(),
                             [&to](const ScrollSample& sample) { return to.time - sample.time <= kWindow; });
    if (from != scrollSamples_.begin())
        --from;
    // Example: an offset of 200 at 1000 ms and 260 at 1080 ms give 60 / 80 = 0.75; a span of zero
    // counts as 1 ms.
    return double(to.offset - from->offset) / double(std::max<qint64>(to.time - from->time, 1));
}

std::function<void()> CalcController::snapBars(bool minimize)
{
    // The returned block lays out nothing until it is run, so animateBars can record geometries
    // before and after it.
    return [this, minimize] {
        for (TopicBar* bar : bars())
            bar->minimize(minimize);
        const int hh = header_ ? header_->view()->height() : 0;
        calc_->setGeometry(0, hh, width(), std::max(0, height() - hh - footer_->height()));
        for (TopicBar* bar : bars()) {
            bar->setScrolling(false);
            bar->resetSize();
        }
        calc_->resetSize();
    };
}

void CalcController::scrollViewWillEndDragging(std::optional<double> velocity)
{
    const bool wasDragging = dragging_;
    // The flag is cleared first, so a release with no tracked drag, or one during a snap, does
    // nothing more.
    dragging_ = false;
    if (calc_->ending || !wasDragging)
        return;
    // A velocity passed by the caller takes the place of the one measured from the samples.
    const double v = velocity ? *velocity : dragVelocity();
    scrollSamples_.clear();
    const bool minimal = barsMinimal();
    const double d = calc_->startOffset.y() - calc_->calcArea()->verticalScrollBar()->value();
    CalcViewController* area = calc_.get();
    auto ended = [area] { area->ending = false; };
    // A flick of at least kSnapVelocity flips the bars: content moving up with the bars full
    // minimises them, and moving down with the bars minimal restores them.
    if ((v <= -kSnapVelocity && minimal) || (v >= kSnapVelocity && !minimal)) {
        calc_->ending = true;
        animateBars(kBarSnap, snapBars(!minimal), ended);
    } else if (d < -2 && !minimal) {
        calc_->ending = true;
        animateBars(2 * kBarSnap, snapBars(true), [area] {
            if (area->calcArea()->verticalScrollBar()->value() < 20) {
                area->starting = true;
                area->calcArea()->verticalScrollBar()->setValue(0);
                area->starting = false;
            }
            area->ending = false;
        });
    } else {
        // A bar left part way comes back whole: never half clipped.
        animateBars(kBarSnap / 2, snapBars(minimal), [] {});
    }
}

void CalcController::scrollViewDidEndDecelerating()
{
    calc_->ending = false;
}

void CalcController::showBars()
{
    // A header over the screen for the search keeps its height.
    const bool shrunk = header_ && header_->view()->height() < header_->normalHeight();
    // There is nothing to do when the bars are full, the header has its normal height and no drag
    // is tracked.
    if (!barsMinimal() && !shrunk && !dragging_)
        return;
    // A running bar animation is jumped to its end before the bars snap full without animation.
    if (barAnimation_)
        barAnimation_->setCurrentTime(barAnimation_->totalDuration());
    dragging_ = false;
    scrollSamples_.clear();
    calc_->ending = false;
    snapBars(false)();
}

void CalcController::animateBars(int duration, const std::function<void()>& block,
                                 const std::function<void()>& completion)
{
    // Landing a running animation first makes the recorded start geometries settled ones rather
    // than positions in mid-flight.
    if (barAnimation_)
        barAnimation_->setCurrentTime(barAnimation_->totalDuration());
    std::vector<QWidget*> widgets{footer_, calc_.get()};
    if (header_)
        widgets.push_back(header_->view());
    std::vector<QRect> from;
    for (QWidget* w : widgets)
        from.push_back(w->geometry());
    // The block lays out the end state. Each widget whose geometry changed is then put back at its
    // start and animated to its end; unchanged widgets are skipped.
    block();
    auto* group = new QParallelAnimationGroup(this);
    for (std::size_t i = 0; i < widgets.size(); ++i) {
        const QRect to = widgets[i]->geometry();
        if (to == from[i])
            continue;
        auto* animation = new QPropertyAnimation(widgets[i], "geometry", group);
        animation->setDuration(duration);
        animation->setStartValue(from[i]);
        animation->setEndValue(to);
        group->addAnimation(animation);
        widgets[i]->setGeometry(from[i]);
    }
    // The completion belongs to the area it was made for; a page turn that
    // lands the animation early discards nothing it still needs.
    QPointer<CalcViewController> area = calc_.get();
    connect(group, &QAbstractAnimation::finished, this, [area, completion] {
        if (area)
            completion();
    });
    barAnimation_ = group;
    group->start(QAbstractAnimation::DeleteWhenStopped);
}

} // namespace fb
