// The driver of one element stacked in a calculator area: the title, a
// heading, a passage or a calculator field. The area positions rows top to
// bottom by calling update with the y a row starts at and feeding the
// answer into the next row.
//
// This is the whole protocol between a field and whatever edits it: the
// area arbitrates activation through it, and the keypads read and write
// the field only through its value, units, format and list operations.
#pragma once

#include "core/calc/Field.h"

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
class Library;
class Units;

class FieldController {
public:
    explicit FieldController(CalcViewController* calcController);
    virtual ~FieldController();
    FieldController(const FieldController&) = delete;
    FieldController& operator=(const FieldController&) = delete;

    CalcViewController* calcController() const { return calcController_; }
    // The row; none for fields without a view.
    QWidget* view() const { return view_.get(); }
    Library* library() const;

    // Removes the row from the area and forgets the area.
    virtual void clear();
    // Re-reads the field, lays the row out at y, answers the y below it.
    virtual float update(float y) { return y; }
    virtual void reset() {}
    virtual bool isActive() const { return false; }
    virtual void activate() {}
    virtual void deactivate() {}
    virtual void activateUnits() {}
    virtual void deactivateUnits() {}
    virtual void keyPressed(std::int64_t keyCode) {}
    // 0: no keypad.
    virtual int keypadType() const { return 0; }
    virtual bool isHidden() const { return false; }
    virtual std::optional<std::string> fieldId() const { return std::nullopt; }

    // What keypads read.
    virtual std::vector<std::string> values() { return {}; }
    virtual std::optional<std::string> fieldValue() const { return std::nullopt; }
    virtual ValuePtr currentValue() const { return nullptr; }
    virtual const Units* currentUnits() const { return nullptr; }
    virtual std::int64_t selectedValue() const { return 0; }
    virtual std::vector<std::string> unitTitles() const { return {}; }
    virtual std::vector<std::string> unitIds() const { return {}; }
    virtual std::optional<std::string> selectedUnitsId() const { return std::nullopt; }
    virtual std::optional<std::string> format() const { return std::nullopt; }

    // What keypads write.
    virtual void selectValue(std::int64_t index) {}
    virtual void changeDoubleValue(double number) {}
    virtual void changeValue(const std::string& text) {}
    virtual void changeCalcValue(const CalcValue& value) {}
    virtual void selectUnitsId(const std::string& unitsId) {}
    virtual void changeUnitsPref(const std::string& unitsPref) {}
    virtual void changeFormat(const std::string& format) {}
    virtual void copyToClipboard() {}
    virtual void pasteFromClipboard(std::size_t index) {}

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
    virtual bool expandToFullScreen() { return false; }
    virtual void expandingShrinkingComplete() {}

protected:
    // The row becomes the controller's view, inside the area's column.
    void setView(std::unique_ptr<QWidget> view);
    // The width rows are laid out in.
    double areaWidth() const;
    void showSeparator(QWidget* separator) const;

private:
    CalcViewController* calcController_;
    std::unique_ptr<QWidget> view_;
    bool showSeparator_ = false;
};

// Rectangles in layout points to widget geometry.
QRect pixelRect(const QRectF& rect);

} // namespace fb
