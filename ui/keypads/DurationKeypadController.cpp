/*
 * Drives a duration field's keypad by adding the chosen component's code to each key code it
 * sends. The layout table maps the field's keypad type to segment titles and component codes.
 * segmentChosen records the component and announces it to the field as 700 plus a tenth of its
 * code; keyTapped offsets each key by it. showSegmentFor reads that announcement back to move the
 * segment control without sending anything.
 */
#include "ui/keypads/DurationKeypadController.h"

#include "ui/keypads/FieldEditor.h"
#include "ui/keypads/KeyCodes.h"
#include "ui/keypads/SegmentedControl.h"
#include "ui/keypads/SegmentedDigitPanel.h"

#include <algorithm>

namespace fb {
namespace {

// Choosing component c (its code 10·c) tells the field 700 + c.
constexpr int kChooseComponent = 700;

struct DurationLayout {
    int keypadType;
    QStringList segments;
    std::vector<int> components;
};

const DurationLayout& layoutFor(int keypadType)
{
    // Type 11 is days-hours-minutes, 12 hours-minutes, 13 years-months-days; any other type falls
    // back to the first.
    static const DurationLayout layouts[] = {
        {11, {"Days", "Hours", "Minutes"}, {40, 50, 60}},
        {12, {"Hours", "Minutes"}, {50, 60}},
        {13, {"Years", "Months", "Days"}, {10, 20, 40}},
    };
    for (const DurationLayout& layout : layouts) {
        if (layout.keypadType == keypadType)
            return layout;
    }
    return layouts[0];
}

} // namespace

DurationKeypadController::DurationKeypadController(FieldEditor* fieldController)
    : KeypadController(fieldController)
{
    keypadView()->setObjectName("keypad");
    const int type = fieldController->keypadType();
    const DurationLayout& layout = layoutFor(type);
    // Subtracting 10 gives mode 1, 2 or 3; an unknown type gets 1 through the fallback.
    keypadMode_ = layout.keypadType - 10;
    components_ = layout.components;
    panel_ = new SegmentedDigitPanel(layout.segments, "±", KeyCode::kPlusMinus, keypadView());
    panel_->keyTapped = [this](int code) { keyTapped(code); };
    QObject::connect(panel_->segmentControl(), &SegmentedControl::valueChanged, keypadView(),
                     [this](int index) { segmentChosen(index); });
    // The first segment is chosen and announced at once: for type 12, hours (50) goes out as 705.
    segmentChosen(0);
}

SegmentedControl* DurationKeypadController::segmentControl() const { return panel_->segmentControl(); }

void DurationKeypadController::createButtonsInRect(const QRectF& rect)
{
    panel_->setGeometry(rect.toRect());
    panel_->layoutIn(QRectF(0, 0, rect.width(), rect.height()));
}

void DurationKeypadController::segmentChosen(int index)
{
    // An index outside the segments leaves the component and the field as they are.
    if (index < 0 || index >= int(components_.size()))
        return;
    durationMode_ = components_[std::size_t(index)];
    // A tenth of the component code: minutes (60) goes out as 706.
    send(kChooseComponent + durationMode_ / 10);
}

void DurationKeypadController::keyTapped(int code)
{
    // Delete goes out as the negated component, -50 with hours chosen; any other key adds the
    // component, so 3 with minutes chosen gives 63.
    send(code == KeyCode::kDelete ? -durationMode_ : code + durationMode_);
}

void DurationKeypadController::startOver()
{
    panel_->segmentControl()->setSelectedSegmentIndex(0);
    segmentChosen(0);
}

void DurationKeypadController::showSegmentFor(std::int64_t code)
{
    // Turns 705 back into 50 and looks it up; a component this layout lacks, such as years on an
    // hours keypad, is ignored.
    const auto component = std::find(components_.begin(), components_.end(), (code - kChooseComponent) * 10);
    if (component == components_.end())
        return;
    durationMode_ = *component;
    // Only the segment selection moves here; nothing is sent to the field.
    panel_->segmentControl()->setSelectedSegmentIndex(int(component - components_.begin()));
}

} // namespace fb
