/*
 * Steps a calculated field's display format one decimal place up or down through two keys laid
 * side by side in the keypad rectangle. moreDecimals and fewerDecimals only compute: from the
 * current format and whether the value is money, they return the new format and whether the same
 * key may be pressed again. increase and decrease apply that step through the field editor and set
 * the enabled state of both keys. refreshButtons works out visibility and enabled state again from
 * the field's units and format after each layout and units change.
 */
#include "ui/keypads/CalcKeypadController.h"

#include "core/library/Units.h"
#include "ui/keypads/FieldEditor.h"
#include "ui/keypads/KeypadButton.h"
#include "ui/keypads/KeypadFonts.h"
#include "ui/keypads/KeypadPanel.h"

#include <QFontMetricsF>

#include <charconv>
#include <set>

namespace fb {
namespace {

// Largest N accepted in "0.N"; placesOf rejects anything higher, and moreDecimals stops here.
constexpr int kMostPlaces = 15;

// N of a format "0.N"; none for anything else.
std::optional<int> placesOf(const std::string& format)
{
    // At least one character must follow "0.", so "0." alone, being shorter than 3, gives none.
    if (format.size() < 3 || format.compare(0, 2, "0.") != 0)
        return std::nullopt;
    int places = 0;
    const char* end = format.data() + format.size();
    // from_chars must use up every remaining character: "0.12" gives 12, "0.3x" stops at the x and
    // is rejected, and a negative N parses but fails the range check.
    const auto [ptr, ec] = std::from_chars(format.data() + 2, end, places);
    if (ec != std::errc() || ptr != end || places < 0 || places > kMostPlaces)
        return std::nullopt;
    return places;
}

std::string formatWith(int places)
{
    return "0." + std::to_string(places);
}

} // namespace

std::optional<FormatStep> moreDecimals(const std::optional<std::string>& format, bool money)
{
    // Money ignores the current format: more always means two places, after which the key turns
    // off.
    if (money)
        return FormatStep{"0.2", false};
    // An absent or empty (automatic) format jumps straight to seven places.
    if (!format || format->empty())
        return FormatStep{"0.7", false};
    const std::optional<int> places = placesOf(*format);
    // An unreadable format, or one already at 15 places, gives no step, so increase leaves the
    // format and the increase key's state as they are.
    if (!places || *places >= kMostPlaces)
        return std::nullopt;
    // canRepeat holds below 10 places: from "0.8" the step is "0.9" and may repeat, while from
    // "0.9" it is "0.10" and the key turns off, which is the limit refreshButtons also checks.
    return FormatStep{formatWith(*places + 1), *places + 1 < 10};
}

std::optional<FormatStep> fewerDecimals(const std::optional<std::string>& format, bool money)
{
    if (money)
        return FormatStep{"0.0", false};
    // From the automatic format, fewer goes to six places and may repeat.
    if (!format || format->empty())
        return FormatStep{"0.6", true};
    const std::optional<int> places = placesOf(*format);
    if (!places)
        return std::nullopt;
    // Zero places stays at "0.0" and reports no repeat, so the decrease key turns off.
    if (*places == 0)
        return FormatStep{"0.0", false};
    return FormatStep{formatWith(*places - 1), true};
}

CalcKeypadController::CalcKeypadController(FieldEditor* fieldController)
    : KeypadController(fieldController)
    , background_(new KeypadPanel(keypadView()))
    , increaseButton_(KeypadButton::initWithFrame({}, KeypadFonts::keypadBigFont(), QString::fromUtf8("◀︎.00"),
                                                  keypadView()))
    , decreaseButton_(KeypadButton::initWithFrame({}, KeypadFonts::keypadBigFont(), QString::fromUtf8(".0 ▶︎"),
                                                  keypadView()))
{
    keypadView()->setObjectName("keypad");
    QObject::connect(increaseButton_, &KeypadButton::clicked, keypadView(), [this] { increase(); });
    QObject::connect(decreaseButton_, &KeypadButton::clicked, keypadView(), [this] { decrease(); });
}

void CalcKeypadController::createButtonsInRect(const QRectF& rect)
{
    background_->setGeometry(rect.toRect());
    // Each key is two lines of the big font tall and a third of the width wide, with ninth-width
    // gaps: for w = 900 the keys start 100 and 500 from the left, each 300 wide, leaving 200 on
    // the right.
    const float b = 2 * float(QFontMetricsF(KeypadFonts::keypadBigFont()).height());
    const float w = float(rect.width());
    // Centres the keys vertically in the rectangle.
    const double y = rect.y() + (rect.height() - b) / 2;
    increaseButton_->setFrame(QRectF(rect.x() + w / 9, y, w / 3, b));
    decreaseButton_->setFrame(QRectF(rect.x() + w / 9 + w / 3 + w / 9, y, w / 3, b));
    refreshButtons();
}

void CalcKeypadController::unitsChanged(const Units*)
{
    refreshButtons();
}

bool CalcKeypadController::isMoney() const
{
    const ValuePtr value = fieldController() ? fieldController()->currentValue() : nullptr;
    return value && value->dataType() == "money";
}

void CalcKeypadController::increase()
{
    if (!fieldController())
        return;
    const std::optional<FormatStep> step = moreDecimals(fieldController()->format(), isMoney());
    if (step) {
        fieldController()->changeFormat(step->format);
        increaseButton_->setEnabled(step->canRepeat);
    }
    // Any press of increase makes fewer possible again, even when no step was taken.
    decreaseButton_->setEnabled(true);
}

void CalcKeypadController::decrease()
{
    if (!fieldController())
        return;
    const std::optional<FormatStep> step = fewerDecimals(fieldController()->format(), isMoney());
    if (step) {
        fieldController()->changeFormat(step->format);
        decreaseButton_->setEnabled(step->canRepeat);
    }
    increaseButton_->setEnabled(true);
}

void CalcKeypadController::refreshButtons()
{
    // Entry types whose values have no decimal places to choose; for these, both keys are hidden.
    static const std::set<std::string> kNoDecimals = {"feet", "inches", "date", "dateTime", "time",
                                                      "d h:m", "h:m", "y m d", "text"};
    const Units* units = fieldController() ? fieldController()->currentUnits() : nullptr;
    const bool hidden = units && kNoDecimals.count(units->entry);
    increaseButton_->setVisible(!hidden);
    decreaseButton_->setVisible(!hidden);
    // An absent format counts as empty, which matches neither limit below, so both keys are
    // enabled.
    const std::string format = fieldController() ? fieldController()->format().value_or("") : "";
    // The increase limit is "0.2" for money and "0.10" otherwise; decrease stops at "0.0" for
    // both.
    increaseButton_->setEnabled(format != (isMoney() ? "0.2" : "0.10"));
    decreaseButton_->setEnabled(format != "0.0");
}

} // namespace fb
