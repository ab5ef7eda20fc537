/*
 * Places tokens along one line. The width is the cursor: each draw call puts its token at origin.x
 * plus the width, advances the width, and raises the height to the tallest item. A space is held
 * pending and joined to the next word, or added as width before an image or movie, instead of
 * being placed on its own. startLink colours the words drawn after it, and endLink adds a token
 * covering the span from the link's start to the cursor. finishAlignment runs once the line is
 * done: it shifts the tokens for the alignment and closes any open link, after which the shift and
 * drawing methods move or paint them.
 */
#include "core/richtext/TextLine.h"

#include "core/richtext/Canvas.h"
#include "core/richtext/RichTextPreview.h"
#include "core/richtext/TextMeasurer.h"

#include <algorithm>

namespace fb {

TextLine::TextLine(const TextMeasurer* measurer, Point origin, Size size, double maxWidth, TextFont font, Color color,
                   int alignment)
    : measurer_(measurer), alignment_(alignment), maxWidth_(maxWidth), font_(std::move(font)), color_(color),
      origin_(origin), size_(size), linkOrigin_(origin)
{
}

bool TextLine::drawWord(const std::string& word, bool addSpace)
{
    // An empty word counts as placed and adds nothing.
    if (word.empty())
        return true;
    // A lone space is not placed; it only marks that the next item needs one.
    if (word == " ") {
        pendingSpace_ = true;
        return true;
    }
    // The pending space is measured and stored with the word, so it counts toward both the fit and
    // the width.
    std::string text = pendingSpace_ ? " " + word : word;
    const Size measured = measurer_->measure(text, font_);
    // placeFits accepts anything on an empty line, so a word wider than the line still lands
    // there.
    if (!placeFits(measured.width))
        return false;
    TextToken token = TextToken::initWithWord(std::move(text), font_, pendingLink_ ? linkColor_ : color_,
                                              {origin_.x + size_.width, origin_.y}, measured);
    if (pendingLink_)
        token.link = link_;
    tokens_.push_back(std::move(token));
    size_.width += measured.width;
    size_.height = std::max(size_.height, measured.height);
    // addSpace decides whether the next word is preceded by a space.
    pendingSpace_ = addSpace;
    // The word count is what justification divides the gap by.
    ++wordCount_;
    return true;
}

bool TextLine::fits(const std::string& word) const
{
    // Unlike placeFits, this check also applies to an empty line, so an overlong word returns
    // false here even though drawWord would place it.
    return size_.width + measurer_->measure(pendingSpace_ ? " " + word : word, font_).width <= maxWidth_;
}

bool TextLine::drawImage(const RichImage* image, Size size, double alpha, double shadow)
{
    // A missing, empty or fully transparent image counts as placed and adds nothing.
    if (!image || size.width == 0 || size.height == 0 || alpha == 0)
        return true;
    // The space stays added even when the image is then refused.
    if (pendingSpace_)
        size_.width += measurer_->measure(" ", font_).width;
    if (!placeFits(size.width))
        return false;
    tokens_.push_back(TextToken::initWithImage(*image, alpha, {origin_.x + size_.width, origin_.y}, size, shadow));
    size_.width += size.width;
    size_.height = std::max(size_.height, size.height);
    return true;
}

bool TextLine::drawMovie(std::shared_ptr<MoviePlayer> player, Size size)
{
    if (!player || size.width == 0 || size.height == 0)
        return true;
    if (pendingSpace_)
        size_.width += measurer_->measure(" ", font_).width;
    if (!placeFits(size.width))
        return false;
    tokens_.push_back(TextToken::initWithMovie(std::move(player), {origin_.x + size_.width, origin_.y}, size));
    size_.width += size.width;
    size_.height = std::max(size_.height, size.height);
    return true;
}

bool TextLine::drawRect(const Rect& rect, double borderWidth, std::optional<Color> strokeColor,
                        std::optional<Color> fillColor)
{
    // A zero-sized rectangle counts as placed and adds nothing.
    if (rect.size.width == 0 || rect.size.height == 0)
        return true;
    tokens_.push_back(TextToken::initWithRect(rect, borderWidth, strokeColor, fillColor));
    size_.width += rect.size.width;
    // The rectangle keeps its own position rather than the cursor's. The line's height grows to
    // reach the rectangle's bottom, measured from the line origin.
    size_.height = std::max(size_.height, rect.bottom() - origin_.y);
    return true;
}

bool TextLine::drawBorder(const Rect& rect, double borderWidth, std::optional<Color> strokeColor,
                          std::optional<Color> fillColor)
{
    // Putting the border first in the list makes it paint before, and so under, every other token.
    tokens_.insert(tokens_.begin(), TextToken::initWithRect(rect, borderWidth, strokeColor, fillColor));
    origin_ = rect.origin;
    size_ = rect.size;
    return true;
}

void TextLine::startLink(const std::string& target, const Color& linkColor)
{
    // An empty target opens no link.
    if (target.empty())
        return;
    // An open link is closed first, so two targets never share one area.
    if (pendingLink_)
        endLink();
    pendingLink_ = true;
    linkColor_ = linkColor;
    link_ = target;
    linkOrigin_ = {origin_.x + size_.width, origin_.y};
}

void TextLine::endLink()
{
    if (!pendingLink_)
        return;
    // The area runs from the cursor position at startLink to the current cursor and the line's
    // bottom. For example, with linkOrigin (40, 0), the cursor at 120 and a height of 20, it is 80
    // by 20.
    tokens_.push_back(TextToken::initWithLink(
        link_, linkOrigin_,
        {origin_.x + size_.width - linkOrigin_.x, origin_.y + size_.height - linkOrigin_.y}));
    pendingLink_ = false;
    linkColor_ = Color{};
    link_.clear();
    linkOrigin_ = origin_;
}

void TextLine::shiftTo(double x)
{
    // Moves the cursor to x, such as an indent, and drops any pending space.
    size_.width = x;
    pendingSpace_ = false;
}

void TextLine::shiftDown(double dy)
{
    origin_.y += dy;
    for (auto& token : tokens_)
        token.shiftDown(dy);
}

void TextLine::shiftRight(double dx)
{
    origin_.x += dx;
    for (auto& token : tokens_)
        token.shiftRight(dx);
}

void TextLine::finishAlignment()
{
    // A line without tokens gets width 0 and the height of a space in its font, so a blank line
    // still takes up a row.
    if (isNewLine()) {
        size_.width = 0;
        size_.height = measurer_->measure(" ", font_).height;
        return;
    }
    // Several paths finish a line before the block starts the next one; the
    // words must move only once.
    if (aligned_) {
        endLink();
        return;
    }
    aligned_ = true;
    // The room left between the cursor and the line's limit.
    const double gap = maxWidth_ - size_.width;
    if (alignment_ == AlignJustified) {
        // A line holding a single word has nothing to spread between.
        if (size_.width > 0.75 * maxWidth_ && wordCount_ > 1) {
            const double step = gap / double(wordCount_ - 1);
            for (std::size_t i = 0; i < tokens_.size(); ++i)
                tokens_[i].shiftRight(double(i) * step);
        }
    } else if (alignment_ == AlignRight) {
        for (auto& token : tokens_)
            token.shiftRight(gap);
    } else if (alignment_ == AlignCenter) {
        for (auto& token : tokens_)
            token.shiftRight(gap * 0.5);
    }
    // Closes any link still open so its area token is added.
    endLink();
}

void TextLine::displayOn(RichTextPreview& view, Canvas& canvas, const Rect& dirty) const
{
    // A token is drawn when its vertical span overlaps dirty; the horizontal position is not
    // checked.
    for (const auto& token : tokens_)
        if (token.origin.y <= dirty.bottom() && token.origin.y + token.size.height >= dirty.origin.y)
            token.process(view, canvas);
}

Point TextLine::drawPDFWithPageRect(const Rect& pageRect, Point offsets, RichTextPreview& view, Canvas& canvas)
{
    // Empty lines add nothing to the PDF and leave the offsets unchanged.
    if (isNewLine())
        return offsets;
    // A line whose bottom, after the offset, would pass 50 below the page height starts a new
    // page, with the offset chosen to put its top at y 50. For example, with page height 800,
    // origin y 700, height 20 and offset 100, 820 > 750, so the offset becomes -650.
    if (offsets.y + origin_.y + size_.height > pageRect.size.height - 50) {
        offsets.y = 50 - origin_.y;
        view.newPDFPage(pageRect, canvas);
    }
    // The line is moved for good. The returned offsets carry the same shift to the lines after it.
    shiftDown(offsets.y);
    displayOn(view, canvas, pageRect);
    return offsets;
}

} // namespace fb
