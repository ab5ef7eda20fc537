// The fonts and measures every field row is laid out with. They are one
// setting for the whole program: the topic screen sets the body text size
// and the font factor (from the area's width) before each layout pass.
#pragma once

#include <QFont>
#include <QSizeF>

#include <string>

namespace fb {

class FieldFonts {
public:
    // P, the body text size, and the system font's size, both in points.
    static void setTextSizes(double bodyTextSize, double systemFontSize);
    // Also makes separators one point thick on screens of scale 1, where
    // half a point would blur.
    static void resetFontFactor(double factor);
    static double stdFontFactor();
    static double separatorThickness();

    static QFont labelFont();
    static QFont boldLabelFont();
    static QFont valueFont();
    static QFont numericFont();
    static QFont numericActiveFont();
    static QFont unitsFont();
    static QFont unitsActiveFont();
    static QFont textFont();

    static QSizeF numericSize();
    static QSizeF numericActiveSize();
    static QSizeF clearSize();
    static QSizeF unitsSize();
    static QSizeF unitsActiveSize();
    static QSizeF labelSize();
    static QSizeF labelSizeWithString(const std::string& label);
    // The lines the label takes when it wraps at word breaks in the width.
    static int labelLinesInWidth(const std::string& label, double width);
    // The height a value takes in the width: one line where it fits shrunk
    // to the least scale, else the lines it wraps to at its full size.
    static double valueHeightInWidth(const std::string& value, double width, double minimumScale);

    static double leftBorder();
    static double rightBorder();
    static double spacing();
    // A quarter of a label line, under an active row's keypad.
    static double bottomBorder();

    // Measures of a font in points.
    static QSizeF textSize(const QString& text, const QFont& font);
    static double lineHeight(const QFont& font);
    static double ascender(const QFont& font);
    static double capHeight(const QFont& font);
};

} // namespace fb
