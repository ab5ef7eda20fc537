// What the feet and the inch keypads share: a segmented control choosing
// the part of the length being typed, over a panel of digit keys and a
// panel of fraction keys that slides in from the right when "Fraction" is
// chosen. The keys are made once; each layout only moves them, so the
// chosen segment and the open panel outlive a relayout of the row.
#pragma once

#include "ui/keypads/KeypadController.h"
#include "ui/keypads/KeypadPanel.h"

#include <QPointer>
#include <QStringList>

#include <vector>

class QPropertyAnimation;

namespace fb {

class KeypadButton;
class SegmentedControl;

class LengthKeypadController : public KeypadController {
public:
    void createButtonsInRect(const QRectF& rect) override;
    void startOver() override;
    void showSegmentFor(std::int64_t code) override;

    SegmentedControl* segmentControl() const { return segmentControl_; }
    QWidget* digitView() const { return digitView_; }
    QWidget* fractionView() const { return fractionView_; }
    bool fractionShown() const { return fractionShown_; }

    static constexpr int kSlide = 100;

protected:
    // The segments before "Fraction", each with the mode code it sends.
    LengthKeypadController(FieldEditor* fieldController, const QStringList& segments, std::vector<int> modes);
    // After a fraction key.
    virtual void fractionChosen() {}
    // Selects a segment as a tap on it does, without sending its code.
    void showSegment(int index);

private:
    void segmentChosen(int index);
    void showFraction(bool show);
    void finishSlide();
    KeypadButton* addKey(QWidget* panel, const QString& title, const QFont& font, int code);
    void addFraction(int sixteenths, const QFont& font);

    std::vector<int> modes_;
    KeypadPanel* background_;
    SegmentedControl* segmentControl_;
    QWidget* digitView_;
    KeypadPanel* fractionView_;
    std::vector<KeypadButton*> digitKeys_;
    std::vector<KeypadButton*> fractionKeys_;
    bool fractionShown_ = false;
    QPointer<QPropertyAnimation> slide_;
    double width_ = 0;
    double rowHeight_ = 0;
};

// Feet, inches and sixteenths of a length in feet.
class FeetKeypadController : public LengthKeypadController {
public:
    explicit FeetKeypadController(FieldEditor* fieldController);
};

// Inches and sixteenths of a length in inches. A fraction key completes the
// inches, so the keypad goes back to the inch digits, which is where the
// next digit goes.
class InchesKeypadController : public LengthKeypadController {
public:
    explicit InchesKeypadController(FieldEditor* fieldController);

protected:
    void fractionChosen() override;
};

} // namespace fb
