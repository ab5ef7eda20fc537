/*
 * Builds the thirteen keys of the number grid once, each tap sending its key code, and places them
 * in three columns and four rows on every layout. The static helpers let other keypads build and
 * place the same keys with their own handler.
 */
#include "ui/keypads/NumericKeypadController.h"

#include "ui/keypads/KeyCodes.h"
#include "ui/keypads/KeypadButton.h"
#include "ui/keypads/KeypadFonts.h"
#include "ui/keypads/KeypadPanel.h"

#include <QWidget>

namespace fb {
namespace {

struct Key {
    const char* title;
    int code;
};

// In reading order; the last two share the bottom right cell.
constexpr Key kKeys[] = {
    {"7", 7}, {"8", 8}, {"9", 9}, {"4", 4},
    {"5", 5}, {"6", 6}, {"1", 1}, {"2", 2},
    {"3", 3}, {"0", 0}, {".", KeyCode::kPoint}, {"±", KeyCode::kPlusMinus}, {"␡", KeyCode::kDelete},
};

} // namespace

NumericKeypadController::NumericKeypadController(FieldEditor* fieldController)
    : KeypadController(fieldController)
    , keys_(makeKeys(keypadView(), [this](int code) { send(code); }))
{
    keypadView()->setObjectName("keypad");
}

std::vector<KeypadButton*> NumericKeypadController::makeKeys(QWidget* parent, const std::function<void(int)>& onKey)
{
    std::vector<KeypadButton*> keys;
    for (const Key& key : kKeys) {
        auto* button =
            KeypadButton::initWithFrame({}, KeypadFonts::keypadBigFont(), QString::fromUtf8(key.title), parent);
        // Sign and delete are the function keys and get the orange background.
        if (key.code == KeyCode::kPlusMinus || key.code == KeyCode::kDelete)
            button->setBackgroundColor(KeypadPanel::functionOrange());
        if (key.code == KeyCode::kDelete)
            KeypadPanel::showEraseSign(button);
        // The code is captured by value, so each key still sends its own code after makeKeys has
        // returned.
        QObject::connect(button, &KeypadButton::clicked, parent, [onKey, code = key.code] { onKey(code); });
        keys.push_back(button);
    }
    return keys;
}

void NumericKeypadController::createButtonsInRect(const QRectF& rect)
{
    layoutKeys(keys_, rect);
}

void NumericKeypadController::layoutKeys(const std::vector<KeypadButton*>& keys, const QRectF& rect)
{
    const float w = float(rect.width()) / 3;
    const float h = float(rect.height()) / 4;
    for (std::size_t i = 0; i < keys.size(); ++i) {
        // Indexes past 11 are clamped to the bottom right cell; key 11 keeps the left half of it
        // and key 12 takes the right half. With a 300 by 400 rect, w is 100 and h is 100: ± spans
        // x 200 to 250 and delete 250 to 300, both from y 300.
        const int row = int(std::min<std::size_t>(i, 11) / 3);
        const int column = int(std::min<std::size_t>(i, 11) % 3);
        QRectF frame(rect.x() + column * w, rect.y() + row * h, w, h);
        if (i == 11)
            frame.setWidth(w / 2);
        else if (i == 12)
            frame = QRectF(rect.x() + 2.5 * w, rect.y() + 3 * h, w / 2, h);
        keys[i]->setFrame(frame);
        keys[i]->show();
    }
}

} // namespace fb
