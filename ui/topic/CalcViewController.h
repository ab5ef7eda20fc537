// One calculator area: the scrolling column of one topic's title, passages
// and field rows, one field controller per element. It keeps the layout in
// step with the calculation engine, arbitrates which field is active and
// turns the area's gestures into page turns. A new area is made for every
// page turn; its timers and animations end with it.
#pragma once

#include "core/base/PropertyTree.h"
#include "core/richtext/RichTextPreview.h"

#include <QPointF>
#include <QScroller>
#include <QTimer>
#include <QWidget>

#include <cstddef>
#include <limits>
#include <memory>
#include <string>
#include <vector>

class QAbstractAnimation;
class QScrollArea;

namespace fb {

class CalcController;
class FieldController;
class FieldKeyboard;
class Library;
class Topic;
class TouchRecognizer;

class CalcViewController : public QWidget {
    Q_OBJECT

public:
    static constexpr std::size_t kNoField = std::numeric_limits<std::size_t>::max();

    explicit CalcViewController(CalcController* calcController, QWidget* parent = nullptr);
    ~CalcViewController() override;

    CalcController* calcController() const { return calcController_; }
    Library* library() const { return library_; }
    Topic* topic() const { return topic_.get(); }
    QScrollArea* calcArea() const { return calcArea_; }
    // The widget inside calcArea that holds the rows.
    QWidget* column() const { return column_; }
    // The width rows are laid out in: calcArea's less its scroll bar.
    double columnWidth() const;
    // Formatted-text services whose links go to the root controller.
    RichTextServices richTextServices() const;
    const std::vector<std::unique_ptr<FieldController>>& fieldControllers() const { return fieldControllers_; }

    // 3 when the topic was opened from a search result.
    int source = 0;
    // Set while the area changes its own content size or offset, and while
    // the bars snap: scroll notices then do not drive the bars.
    bool starting = false;
    bool ending = false;
    QPointF startOffset;

    void loadTopicId(const std::string& topicId);
    void loadTopicIdWithTapeDict(const std::string& topicId, const PlistDict& tapeDict);
    void showTopic();
    void clearTopic();
    void clearControllers();
    // The layout pass; does nothing unless the layout is stale.
    void updateFields();
    void setChanged(bool changed) { changed_ = changed; }
    bool changed() const { return changed_; }
    void resetDefaults();
    void resetSize();

    void requestActivate(FieldController* controller);
    void requestDeactivate(FieldController* controller);
    void deactivate() { requestDeactivate(nullptr); }
    // What was typed into the active field is completed, recalculated and
    // saved, at once: the topic is about to be replaced or recorded.
    void commitEdits();
    // Tab and Shift+Tab: the next or previous field that opens a keypad,
    // past the end none.
    void activateNextField(int direction);
    // Rows move to a new layout over this long.
    static constexpr int kActivation = 100;
    std::size_t activeFieldIndex() const { return activeFieldIndex_; }
    FieldController* activeField() const;
    FieldController* nextField() const;
    FieldController* previousField() const;

    void nextTopic();
    void prevTopic();

    // Gestures, at points on the screen.
    void handleTap(const QPoint& globalPos);
    void handleDoubleTap(const QPoint& globalPos, bool pinch);
    void handleLeftSwipe();
    void handleRightSwipe();
    bool shouldReceiveTouch(const QPoint& globalPos) const;
    bool imageAtGesture(const QPoint& globalPos) const;
    TouchRecognizer* touchRecognizer() const { return touch_; }

    // A page turn waits for a possible double tap on an image.
    bool pageTurnPending() const { return pendingTurn_.isActive(); }
    // Whether a timer or animation of the area is still running.
    bool busy() const;
    // The column flies into the top-left corner, shrinking and fading.
    void playTapeAnimation();
    // The area leaves the screen: gestures, timers and animations stop.
    void retire();

    // PageUp / PageDown: a screenful up or down.
    void scrollPage(int direction);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void addFieldControllers(float y);
    // Runs the layout pass, the rows moving from where they were to where
    // it puts them; the scroll shows all of reveal's row.
    void animateLayout(const QWidget* reveal = nullptr);
    void finishLayoutAnimation();
    void setContentHeight(double height);

    CalcController* calcController_;
    Library* library_;
    std::unique_ptr<Topic> topic_;
    QScrollArea* calcArea_;
    QWidget* column_;
    TouchRecognizer* touch_;
    std::vector<std::unique_ptr<FieldController>> fieldControllers_;
    std::size_t activeFieldIndex_ = kNoField;
    bool changed_ = false;
    // A layout pass is running.
    bool updating_ = false;
    QScroller::State scrollerState_ = QScroller::Inactive;
    // A child, so that whoever waits for the program to be idle sees it.
    QTimer pendingTurn_;
    bool pendingTurnNext_ = false;
    QWidget* tapeFlight_ = nullptr;
    QAbstractAnimation* layoutAnimation_ = nullptr;
    FieldKeyboard* keyboard_;
};

} // namespace fb
