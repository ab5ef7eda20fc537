/*
 * Builds a table inside the layout tree. The constructor opens an unbounded table block one point
 * below the origin, holding a placeholder line. Rows stack, each starting where the previous one
 * ended, and cells take their widths from a per-column memory shared by all rows. The expected
 * order is newRow, then newCellWidth and endCell for each cell, then endRow, and finishTable once
 * at the end to settle the height and centre the table.
 */
#include "core/richtext/TextTable.h"

#include "core/richtext/TextBlock.h"

#include <algorithm>
#include <cmath>

namespace fb {

TextTable::TextTable(TextBlock* enclosing, Point origin, std::optional<Color> fillColor,
                     std::optional<Color> strokeColor, double borderWidth, double padding)
    : fillColor_(fillColor), strokeColor_(strokeColor), borderWidth_(borderWidth), hPadding_(padding),
      vPadding_(padding * 0.5)
{
    // A height of -1 leaves the table block unbounded, so it grows with its rows.
    enclosing->newBlock({origin.x, origin.y + 1}, {enclosing->size().width, -1});
    tableBlock_ = enclosing->currentBlock();
    // With no view, the placeholder line takes the system body font.
    tableBlock_->newLine(nullptr, 0, 0);
    tableLine_ = tableBlock_->currentLine();
}

void TextTable::newRow()
{
    // The first row is inset by half the border on both axes.
    Point origin{tableBlock_->origin().x + borderWidth_ / 2, tableBlock_->origin().y + borderWidth_ / 2};
    if (!rows_.empty())
        origin = rows_.back()->nextOrigin(*this);
    rows_.push_back(std::make_unique<TextTableRow>(origin, Size{tableBlock_->size().width - borderWidth_, -1}));
    currentRow_ = rows_.back().get();
    // Starting at -1 makes the first newCellWidth use column 0.
    cellIndex_ = -1;
}

void TextTable::endRow()
{
    if (currentRow_)
        currentRow_->finishWithParent(*this);
}

double TextTable::checkCellWidth(double width)
{
    const auto column = std::size_t(cellIndex_);
    // A positive width is recorded for its column. Otherwise the width from an earlier row is
    // reused, and a never-seen column falls back to 50.
    if (width > 0) {
        if (column < cellWidths_.size())
            cellWidths_[column] = width;
        else
            cellWidths_.push_back(width);
        return width;
    }
    if (column < cellWidths_.size())
        return cellWidths_[column];
    cellWidths_.push_back(50);
    return 50;
}

TextTableCell* TextTable::newCellWidth(double width, int alignment, int verticalAlignent,
                                       std::optional<Color> fillColor)
{
    if (!currentRow_)
        return nullptr;
    ++cellIndex_;
    const double units = checkCellWidth(width);
    // 300 units span the block. For example, a 600-wide block turns 100 units into 200, with any
    // fraction dropped.
    const double outerWidth = std::trunc(units * (tableBlock_->size().width / 300));
    return currentRow_->newCellWithParent(*this, {outerWidth, -1}, alignment, verticalAlignent, fillColor);
}

void TextTable::endCell()
{
    if (currentRow_)
        currentRow_->finishCell();
}

float TextTable::tableWidth() const
{
    float widest = 0;
    for (const auto& row : rows_)
        widest = std::max(widest, row->rowWidth(*this));
    return widest;
}

void TextTable::finishTable()
{
    tableBlock_->finish();
    // The height grows by hPadding plus one and a half border widths.
    tableBlock_->changeHeight(tableBlock_->size().height + hPadding_ + 1.5 * borderWidth_, VAlignTop);
    // The table is centred by shifting it right by half the width its widest row leaves unused.
    // For example, a 600-wide block with a 500-wide table shifts by 50.
    tableBlock_->shiftRight(float((float(tableBlock_->size().width) - tableWidth()) * 0.5f));
}

} // namespace fb
