// The stand-alone calculator as the root controller's overlay: the
// calculator screen fills it, and "Close" slides it away.
#pragma once

#include "ui/shell/Overlay.h"

namespace fb {

class Calculator;

class CalculatorOverlay : public Overlay {
    Q_OBJECT

public:
    explicit CalculatorOverlay(CalcLibraryController* libraryController);

    std::string overlayName() const override { return "calculator"; }
    Calculator* calculator() const { return calculator_; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    Calculator* calculator_;
};

// Lets the root controller show the calculator (showCalculator).
void registerCalculator(CalcLibraryController& libraryController);

} // namespace fb
