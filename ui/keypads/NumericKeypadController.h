// Decimal numbers, money and text codes: the digits, the point, the sign
// and delete, in a grid of three columns and four rows.
#pragma once

#include "ui/keypads/KeypadController.h"

#include <vector>

namespace fb {

class KeypadButton;

class NumericKeypadController : public KeypadController {
public:
    explicit NumericKeypadController(FieldEditor* fieldController);

    void createButtonsInRect(const QRectF& rect) override;

private:
    std::vector<KeypadButton*> keys_;
};

} // namespace fb
