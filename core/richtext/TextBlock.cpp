/*
 * Builds and moves a tree of lines and nested blocks stacked top to bottom. newLine appends a line
 * under the last child, newBlock appends a child block and makes it this block's working block,
 * and popBlock settles that child's height and hands control back to its parent. finish,
 * changeHeight and the shift methods fix or move geometry across every descendant, and the queries
 * and drawing calls walk the tree recursively. children_ owns every child through unique_ptr,
 * while workingLine_ and workingBlock_ are plain pointers into that tree.
 */
#include "core/richtext/TextBlock.h"

#include "core/richtext/RichTextPreview.h"

#include <algorithm>

namespace fb {

Rect childRect(const TextBlock::Child& child)
{
    // A child holds exactly one of the two alternatives, so when it is not a line, std::get for
    // the block cannot throw.
    if (auto line = std::get_if<std::unique_ptr<TextLine>>(&child))
        return {(*line)->origin(), (*line)->size()};
    const auto& block = std::get<std::unique_ptr<TextBlock>>(child);
    return {block->origin(), block->size()};
}

TextBlock::TextBlock(const TextMeasurer* measurer, TextBlock* parent, Point origin, Size size)
    : measurer_(measurer), parent_(parent), origin_(origin), size_(size)
{
    children_.reserve(20);
}

bool TextBlock::newLine(const RichTextPreview* view, double inset, double height)
{
    TextFont font = view ? view->currentFont() : TextFont::system(kBodyFontSize);
    Color color = view ? view->currentColor() : Color{};
    int alignment = AlignLeft;
    Point origin = origin_;
    if (!children_.empty()) {
        // A bounded block refuses new lines once its last child reaches past its bottom edge. For
        // example, with origin y 100 and height 50, a last child ending at 160 gives 150 < 160 and
        // returns false. A child ending exactly at 150 still lets one more line in.
        if (isBounded() && origin_.y + size_.height < childRect(children_.back()).bottom())
            return false;
        // The previous line is aligned before the new one starts. Font, colour and alignment carry
        // over only from a line; after a nested block, the view's values or the defaults apply.
        if (auto line = std::get_if<std::unique_ptr<TextLine>>(&children_.back())) {
            (*line)->finishAlignment();
            font = (*line)->font();
            color = (*line)->color();
            alignment = (*line)->alignment();
        }
        origin = {origin_.x, childRect(children_.back()).bottom()};
    }
    // The block width serves as both the line's size and its limit. shiftTo then replaces the size
    // width with the inset, because a line's width is its cursor.
    auto line = std::make_unique<TextLine>(measurer_, origin, Size{size_.width, height}, size_.width, font, color,
                                           alignment);
    line->shiftTo(inset);
    workingLine_ = line.get();
    children_.emplace_back(std::move(line));
    return true;
}

bool TextBlock::newBlock(Point origin, Size size)
{
    // The line being built is aligned before the nested block takes over. Clearing workingLine_
    // routes later line work through the new block.
    if (workingLine_)
        workingLine_->finishAlignment();
    auto block = std::make_unique<TextBlock>(measurer_, this, origin, size);
    workingBlock_ = block.get();
    workingLine_ = nullptr;
    children_.emplace_back(std::move(block));
    return true;
}

TextBlock* TextBlock::popBlock()
{
    // The root has no parent to return to, so it stays the working block and is not finished here.
    if (!parent_) {
        workingBlock_ = this;
        return this;
    }
    // The child's height is settled before the parent resumes, so the parent's next line starts
    // below it.
    finish();
    parent_->workingBlock_ = parent_;
    return parent_;
}

void TextBlock::finish()
{
    // A non-negative height only grows to cover the last child and never shrinks. For example, a
    // height of 40 with origin y 0 and a last child ending at 55 becomes 55.
    if (size_.height >= 0) {
        if (!children_.empty())
            size_.height = std::max(size_.height, childRect(children_.back()).bottom() - origin_.y);
        return;
    }
    if (children_.empty()) {
        size_.height = 0;
        return;
    }
    // A nested last block is finished first, so its bottom is final before it is measured.
    if (auto block = std::get_if<std::unique_ptr<TextBlock>>(&children_.back()))
        (*block)->finish();
    // Only the last child is read, since children are appended below one another.
    size_.height = childRect(children_.back()).bottom() - origin_.y;
}

void TextBlock::changeHeight(double height, int verticalAlignment)
{
    const double old = size_.height;
    size_.height = height;
    double dy = 0;
    // Only these two values move the content. For example, going from 100 to 130, value 7 shifts
    // every child down 30 and value 6 shifts it 15. The block's own origin stays put.
    if (verticalAlignment == 7)
        dy = height - old;
    else if (verticalAlignment == 6)
        dy = (height - old) / 2;
    if (dy == 0)
        return;
    for (auto& child : children_)
        std::visit([dy](auto& c) { c->shiftDown(dy); }, child);
}

void TextBlock::shiftDown(double dy)
{
    origin_.y += dy;
    for (auto& child : children_)
        std::visit([dy](auto& c) { c->shiftDown(dy); }, child);
}

void TextBlock::shiftRight(double dx)
{
    origin_.x += dx;
    for (auto& child : children_)
        std::visit([dx](auto& c) { c->shiftRight(dx); }, child);
}

double TextBlock::lastTextY() const
{
    return lowestLine(false);
}

double TextBlock::lastInkY() const
{
    return lowestLine(true);
}

double TextBlock::wordOverflow() const
{
    double widest = 0;
    const double left = origin_.x, right = origin_.x + size_.width;
    for (const auto& child : children_) {
        if (auto line = std::get_if<std::unique_ptr<TextLine>>(&child)) {
            for (const TextToken& token : (*line)->tokens())
                if (token.command == TokenKind::Word)
                    widest = std::max({widest, left - token.origin.x, token.origin.x + token.size.width - right});
        } else {
            // A nested block measures its words against its own edges.
            widest = std::max(widest, std::get<std::unique_ptr<TextBlock>>(child)->wordOverflow());
        }
    }
    return widest;
}

double TextBlock::lowestLine(bool skipEmptyLines) const
{
    double lowest = 0;
    for (const auto& child : children_) {
        if (auto line = std::get_if<std::unique_ptr<TextLine>>(&child)) {
            // With skipEmptyLines set, lines with no tokens are ignored.
            if (!skipEmptyLines || !(*line)->isNewLine())
                lowest = std::max(lowest, (*line)->origin().y + (*line)->size().height);
        } else {
            lowest = std::max(lowest, std::get<std::unique_ptr<TextBlock>>(child)->lowestLine(skipEmptyLines));
        }
    }
    return lowest;
}

void TextBlock::displayOn(RichTextPreview& view, Canvas& canvas, const Rect& dirty) const
{
    // Each line filters its own tokens against dirty.
    for (const auto& child : children_)
        std::visit([&](const auto& c) { c->displayOn(view, canvas, dirty); }, child);
}

Point TextBlock::drawPDFWithPageRect(const Rect& pageRect, Point offsets, RichTextPreview& view, Canvas& canvas)
{
    for (auto& child : children_)
        offsets = std::visit([&](auto& c) { return c->drawPDFWithPageRect(pageRect, offsets, view, canvas); }, child);
    return offsets;
}

} // namespace fb
