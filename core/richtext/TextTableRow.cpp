/*
 * Lays out one table row's cells left to right and evens their heights when the row ends. Each new
 * cell's block starts one padding in from the row origin, or right after the previous cell's outer
 * rectangle. finishWithParent takes the tallest block, sets the row height with padding and
 * border, stretches every cell to that height and then draws the borders. nextOrigin places the
 * next row directly below.
 */
#include "core/richtext/TextTableRow.h"

#include "core/richtext/TextBlock.h"
#include "core/richtext/TextTable.h"

#include <algorithm>

namespace fb {

TextTableCell* TextTableRow::newCellWithParent(const TextTable& table, Size size, int alignment,
                                               int verticalAlignment, std::optional<Color> fillColor)
{
    Point at{origin_.x + table.hPadding(), origin_.y + table.vPadding()};
    if (!cells_.empty()) {
        const TextBlock* previous = cells_.back()->cellBlock();
        // Previous block at x 14 with width 80, padding 4 and border 1 puts this one at 14 + 80 +
        // 8 + 1 = 103, on the same y.
        at = {previous->origin().x + previous->size().width + 2 * table.hPadding() + table.borderWidth(),
              previous->origin().y};
    }
    // Content width is the outer width less padding on both sides and one border: 100 with padding
    // 4 and border 1 gives 91.
    const Size blockSize{size.width - 2 * table.hPadding() - table.borderWidth(), -1};
    cells_.push_back(
        std::make_unique<TextTableCell>(table.tableBlock(), at, blockSize, alignment, verticalAlignment, fillColor));
    currentCell_ = cells_.back().get();
    return currentCell_;
}

void TextTableRow::finishCell()
{
    if (currentCell_)
        currentCell_->finish();
}

void TextTableRow::finishWithParent(const TextTable& table)
{
    double tallest = 0;
    for (const auto& cell : cells_)
        tallest = std::max(tallest, cell->cellBlock()->size().height);
    // With no cells the row is only padding and border tall; cells are evened to the content
    // height, without the padding.
    size_.height = tallest + 2 * table.vPadding() + table.borderWidth();
    for (const auto& cell : cells_)
        cell->normalizeHeight(tallest);
    for (const auto& cell : cells_)
        cell->drawBorder(table);
}

Point TextTableRow::nextOrigin(const TextTable&) const
{
    return {origin_.x, origin_.y + size_.height};
}

float TextTableRow::rowWidth(const TextTable& table) const
{
    if (cells_.empty())
        return 0;
    return float(cells_.back()->cellOuterRectangle(table.hPadding(), table.vPadding(), table.borderWidth()).right());
}

} // namespace fb
