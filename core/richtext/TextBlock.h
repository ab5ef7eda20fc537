// A rectangle holding lines and nested blocks stacked from top to bottom.
// A negative height means unbounded: the block grows with its content; a
// positive height bounds it (the text column beside a captioned image).
#pragma once

#include "core/richtext/Geometry.h"
#include "core/richtext/TextLine.h"

#include <memory>
#include <variant>
#include <vector>

namespace fb {

class Canvas;
class RichTextPreview;
class TextMeasurer;

class TextBlock {
public:
    using Child = std::variant<std::unique_ptr<TextLine>, std::unique_ptr<TextBlock>>;

    TextBlock(const TextMeasurer* measurer, TextBlock* parent, Point origin, Size size);

    // A new line at the bottom, its cursor at `inset`. A line that does not
    // inherit font and colour from the line above takes the view's current
    // ones (the body font and black without a view). False when the block is
    // bounded and already full.
    bool newLine(const RichTextPreview* view, double inset, double height);
    TextLine* currentLine() const { return workingLine_; }
    TextBlock* currentBlock() const { return workingBlock_; }
    bool newBlock(Point origin, Size size);
    TextBlock* popBlock();
    void finish();
    void changeHeight(double height, int verticalAlignment);
    void shiftDown(double dy);
    void shiftRight(double dx);
    // The lowest bottom edge of any line in the block or below it, 0 without lines.
    double lastTextY() const;
    // The same, counting only lines that hold something: the bottom of the
    // text drawn so far, whatever empty lines were pulled up after it.
    double lastInkY() const;
    // How far the word reaching furthest out of its block (a table cell
    // included) passes the block's left or right edge; 0 when all fit. A
    // word is placed even on a line too narrow for it.
    double wordOverflow() const;

    void displayOn(RichTextPreview& view, Canvas& canvas, const Rect& dirty) const;
    Point drawPDFWithPageRect(const Rect& pageRect, Point offsets, RichTextPreview& view, Canvas& canvas);

    TextBlock* parentBlock() const { return parent_; }
    const std::vector<Child>& blocks() const { return children_; }
    TextLine* workingLine() const { return workingLine_; }
    TextBlock* workingBlock() const { return workingBlock_; }
    Point origin() const { return origin_; }
    Size size() const { return size_; }
    bool isBounded() const { return size_.height > 0; }

private:
    double lowestLine(bool skipEmptyLines) const;

    const TextMeasurer* measurer_;
    TextBlock* parent_;
    std::vector<Child> children_;
    TextLine* workingLine_ = nullptr;
    TextBlock* workingBlock_ = this;
    Point origin_;
    Size size_;
};

// The rectangle of a line or block child.
Rect childRect(const TextBlock::Child& child);

} // namespace fb
