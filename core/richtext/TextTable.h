// One table of the markup: colours, border, padding, remembered column widths
// and rows. The table lives in a block of its own inside the block where it
// starts; its cells are child blocks of that block.
#pragma once

#include "core/base/Color.h"
#include "core/richtext/Geometry.h"
#include "core/richtext/TextTableRow.h"

#include <memory>
#include <optional>
#include <vector>

namespace fb {

class TextBlock;
class TextLine;

class TextTable {
public:
    // Opens the table block in `enclosing` just below `origin`, with its empty placeholder line.
    TextTable(TextBlock* enclosing, Point origin, std::optional<Color> fillColor, std::optional<Color> strokeColor,
              double borderWidth, double padding);

    void newRow();
    void endRow();
    // The new cell, or none when no row is open. Widths are in table units,
    // 300 being the width of the table block.
    TextTableCell* newCellWidth(double width, int alignment, int verticalAlignent, std::optional<Color> fillColor);
    void endCell();
    void finishTable();
    float tableWidth() const;
    double checkCellWidth(double width);

    int cellIndex() const { return cellIndex_; }
    const std::optional<Color>& fillColor() const { return fillColor_; }
    const std::optional<Color>& strokeColor() const { return strokeColor_; }
    double borderWidth() const { return borderWidth_; }
    double hPadding() const { return hPadding_; }
    double vPadding() const { return vPadding_; }
    TextBlock* tableBlock() const { return tableBlock_; }
    TextLine* tableLine() const { return tableLine_; }
    TextTableRow* currentRow() const { return currentRow_; }
    const std::vector<std::unique_ptr<TextTableRow>>& rows() const { return rows_; }
    const std::vector<double>& cellWidths() const { return cellWidths_; }

private:
    int cellIndex_ = -1;
    std::optional<Color> fillColor_, strokeColor_;
    double borderWidth_;
    double hPadding_;
    double vPadding_;
    TextBlock* tableBlock_; // owned by the layout tree, like the placeholder line
    TextLine* tableLine_;
    TextTableRow* currentRow_ = nullptr;
    std::vector<std::unique_ptr<TextTableRow>> rows_;
    std::vector<double> cellWidths_;
};

} // namespace fb
