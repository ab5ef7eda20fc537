/*
 * Shows the calculator screen inside an overlay. registerCalculator gives the root controller a
 * factory for the Calculator kind that builds this overlay, and every resize stretches the
 * calculator over the whole overlay.
 */
#include "app/fieldbook/CalculatorOverlay.h"

#include "ui/shell/CalcLibraryController.h"
#include "ui/tools/Calculator.h"

namespace fb {

// The calculator's close callback calls removeOverlay, so closing the calculator takes this
// overlay away.
CalculatorOverlay::CalculatorOverlay(CalcLibraryController* libraryController)
    : Overlay(libraryController->library(), libraryController)
    , calculator_(new Calculator(libraryController->services(), [this] { removeOverlay(); }, this))
{
    setWindowTitle("Calculator");
    // The calculator dims the topic behind it itself.
    setAutoFillBackground(false);
}

void CalculatorOverlay::resizeEvent(QResizeEvent*)
{
    calculator_->setGeometry(rect());
}

void registerCalculator(CalcLibraryController& libraryController)
{
    libraryController.registerOverlay(OverlayKind::Calculator, [](CalcLibraryController* root, const std::string&) {
        return std::make_unique<CalculatorOverlay>(root);
    });
}

} // namespace fb
