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
