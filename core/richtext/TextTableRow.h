// One table row: its cells side by side and, once ended, its height.
#pragma once

#include "core/base/Color.h"
#include "core/richtext/Geometry.h"
#include "core/richtext/TextTableCell.h"

#include <memory>
#include <optional>
#include <vector>

namespace fb {

class TextTable;

class TextTableRow {
public:
    TextTableRow(Point origin, Size size) : origin_(origin), size_(size) {}

    // `size` is the cell's outer width (and −1); the cell goes right of the previous one.
    TextTableCell* newCellWithParent(const TextTable& table, Size size, int alignment, int verticalAlignment,
                                     std::optional<Color> fillColor);
    void finishCell();
    // Makes the cells equally tall, aligns their content and gives them borders.
    void finishWithParent(const TextTable& table);
    Point nextOrigin(const TextTable& table) const;
    // The right edge of the last cell's outer rectangle.
    float rowWidth(const TextTable& table) const;

    TextTableCell* currentCell() const { return currentCell_; }
    const std::vector<std::unique_ptr<TextTableCell>>& cells() const { return cells_; }
    Point origin() const { return origin_; }
    Size size() const { return size_; }

private:
    TextTableCell* currentCell_ = nullptr;
    std::vector<std::unique_ptr<TextTableCell>> cells_;
    Point origin_;
    Size size_;
};

} // namespace fb
