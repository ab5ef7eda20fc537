/*
 * Builds the feet and inch keypads: a segmented control above two panels, one of digits and one of
 * fractions. The fraction panel slides in from the right over the digits. The constructor makes
 * every key once; createButtonsInRect only places them, indexing by the order in which they were
 * pushed into the key vectors. Tapping a segment changes the panel and sends that segment's mode
 * code. startOver and showSegmentFor only change what is shown.
 */
#include "ui/keypads/LengthKeypadController.h"

#include "ui/keypads/FractionButton.h"
#include "ui/keypads/KeyCodes.h"
#include "ui/keypads/KeypadButton.h"
#include "ui/keypads/KeypadFonts.h"
#include "ui/keypads/KeypadPanel.h"
#include "ui/keypads/SegmentedControl.h"

#include <QPropertyAnimation>

#include <algorithm>
#include <numeric>

namespace fb {
namespace {

// The digits are listed row by row: 7 8 9, 4 5 6, 1 2 3, then 0.
constexpr const char* kDigits[] = {"7", "8", "9", "4", "5", "6", "1", "2", "3", "0"};

// Where each fraction key sits: its row of the panel and its x and width in
// quarter-width columns.
struct FractionPlace {
    int sixteenths;
    int row;
    double x, width;
};

// Take {12, 0, 2.5, 1}: 3/4 on the first row, two and a half columns in, one column wide. The
// third row's sixteenths are half a column wide, so eight fit across.
constexpr FractionPlace kFractions[] = {
    {4, 0, 0.5, 1}, {8, 0, 1.5, 1}, {12, 0, 2.5, 1},
    {2, 1, 0, 1},   {6, 1, 1, 1},   {10, 1, 2, 1},  {14, 1, 3, 1},
    {1, 2, 0, 0.5}, {3, 2, 0.5, 0.5}, {5, 2, 1, 0.5}, {7, 2, 1.5, 0.5},
    {9, 2, 2, 0.5}, {11, 2, 2.5, 0.5}, {13, 2, 3, 0.5}, {15, 2, 3.5, 0.5},
};

} // namespace

LengthKeypadController::LengthKeypadController(FieldEditor* fieldController, const QStringList& segments,
                                               std::vector<int> modes)
    : KeypadController(fieldController)
    , modes_(std::move(modes))
    , background_(new KeypadPanel(keypadView()))
    , segmentControl_(new SegmentedControl(segments + QStringList{"Fraction"}, keypadView()))
    , digitView_(new QWidget(keypadView()))
    , fractionView_(new KeypadPanel(keypadView()))
{
    keypadView()->setObjectName("keypad");
    digitView_->setObjectName("digitPanel");
    fractionView_->setObjectName("fractionPanel");
    segmentControl_->setTintColor(Qt::darkGray);
    segmentControl_->setSelectedSegmentIndex(0);
    QObject::connect(segmentControl_, &SegmentedControl::valueChanged, keypadView(),
                     [this](int index) { segmentChosen(index); });

    const QFont big = KeypadFonts::keypadBigFont();
    for (const char* digit : kDigits)
        addKey(digitView_, digit, big, QString(digit).toInt());
    addKey(digitView_, "±", big, KeyCode::kPlusMinus)->setBackgroundColor(KeypadPanel::functionOrange());
    KeypadButton* digitDelete = addKey(digitView_, "␡", big, KeyCode::kDelete);
    digitDelete->setBackgroundColor(KeypadPanel::functionOrange());
    KeypadPanel::showEraseSign(digitDelete);

    for (const FractionPlace& place : kFractions)
        addFraction(place.sixteenths, place.row == 2 ? KeypadFonts::keypadVerySmallFont()
                                                     : KeypadFonts::keypadSmallFont());
    // This 0 sends kFraction0, so, like the fraction keys, it also calls fractionChosen.
    addKey(fractionView_, "0", big, KeyCode::kFraction0)->setBackgroundColor(KeypadPanel::zeroYellow());
    addKey(fractionView_, "±", big, KeyCode::kPlusMinus)->setBackgroundColor(KeypadPanel::functionOrange());
    KeypadButton* fractionDelete = addKey(fractionView_, "␡", big, KeyCode::kDelete);
    fractionDelete->setBackgroundColor(KeypadPanel::functionOrange());
    KeypadPanel::showEraseSign(fractionDelete);
    fractionView_->hide();
}

KeypadButton* LengthKeypadController::addKey(QWidget* panel, const QString& title, const QFont& font, int code)
{
    auto* key = KeypadButton::initWithFrame({}, font, title, panel);
    QObject::connect(key, &KeypadButton::clicked, keypadView(), [this, code] {
        send(code);
        if (KeyCode::isFraction(code))
            fractionChosen();
    });
    (panel == digitView_ ? digitKeys_ : fractionKeys_).push_back(key);
    return key;
}

void LengthKeypadController::addFraction(int sixteenths, const QFont& font)
{
    // Each fraction is reduced to lowest terms: 12 sixteenths has gcd 4, giving 3/4 and code 212.
    // Odd counts stay over 16.
    const int divisor = std::gcd(sixteenths, 16);
    auto* key = FractionButton::initWithFrame({}, font, QString::number(sixteenths / divisor),
                                              QString::number(16 / divisor), fractionView_);
    const int code = KeyCode::kFraction0 + sixteenths;
    QObject::connect(key, &KeypadButton::clicked, keypadView(), [this, code] {
        send(code);
        fractionChosen();
    });
    fractionKeys_.push_back(key);
}

void LengthKeypadController::createButtonsInRect(const QRectF& rect)
{
    // Any running slide is ended first, so it cannot move the fraction panel after the new
    // geometry is set.
    finishSlide();
    const float cw = float(rect.width()) / 4;
    // The area has five rows: the segmented control, then four rows of keys. Fraction keys use
    // quarter columns (cw) and digit keys use thirds (kw).
    const float d = float(rect.height()) / 5;
    width_ = rect.width();
    rowHeight_ = d;
    background_->setGeometry(rect.toRect());
    segmentControl_->setGeometry(
        QRectF(rect.x() + 0.15 * cw, rect.y() + 0.15 * d, 3.7 * cw, 0.7 * d).toRect());
    segmentControl_->setFont(KeypadFonts::keypadSmallFont());

    const QRectF panel(0, d, rect.width(), rect.height());
    digitView_->setGeometry(panel.toRect());
    const float kw = float(rect.width()) / 3;
    for (std::size_t i = 0; i < digitKeys_.size(); ++i) {
        const auto row = int(i / 3);
        const auto column = int(i % 3);
        // Twelve digit keys make four rows of three: index 9, the 0, sits at row 3, column 0, with
        // ± and delete beside it.
        digitKeys_[i]->setFrame(QRectF(column * kw, row * d, kw, d));
    }

    digitView_->setVisible(!fractionShown_);
    // When hidden, the fraction panel waits one full width to the right, where the slide starts.
    fractionView_->setGeometry(panel.translated(fractionShown_ ? 0 : rect.width(), 0).toRect());
    std::size_t i = 0;
    for (const FractionPlace& place : kFractions)
        fractionKeys_[i++]->setFrame(QRectF(place.x * cw, place.row * d, place.width * cw, d));
    // These are the three keys added after the fractions: 0 spanning two columns, then ± and
    // delete.
    fractionKeys_[i++]->setFrame(QRectF(0, 3 * d, 2 * cw, d));
    fractionKeys_[i++]->setFrame(QRectF(2 * cw, 3 * d, cw, d));
    fractionKeys_[i++]->setFrame(QRectF(3 * cw, 3 * d, cw, d));
    fractionView_->raise();
}

void LengthKeypadController::segmentChosen(int index)
{
    // On the feet keypad, index 2 is the fraction segment and sends 303, while index 1 sends 302.
    const bool fraction = index == int(modes_.size());
    showFraction(fraction);
    send(fraction ? KeyCode::kFractionMode : modes_[std::size_t(index)]);
}

void LengthKeypadController::showSegment(int index)
{
    segmentControl_->setSelectedSegmentIndex(index);
    showFraction(index == int(modes_.size()));
}

void LengthKeypadController::startOver() { showSegment(0); }

void LengthKeypadController::showSegmentFor(std::int64_t code)
{
    if (code == KeyCode::kFractionMode) {
        showSegment(int(modes_.size()));
        return;
    }
    // A code that is not one of the modes, such as 301 on the inch keypad, leaves the segment
    // unchanged.
    const auto mode = std::find(modes_.begin(), modes_.end(), code);
    if (mode != modes_.end())
        showSegment(int(mode - modes_.begin()));
}

void LengthKeypadController::showFraction(bool show)
{
    if (show == fractionShown_)
        return;
    // Ending the earlier slide lets its finished handler set visibility before this slide begins.
    finishSlide();
    fractionShown_ = show;
    const QPoint in{0, int(rowHeight_)};
    const QPoint out{int(width_), int(rowHeight_)};
    auto* slide = new QPropertyAnimation(fractionView_, "pos", fractionView_);
    slide->setDuration(kSlide);
    slide->setStartValue(show ? out : in);
    slide->setEndValue(show ? in : out);
    // The panel moves to its start position at once, before the animation's first frame.
    fractionView_->move(show ? out : in);
    fractionView_->show();
    // Only the panel in front is shown once the slide is over: keys hidden
    // behind it would still be found by name and read out.
    if (!show)
        digitView_->show();
    QObject::connect(slide, &QAbstractAnimation::finished, fractionView_, [this] {
        fractionView_->setVisible(fractionShown_);
        digitView_->setVisible(!fractionShown_);
    });
    slide_ = slide;
    slide->start(QAbstractAnimation::DeleteWhenStopped);
}

void LengthKeypadController::finishSlide()
{
    if (slide_)
        slide_->setCurrentTime(slide_->totalDuration());
}

FeetKeypadController::FeetKeypadController(FieldEditor* fieldController)
    : LengthKeypadController(fieldController, {"Feet", "Inches"}, {KeyCode::kFeetMode, KeyCode::kInchesMode})
{
}

InchesKeypadController::InchesKeypadController(FieldEditor* fieldController)
    : LengthKeypadController(fieldController, {"Inches"}, {KeyCode::kInchesMode})
{
}

void InchesKeypadController::fractionChosen()
{
    // The only mode segment is Inches, so after a fraction the inch keypad shows its digits again.
    // No mode code is sent.
    showSegment(0);
}

} // namespace fb
