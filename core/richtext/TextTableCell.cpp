/*
 * Wraps one table cell around a child block that the constructor opens in the table block; the
 * cell keeps only a pointer to that child and forwards finishing, height changes and shifts to it.
 * The row calls finish, then normalizeHeight with the row's tallest content height, then
 * drawBorder, which hands the cell's outer rectangle to the first line among the block's children.
 */
#include "core/richtext/TextTableCell.h"

#include "core/richtext/TextBlock.h"
#include "core/richtext/TextTable.h"

namespace fb {

TextTableCell::TextTableCell(TextBlock* tableBlock, Point origin, Size size, int alignment, int verticalAlignment,
                             std::optional<Color> fillColor)
    : alignment_(alignment), verticalAlignment_(verticalAlignment), fillColor_(fillColor)
{
    tableBlock->newBlock(origin, size);
    // Relies on newBlock having made the new child the table block's current block.
    cellBlock_ = tableBlock->currentBlock();
}

void TextTableCell::finish()
{
    cellBlock_->finish();
}

void TextTableCell::normalizeHeight(double height)
{
    cellBlock_->changeHeight(height, verticalAlignment_);
}

void TextTableCell::shiftRight(double dx)
{
    cellBlock_->shiftRight(dx);
}

Rect TextTableCell::cellOuterRectangle(double hPadding, double vPadding, double borderWidth) const
{
    const Point o = cellBlock_->origin();
    const Size s = cellBlock_->size();
    // The outer rectangle adds padding on both sides and one border width: origin (10,20), size
    // 100x30, padding 4 and 3, border 1 give (6,17) and 109x37.
    return {{o.x - hPadding, o.y - vPadding},
            {s.width + 2 * hPadding + borderWidth, s.height + 2 * vPadding + borderWidth}};
}

void TextTableCell::drawBorder(const TextTable& table)
{
    for (const auto& child : cellBlock_->blocks()) {
        // A cell whose block holds no line child gets no border; the fill falls back to the
        // table's when the cell has none.
        if (auto line = std::get_if<std::unique_ptr<TextLine>>(&child)) {
            (*line)->drawBorder(cellOuterRectangle(table.hPadding(), table.vPadding(), table.borderWidth()),
                                table.borderWidth(), table.strokeColor(), fillColor_ ? fillColor_ : table.fillColor());
            return;
        }
    }
}

} // namespace fb
