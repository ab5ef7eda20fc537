// The number of decimal places of a calculated result: one key for more,
// one for fewer. Formats read "0.N", N decimal places; an empty format is
// the automatic one. Lengths, dates, durations and texts have no decimals
// to choose, and their keypad shows no keys.
#pragma once

#include "ui/keypads/KeypadController.h"

#include <optional>
#include <string>

namespace fb {

class KeypadButton;
class KeypadPanel;

class CalcKeypadController : public KeypadController {
public:
    explicit CalcKeypadController(FieldEditor* fieldController);

    void createButtonsInRect(const QRectF& rect) override;
    void unitsChanged(const Units* units) override;

    void increase();
    void decrease();

    KeypadButton* increaseButton() const { return increaseButton_; }
    KeypadButton* decreaseButton() const { return decreaseButton_; }

private:
    void refreshButtons();
    bool isMoney() const;

    KeypadPanel* background_;
    KeypadButton* increaseButton_;
    KeypadButton* decreaseButton_;
};

// The format one more, or one fewer, decimal place gives, with whether the
// key that made it can go further; none where the format stays. Money goes
// straight to two places or none.
struct FormatStep {
    std::string format;
    bool canRepeat;
};
std::optional<FormatStep> moreDecimals(const std::optional<std::string>& format, bool money);
std::optional<FormatStep> fewerDecimals(const std::optional<std::string>& format, bool money);

} // namespace fb
