// The fonts keypads are built with: the body text size P times a factor of
// the key's kind, times the font factor the topic screen chooses from the
// width of its area. One setting for the whole program.
#pragma once

#include <QFont>

namespace fb::KeypadFonts {

void setFontFactor(double factor);
double fontFactor();

QFont keypadHugeFont();
QFont keypadBigFont();
QFont keypadSmallFont();
QFont keypadVerySmallFont();
QFont keypadTinyFont();

} // namespace fb::KeypadFonts
