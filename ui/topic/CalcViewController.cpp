/*
 * Shows one topic as a scrollable column of field rows. loadTopicId or loadTopicIdWithTapeDict
 * builds the Topic, then showTopic adds a title row plus one FieldController for each field, and
 * each controller lays itself out from a running y. updateFields reruns every controller's update
 * while changed_ is set, sizes the column and saves the topic's state. Gestures go first to the
 * field controllers and otherwise turn pages. Scroller and scroll-bar notices are forwarded to the
 * CalcController only while this view is its current calc(), so the outgoing view of a slide stays
 * silent. The active field is kept as an index into fieldControllers_.
 */
#include "ui/topic/CalcViewController.h"

#include "core/calc/CalcField.h"
#include "core/calc/DBField.h"
#include "core/calc/EntryField.h"
#include "core/calc/ListField.h"
#include "core/calc/LookupField.h"
#include "core/calc/LoopField.h"
#include "core/calc/SpacerField.h"
#include "core/calc/TextField.h"
#include "core/calc/Topic.h"
#include "core/library/Library.h"
#include "ui/base/ScreenServices.h"
#include "ui/topic/CalcController.h"
#include "ui/topic/CalcFieldController.h"
#include "ui/topic/DBFieldController.h"
#include "ui/topic/EntryFieldController.h"
#include "ui/topic/FieldFonts.h"
#include "ui/topic/FieldKeyboard.h"
#include "ui/topic/LibraryColors.h"
#include "ui/topic/ListFieldController.h"
#include "ui/topic/LookupFieldController.h"
#include "ui/topic/LoopFieldController.h"
#include "ui/topic/ScreenFlow.h"
#include "ui/topic/SpacerFieldController.h"
#include "ui/topic/TapeFlight.h"
#include "ui/topic/TextFieldController.h"
#include "ui/topic/TitleFieldController.h"
#include "ui/topic/TouchRecognizer.h"

#include <QParallelAnimationGroup>
#include <QPropertyAnimation>
#include <QScrollArea>
#include <QScrollBar>
#include <QScroller>
#include <QStyle>

namespace fb {
namespace {

void setBackground(QWidget* widget, const QColor& color)
{
    // Without auto-fill the palette's Window colour would not be painted.
    widget->setAutoFillBackground(true);
    QPalette p = widget->palette();
    p.setColor(QPalette::Window, color);
    widget->setPalette(p);
}

} // namespace

CalcViewController::CalcViewController(CalcController* calcController, QWidget* parent)
    : QWidget(parent)
    , calcController_(calcController)
    , library_(calcController->library())
    , calcArea_(new QScrollArea(this))
    , column_(new QWidget)
    , touch_(new TouchRecognizer(calcArea_->viewport()))
    , pendingTurn_(this)
    , keyboard_(new FieldKeyboard(this))
{
    setObjectName("calcView");
    calcArea_->setObjectName("calcArea");
    calcArea_->setFrameShape(QFrame::NoFrame);
    calcArea_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The bar is always shown, so the viewport is always narrower by its extent, which is the
    // amount columnWidth subtracts.
    calcArea_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // The column is not resized with the viewport; setContentHeight sizes it explicitly.
    calcArea_->setWidgetResizable(false);
    calcArea_->setFocusPolicy(Qt::NoFocus);
    column_->setObjectName("column");
    // The column takes the keys typed into the active field.
    column_->setFocusPolicy(Qt::ClickFocus);
    // Keys reaching the focused column pass through the field keyboard first.
    column_->installEventFilter(keyboard_);
    calcArea_->setWidget(column_);
    const QColor body = toQColor(library_->bodyColor);
    setBackground(this, body);
    setBackground(calcArea_->viewport(), body);
    setBackground(column_, body);

    // The scroller's states are the drag notices of the column: a drag
    // begins, ends (flung or not), and a fling comes to rest.
    connect(QScroller::scroller(calcArea_->viewport()), &QScroller::stateChanged, this,
            [this](QScroller::State state) {
                CalcController* screen = calcController_;
                const QScroller::State was = scrollerState_;
                // The state is recorded before the current-view check, so transitions stay correct
                // even while notices are being ignored.
                scrollerState_ = state;
                if (screen->calc() != this)
                    return;
                // For a flick the scroller goes Dragging, Scrolling, Inactive, which gives begin
                // dragging, end dragging, then end decelerating. A drag released without a fling
                // skips the last notice.
                if (state == QScroller::Dragging)
                    screen->scrollViewWillBeginDragging();
                else if (was == QScroller::Dragging)
                    screen->scrollViewWillEndDragging();
                if (state == QScroller::Inactive && was == QScroller::Scrolling)
                    screen->scrollViewDidEndDecelerating();
            });
    connect(calcArea_->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] {
        // starting is set around programmatic size and scroll changes so they do not count as user
        // scrolling.
        if (!starting && calcController_->calc() == this)
            calcController_->scrollViewDidScroll();
    });
    // Dragging the scroll bar's handle is a drag of the column too.
    connect(calcArea_->verticalScrollBar(), &QScrollBar::sliderPressed, this, [this] {
        if (calcController_->calc() == this)
            calcController_->scrollViewWillBeginDragging();
    });
    connect(calcArea_->verticalScrollBar(), &QScrollBar::sliderReleased, this, [this] {
        if (calcController_->calc() == this)
            calcController_->scrollViewWillEndDragging();
    });

    // Field controllers can claim a touch point for themselves before the recognizer treats it as
    // a gesture.
    touch_->claimsTouch = [this](const QPoint& p) { return shouldReceiveTouch(p); };
    connect(touch_, &TouchRecognizer::tapped, this, &CalcViewController::handleTap);
    connect(touch_, &TouchRecognizer::longPressed, this, [this](QPoint p) {
        // The first controller that handles the long press stops the search.
        for (auto& controller : fieldControllers_)
            if (controller->handleLongPress(p))
                return;
    });
    connect(touch_, &TouchRecognizer::doubleTapped, this, [this](QPoint p) { handleDoubleTap(p, false); });
    // A pinch goes the double-tap way with pinch set: it only reaches images and never turns a
    // page.
    connect(touch_, &TouchRecognizer::pinched, this, [this](QPoint p) { handleDoubleTap(p, true); });
    connect(touch_, &TouchRecognizer::swipedLeft, this, &CalcViewController::handleLeftSwipe);
    connect(touch_, &TouchRecognizer::swipedRight, this, &CalcViewController::handleRightSwipe);
    connect(touch_, &TouchRecognizer::wheelBegan, this, [this] { calcController_->scrollViewWillBeginDragging(); });
    connect(touch_, &TouchRecognizer::wheelEnded, this,
            [this](double velocity) { calcController_->scrollViewWillEndDragging(velocity); });

    pendingTurn_.setSingleShot(true);
    // This 300 ms delay gives a double tap on an image time to cancel a pending edge turn.
    pendingTurn_.setInterval(300);
    connect(&pendingTurn_, &QTimer::timeout, this, [this] {
        if (pendingTurnNext_)
            nextTopic();
        else
            prevTopic();
    });
}

CalcViewController::~CalcViewController()
{
    // Timers, gestures and the tape flight stop first; clearTopic then commits any edit before the
    // controllers go.
    retire();
    clearTopic();
}

double CalcViewController::columnWidth() const
{
    return calcArea_->width() - style()->pixelMetric(QStyle::PM_ScrollBarExtent);
}

RichTextServices CalcViewController::richTextServices() const
{
    ScreenFlow* flow = calcController_->libraryController();
    // Links in rich text are sent to the flow's goToLink.
    return calcController_->services()->richTextServices([flow](const std::string& link) { flow->goToLink(link); });
}

void CalcViewController::loadTopicId(const std::string& topicId)
{
    topic_ = std::make_unique<Topic>(topicId, library_);
    // The topic gets the whole screen controller's width, not this view's.
    topic_->windowWidth = calcController_->width();
}

void CalcViewController::loadTopicIdWithTapeDict(const std::string& topicId, const PlistDict& tapeDict)
{
    topic_ = std::make_unique<Topic>(topicId, library_, tapeDict);
    topic_->windowWidth = calcController_->width();
}

void CalcViewController::showTopic()
{
    if (!topic_)
        return;
    clearControllers();
    resetSize();
    activeFieldIndex_ = kNoField;
    auto title = std::make_unique<TitleFieldController>(this);
    const float y = title->loadTitleForController(0);
    fieldControllers_.push_back(std::move(title));
    // The bars learn the favourite state, the topic type and whether back is possible before the
    // fields are built.
    calcController_->topicShown(library_->favorites->containsTopic(topic_->topicId), topic_->type,
                                calcController_->libraryController()->hasBack());
    addFieldControllers(y);
}

void CalcViewController::addFieldControllers(float y)
{
    // Only a topic opened from a search result highlights the library's search term.
    const std::optional<std::string> searchTerm = source == 3 ? library_->searchTerm : std::nullopt;
    // A hairline separates consecutive fields; none goes under the title, a
    // heading, or between two passages.
    bool following = false;
    const Field* previous = nullptr;
    for (const auto& owned : topic_->fields) {
        Field* field = owned.get();
        // afterText looks at the previous field in the topic's list, including skipped or hidden
        // ones.
        const bool afterText = dynamic_cast<const TextField*>(previous) != nullptr;
        previous = field;
        std::unique_ptr<FieldController> controller;
        bool separated = false;
        if (auto* entry = dynamic_cast<EntryField*>(field)) {
            auto c = std::make_unique<EntryFieldController>(this);
            y = c->loadEntryField(entry, y);
            controller = std::move(c);
            separated = true;
        } else if (auto* text = dynamic_cast<TextField*>(field)) {
            auto c = std::make_unique<TextFieldController>(this);
            y = c->loadTextField(text, y, searchTerm);
            if (!text->hidden) {
                // A visible passage gets a line only after a separated row, never directly after
                // another text field.
                c->showSeparatorLine(afterText ? false : following);
                following = true;
            }
            controller = std::move(c);
        } else if (auto* calc = dynamic_cast<CalcField*>(field)) {
            auto c = std::make_unique<CalcFieldController>(this);
            y = c->loadCalcField(calc, y);
            controller = std::move(c);
            separated = true;
        } else if (auto* list = dynamic_cast<ListField*>(field)) {
            auto c = std::make_unique<ListFieldController>(this);
            y = c->loadListField(list, y);
            controller = std::move(c);
            separated = true;
        } else if (auto* lookup = dynamic_cast<LookupField*>(field)) {
            auto c = std::make_unique<LookupFieldController>(this);
            y = c->loadLookupField(lookup, y);
            controller = std::move(c);
            separated = true;
        } else if (auto* spacer = dynamic_cast<SpacerField*>(field)) {
            // A spacer without a label gets no controller at all.
            if (!spacer->fieldLabel())
                continue;
            // A size of one means only the title precedes this spacer; its space size is then set
            // to "0".
            if (fieldControllers_.size() == 1)
                spacer->spaceSize = "0";
            auto c = std::make_unique<SpacerFieldController>(this);
            y = c->loadSpacerField(spacer, y);
            // A visible spacer, as a heading, resets following, so the row after it has no line.
            if (!spacer->hidden)
                following = false;
            controller = std::move(c);
        } else if (auto* db = dynamic_cast<DBField*>(field)) {
            auto c = std::make_unique<DBFieldController>(this);
            y = c->loadDBField(db, y);
            controller = std::move(c);
        } else if (auto* loop = dynamic_cast<LoopField*>(field)) {
            auto c = std::make_unique<LoopFieldController>(this);
            y = c->loadLoopField(loop, y);
            controller = std::move(c);
        } else {
            continue;
        }
        if (separated && !field->hidden) {
            controller->showSeparatorLine(following);
            following = true;
        }
        // Hidden fields still get a controller, which keeps the indices in step with the topic;
        // only their view is hidden.
        if (field->hidden && controller->view())
            controller->view()->hide();
        fieldControllers_.push_back(std::move(controller));
    }
    starting = true;
    setContentHeight(y + 10);
    // A new topic starts at the top without sending a scroll notice.
    calcArea_->verticalScrollBar()->setValue(0);
    starting = false;
    // Setting changed_ makes the first updateFields pass run.
    changed_ = true;
    updateFields();
}

void CalcViewController::setContentHeight(double height)
{
    column_->resize(int(columnWidth()), int(std::ceil(height)));
}

void CalcViewController::clearTopic()
{
    commitEdits();
    clearControllers();
    if (topic_)
        topic_.reset();
    activeFieldIndex_ = kNoField;
}

void CalcViewController::clearControllers()
{
    for (auto& controller : fieldControllers_)
        controller->clear();
    fieldControllers_.clear();
}

void CalcViewController::updateFields()
{
    // A pass lays the active field's keypad out, and a keypad may then
    // change its field (the map keypad measuring a stored line, or handing
    // its line over as it goes): the running pass takes that in with one
    // more round instead of a pass inside the pass.
    if (!changed_ || !topic_ || updating_)
        return;
    updating_ = true;
    finishLayoutAnimation();
    float y = 0;
    // There are at most two rounds. A change made in the second round leaves changed_ set for the
    // next call.
    for (int round = 0; round < 2 && changed_; ++round) {
        changed_ = false;
        y = 0;
        for (auto& controller : fieldControllers_)
            y = controller->update(y);
    }
    updating_ = false;
    // A short topic can still be dragged a little, which drives the bars.
    const double screenHeight = calcController_->height();
    starting = true;
    // With a screen 600 high and content ending at y = 400, 580 > 400, so the column is 620. At y
    // = 700 it is 710.
    setContentHeight(screenHeight - 20 > y ? screenHeight + 20 : y + 10);
    starting = false;
    // The topic's state is saved after every completed pass.
    topic_->saveState();
}

void CalcViewController::resetDefaults()
{
    for (auto& controller : fieldControllers_)
        controller->reset();
    changed_ = true;
    updateFields();
}

void CalcViewController::resetSize()
{
    const double s = FieldFonts::spacing();
    // Above 500 wide, the scroll area is inset by the font spacing on both sides.
    if (width() > 500)
        calcArea_->setGeometry(QRectF(s, 0, width() - 2 * s, height()).toRect());
    else
        calcArea_->setGeometry(rect());
    if (tapeFlight_)
        tapeFlight_->setGeometry(calcArea_->geometry());
}

void CalcViewController::resizeEvent(QResizeEvent*)
{
    resetSize();
}

void CalcViewController::requestActivate(FieldController* controller)
{
    const auto it = std::find_if(fieldControllers_.begin(), fieldControllers_.end(),
                                 [controller](const auto& c) { return c.get() == controller; });
    // A controller that is not in this view is ignored.
    if (it == fieldControllers_.end())
        return;
    // The old field is deactivated before the index moves.
    if (FieldController* active = activeField())
        active->deactivate();
    activeFieldIndex_ = std::size_t(it - fieldControllers_.begin());
    controller->activate();
    changed_ = true;
    // The activated row is revealed once the rows settle.
    animateLayout(controller->view());
    // Focus goes to the column so the keys reach the keyboard filter.
    column_->setFocus(Qt::OtherFocusReason);
}

void CalcViewController::requestDeactivate(FieldController*)
{
    if (FieldController* active = activeField()) {
        active->deactivate();
        activeFieldIndex_ = kNoField;
    }
    changed_ = true;
    animateLayout();
}

void CalcViewController::commitEdits()
{
    if (FieldController* active = activeField()) {
        active->deactivate();
        activeFieldIndex_ = kNoField;
        changed_ = true;
    }
    // Rows are moved to their final places before the pass measures them.
    finishLayoutAnimation();
    updateFields();
}

void CalcViewController::activateNextField(int direction)
{
    const std::size_t count = fieldControllers_.size();
    std::size_t i = activeFieldIndex_;
    // With no active field, stepping starts just before the first row or just after the last.
    if (i == kNoField)
        i = direction > 0 ? 0 : count;
    // i > 0 keeps index 0, the title, out of reach; with unsigned i, a step of -1 from 1 stops at
    // 0. For example, forward from no field tries 1, 2 and so on.
    for (i += direction; i > 0 && i < count; i += direction) {
        FieldController* candidate = fieldControllers_[i].get();
        if (candidate->keypadType() != 0 && !candidate->isHidden() && candidate->view()) {
            requestActivate(candidate);
            return;
        }
    }
    deactivate();
}

void CalcViewController::animateLayout(const QWidget* reveal)
{
    finishLayoutAnimation();
    // Each row's geometry is recorded, the pass moves the rows, and each moved row is set back to
    // its old frame and animated to its new one, so nothing jumps before the first frame.
    std::vector<std::pair<QWidget*, QRect>> before;
    for (const auto& controller : fieldControllers_)
        if (QWidget* row = controller->view())
            before.emplace_back(row, row->geometry());
    updateFields();
    auto* group = new QParallelAnimationGroup(this);
    for (const auto& [row, from] : before) {
        const QRect to = row->geometry();
        if (row == reveal)
            calcArea_->ensureVisible(to.center().x(), to.center().y(), to.width() / 2, to.height() / 2);
        if (to == from)
            continue;
        auto* move = new QPropertyAnimation(row, "geometry", group);
        move->setDuration(kActivation);
        move->setStartValue(from);
        move->setEndValue(to);
        group->addAnimation(move);
        row->setGeometry(from);
    }
    // When nothing moved, the empty group is deleted and no animation is recorded.
    if (group->animationCount() == 0) {
        delete group;
        return;
    }
    layoutAnimation_ = group;
    connect(group, &QAbstractAnimation::finished, this, [this, group] {
        // Only the current group clears the pointer; DeleteWhenStopped then frees it.
        if (layoutAnimation_ == group)
            layoutAnimation_ = nullptr;
    });
    group->start(QAbstractAnimation::DeleteWhenStopped);
}

void CalcViewController::finishLayoutAnimation()
{
    if (layoutAnimation_)
        layoutAnimation_->setCurrentTime(layoutAnimation_->totalDuration());
}

FieldController* CalcViewController::activeField() const
{
    return activeFieldIndex_ < fieldControllers_.size() ? fieldControllers_[activeFieldIndex_].get() : nullptr;
}

FieldController* CalcViewController::nextField() const
{
    // With no active field, the next field is index 1, the first after the title.
    const std::size_t next = activeFieldIndex_ == kNoField ? 1 : activeFieldIndex_ + 1;
    return next < fieldControllers_.size() ? fieldControllers_[next].get() : nullptr;
}

FieldController* CalcViewController::previousField() const
{
    // There is no previous field for none, for the title, or for an index past the end.
    if (activeFieldIndex_ == kNoField || activeFieldIndex_ == 0 || activeFieldIndex_ > fieldControllers_.size())
        return nullptr;
    return fieldControllers_[activeFieldIndex_ - 1].get();
}

void CalcViewController::nextTopic()
{
    calcController_->nextTopic();
}

void CalcViewController::prevTopic()
{
    calcController_->prevTopic();
}

void CalcViewController::handleTap(const QPoint& globalPos)
{
    // A tap acts on the rows where they are going, not where they pass.
    finishLayoutAnimation();
    for (auto& controller : fieldControllers_)
        if (controller->handleTap(globalPos))
            return;
    // A tap that no row takes, while a field is active, only closes that field.
    if (activeField()) {
        deactivate();
        return;
    }
    const int x = mapFromGlobal(globalPos).x();
    // Only the outer 50 points turn pages: in a view 400 wide, x = 30 goes back, x = 380 goes
    // forward and x = 200 does nothing.
    if (x >= 50 && x <= width() - 50)
        return;
    const bool next = x > width() - 50;
    if (imageAtGesture(globalPos)) {
        // A double tap on the image may still open it instead.
        pendingTurnNext_ = next;
        pendingTurn_.start();
        return;
    }
    if (next)
        nextTopic();
    else
        prevTopic();
}

void CalcViewController::handleDoubleTap(const QPoint& globalPos, bool pinch)
{
    if (imageAtGesture(globalPos)) {
        pendingTurn_.stop();
        for (auto& controller : fieldControllers_)
            controller->handleDoubleTap(globalPos);
        return;
    }
    if (pinch)
        return;
    const int x = mapFromGlobal(globalPos).x();
    // A double tap in the outer fifths turns the page: at a width of 400, x < 80 goes back and x >
    // 320 goes forward.
    if (x < width() / 5.0)
        prevTopic();
    else if (x > 4 * width() / 5.0)
        nextTopic();
}

void CalcViewController::handleLeftSwipe()
{
    nextTopic();
}

void CalcViewController::handleRightSwipe()
{
    prevTopic();
}

bool CalcViewController::shouldReceiveTouch(const QPoint& globalPos) const
{
    return std::any_of(fieldControllers_.begin(), fieldControllers_.end(),
                       [&](const auto& c) { return c->shouldReceiveTouch(globalPos); });
}

bool CalcViewController::imageAtGesture(const QPoint& globalPos) const
{
    return std::any_of(fieldControllers_.begin(), fieldControllers_.end(),
                       [&](const auto& c) { return c->imageAtGesture(globalPos); });
}

bool CalcViewController::busy() const
{
    // Any pending turn, unresolved gesture, tape flight or row animation counts as busy.
    return pendingTurn_.isActive() || touch_->pending() || tapeFlight_ || layoutAnimation_;
}

void CalcViewController::playTapeAnimation()
{
    // The old flight is deleted first; its destroyed handler clears the pointer only while the
    // pointer still names that flight.
    delete tapeFlight_;
    auto* flight = new TapeFlight(calcArea_, this);
    tapeFlight_ = flight;
    connect(flight, &QObject::destroyed, this, [this, flight] {
        if (tapeFlight_ == flight)
            tapeFlight_ = nullptr;
    });
    flight->start();
}

void CalcViewController::retire()
{
    finishLayoutAnimation();
    pendingTurn_.stop();
    // Gestures are turned off so a retiring view reacts to no more touches.
    touch_->disable();
    delete tapeFlight_;
    tapeFlight_ = nullptr;
}

void CalcViewController::scrollPage(int direction)
{
    QScrollBar* bar = calcArea_->verticalScrollBar();
    // Each step moves by one page; the scroll bar clamps the value to its range.
    bar->setValue(bar->value() + direction * bar->pageStep());
}

} // namespace fb
