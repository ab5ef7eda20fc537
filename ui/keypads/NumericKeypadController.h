// Decimal numbers, money and text codes: the digits, the point, the sign
// and delete, in a grid of three columns and four rows.
#pragma once

#include "ui/keypads/KeypadController.h"

#include <functional>
#include <vector>

namespace fb {

class KeypadButton;

class NumericKeypadController : public KeypadController {
public:
    explicit NumericKeypadController(FieldEditor* fieldController);

    void createButtonsInRect(const QRectF& rect) override;

    // The keys of the grid, in reading order, on parent; a tap calls onKey
    // with the key's code. Other keypads that type numbers share them.
    static std::vector<KeypadButton*> makeKeys(QWidget* parent, const std::function<void(int)>& onKey);
    // Lays keys made by makeKeys out in rect and shows them.
    static void layoutKeys(const std::vector<KeypadButton*>& keys, const QRectF& rect);

private:
    std::vector<KeypadButton*> keys_;
};

} // namespace fb
