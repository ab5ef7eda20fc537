// The driver of one element stacked in a calculator area: the title, a
// heading, a passage or a calculator field. The area positions rows top to
// bottom by calling update with the y a row starts at and feeding the
// answer into the next row.
//
// The area arbitrates activation through it; the keypads see it only as
// the FieldEditor it is.
#pragma once

#include "core/calc/Field.h"
#include "ui/keypads/FieldEditor.h"

#include <QPoint>
#include <QRectF>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QWidget;

namespace fb {

class CalcViewController;
class PasteKeypadController;
class KeypadController;
class Library;
class Units;

class FieldController : public FieldEditor {
public:
    explicit FieldController(CalcViewController* calcController);
    ~FieldController() override;
    FieldController(const FieldController&) = delete;
    FieldController& operator=(const FieldController&) = delete;

    CalcViewController* calcController() const { return calcController_; }
    // The row; none for fields without a view.
    QWidget* view() const { return view_.get(); }
    Library* library() const override;

    // Removes the row from the area and forgets the area.
    virtual void clear();
    // Re-reads the field, lays the row out at y, answers the y below it.
    virtual float update(float y) { return y; }
    virtual void reset() {}
    virtual void activateUnits() {}
    virtual void deactivateUnits() {}
    virtual bool isHidden() const { return false; }
    virtual std::optional<std::string> fieldId() const { return std::nullopt; }

    // Where the value and the units show, in the column's coordinates.
    virtual QRectF activeRect() const { return {}; }
    virtual QRectF activeUnitsRect() const { return {}; }
    virtual QWidget* startKeyView() const { return nullptr; }
    virtual QWidget* endKeyView() const { return nullptr; }

    void showSeparatorLine(bool show) { showSeparator_ = show; }
    bool showsSeparator() const { return showSeparator_; }

    // Gestures of the area, at a point on the screen. A controller that
    // answers true to shouldReceiveTouch keeps the touch from the area.
    virtual void handleDoubleTap(const QPoint& globalPos) {}
    virtual bool shouldReceiveTouch(const QPoint& globalPos) const { return false; }
    virtual bool imageAtGesture(const QPoint& globalPos) const { return false; }
    virtual void expandingShrinkingComplete() {}

    // A tap on the row, at a point on the screen; false when the row does
    // not take taps, and the area handles it as its own.
    virtual bool handleTap(const QPoint& globalPos) { return false; }
    // The row's own part of a long press: the clipboard panel.
    virtual bool handleLongPress(const QPoint& globalPos) { return false; }
    // Whether the point lies on the row.
    bool rowContains(const QPoint& globalPos) const;

    // The keypad shown while the field is active, and the units picker
    // beside it; both belong to the controller.
    KeypadController* currentKeypad() const { return currentKeypad_.get(); }
    KeypadController* unitsKeypad() const { return unitsKeypad_.get(); }
    // A new keypad of the field's type; none for a type without one.
    void loadKeypad();
    // While a new keypad is being made; what it tells the field then (the
    // duration keypad names its first component) must not start a layout
    // pass, which would find the field still without a keypad and make
    // another.
    bool buildingKeypad() const { return buildingKeypad_; }
    void loadUnitsKeypad();
    // Removes both pickers from the row and drops them.
    void dropKeypads();

    // The clipboard panel, opened at a point on the screen over the area's
    // column; nothing while one is open. It closes with the row.
    void showClipboardControllerAt(const QPoint& globalPos);
    void cancelClipboardController() override;
    PasteKeypadController* clipboardController() const { return clipboardController_.get(); }

protected:
    // The keypad leaves the controller's keeping, as when another replaces it.
    std::unique_ptr<KeypadController> takeKeypad();
    // The row becomes the controller's view, inside the area's column.
    void setView(std::unique_ptr<QWidget> view);
    // The width rows are laid out in.
    double areaWidth() const;
    void showSeparator(QWidget* separator) const;

private:
    CalcViewController* calcController_;
    std::unique_ptr<QWidget> view_;
    std::unique_ptr<KeypadController> currentKeypad_;
    std::unique_ptr<KeypadController> unitsKeypad_;
    std::unique_ptr<PasteKeypadController> clipboardController_;
    bool showSeparator_ = false;
    bool buildingKeypad_ = false;
};

// Rectangles in layout points to widget geometry.
QRect pixelRect(const QRectF& rect);

} // namespace fb
