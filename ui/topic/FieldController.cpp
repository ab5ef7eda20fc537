#include "ui/topic/FieldController.h"

#include "ui/topic/CalcViewController.h"

#include <QWidget>

namespace fb {

FieldController::FieldController(CalcViewController* calcController)
    : calcController_(calcController)
{
}

FieldController::~FieldController() = default;

Library* FieldController::library() const
{
    return calcController_ ? calcController_->library() : nullptr;
}

void FieldController::clear()
{
    view_.reset();
    calcController_ = nullptr;
}

void FieldController::setView(std::unique_ptr<QWidget> view)
{
    view_ = std::move(view);
    view_->setParent(calcController_->column());
    view_->show();
}

double FieldController::areaWidth() const
{
    return calcController_ ? calcController_->columnWidth() : 0;
}

void FieldController::showSeparator(QWidget* separator) const
{
    separator->setVisible(showSeparator_);
}

QRect pixelRect(const QRectF& rect)
{
    // Hairlines thinner than a pixel still show as one.
    return {int(std::lround(rect.x())), int(std::lround(rect.y())), std::max(1, int(std::lround(rect.width()))),
            std::max(1, int(std::lround(rect.height())))};
}

} // namespace fb
