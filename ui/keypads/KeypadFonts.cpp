/*
 * Each keypad font is P times a fixed scale for its kind, times a shared factor. With P 15 and
 * factor 1, the big font is 18 points and the tiny one is 7.5.
 */
#include "ui/keypads/KeypadFonts.h"

#include "ui/base/UiFonts.h"
#include "ui/keypads/KeypadController.h"

namespace fb::KeypadFonts {
namespace {

double factor = 1.0;

QFont bodyFont(double scale)
{
    return systemFont(scale * KeypadController::bodyTextSize() * factor);
}

} // namespace

void setFontFactor(double f) { factor = f; }
double fontFactor() { return factor; }

QFont keypadHugeFont() { return bodyFont(1.5); }
QFont keypadBigFont() { return bodyFont(1.2); }
QFont keypadSmallFont() { return bodyFont(0.8); }
QFont keypadVerySmallFont() { return bodyFont(0.7); }
QFont keypadTinyFont() { return bodyFont(0.5); }

} // namespace fb::KeypadFonts
