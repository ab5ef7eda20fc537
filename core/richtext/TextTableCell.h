// One table cell: a child block of the table block with its alignment and fill.
#pragma once

#include "core/base/Color.h"
#include "core/richtext/Geometry.h"

#include <optional>

namespace fb {

class TextBlock;
class TextTable;

enum VerticalAlignment { VAlignTop = 5, VAlignMiddle = 6, VAlignBottom = 7 };

class TextTableCell {
public:
    // Opens the cell's block as a child of the table block.
    TextTableCell(TextBlock* tableBlock, Point origin, Size size, int alignment, int verticalAlignment,
                  std::optional<Color> fillColor);

    void finish();
    void normalizeHeight(double height);
    void shiftRight(double dx);
    Rect cellOuterRectangle(double hPadding, double vPadding, double borderWidth) const;
    // Gives the cell's first line its background and border rectangle.
    void drawBorder(const TextTable& table);

    int alignment() const { return alignment_; }
    int verticalAlignment() const { return verticalAlignment_; }
    TextBlock* cellBlock() const { return cellBlock_; }
    const std::optional<Color>& fillColor() const { return fillColor_; }

private:
    int alignment_;
    int verticalAlignment_;
    TextBlock* cellBlock_; // owned by the table block
    std::optional<Color> fillColor_;
};

} // namespace fb
