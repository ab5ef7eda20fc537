/*
 * Builds a panel that holds a segmented control with its first segment selected, above twelve
 * keys: ten digits in phone order, then the function key and delete, both orange. Every key
 * reports its code through keyTapped. layoutIn only sets geometry, so it can run any number of
 * times without rebuilding anything.
 */
#include "ui/keypads/SegmentedDigitPanel.h"

#include "ui/keypads/KeyCodes.h"
#include "ui/keypads/KeypadButton.h"
#include "ui/keypads/KeypadFonts.h"
#include "ui/keypads/SegmentedControl.h"

namespace fb {
namespace {

// This is the order in which keys fill the rows three at a time: 7 8 9, 4 5 6, 1 2 3. The 0 goes
// to the left of the fourth row, followed by the function key and delete.
constexpr int kDigits[] = {7, 8, 9, 4, 5, 6, 1, 2, 3, 0};

} // namespace

SegmentedDigitPanel::SegmentedDigitPanel(const QStringList& segments, const QString& functionTitle,
                                         int functionCode, QWidget* parent)
    : KeypadPanel(parent), segmentControl_(new SegmentedControl(segments, this))
{
    segmentControl_->setTintColor(Qt::darkGray);
    segmentControl_->setSelectedSegmentIndex(0);
    for (const int digit : kDigits)
        addKey(QString::number(digit), digit);
    addKey(functionTitle, functionCode)->setBackgroundColor(functionOrange());
    KeypadButton* deleteKey = addKey("␡", KeyCode::kDelete);
    deleteKey->setBackgroundColor(functionOrange());
    showEraseSign(deleteKey);
}

KeypadButton* SegmentedDigitPanel::addKey(const QString& title, int code)
{
    auto* key = KeypadButton::initWithFrame({}, KeypadFonts::keypadBigFont(), title, this);
    QObject::connect(key, &KeypadButton::clicked, this, [this, code] {
        // When keyTapped is unset, taps are dropped.
        if (keyTapped)
            keyTapped(code);
    });
    keys_.push_back(key);
    return key;
}

void SegmentedDigitPanel::layoutIn(const QRectF& rect)
{
    const float width = float(rect.width()) / 4;
    const float row = float(rect.height()) / 5;
    // The control is inset by 0.15 of a quarter-width and of a row on each side, which makes it
    // 3.7 quarters wide and 0.7 rows high, centred in the first row.
    segmentControl_->setGeometry(
        QRectF(rect.x() + 0.15 * width, rect.y() + 0.15 * row, 3.7 * width, 0.7 * row).toRect());
    segmentControl_->setFont(KeypadFonts::keypadSmallFont());
    const float keyWidth = float(rect.width()) / 3;
    for (std::size_t i = 0; i < keys_.size(); ++i) {
        const auto column = float(i % 3);
        // Key i goes to column i % 3 and row i / 3 + 1, below the control's row. Key 10, the
        // function key, lands in row 4, column 1.
        const auto line = float(i / 3 + 1);
        keys_[i]->setFrame(QRectF(rect.x() + column * keyWidth, rect.y() + line * row, keyWidth, row));
    }
}

} // namespace fb
