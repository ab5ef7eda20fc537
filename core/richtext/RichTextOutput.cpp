// Drawing the laid-out tree on a canvas and into PDF pages, the views the
// interactive mode lays over the text, and search highlighting.
#include "core/richtext/RichTextPreview.h"

#include "core/richtext/Canvas.h"
#include "core/richtext/PorterStemmer.h"
#include "core/richtext/TextMeasurer.h"
#include "core/richtext/Utf8.h"

#include <algorithm>

namespace fb {

void RichTextPreview::drawRect(Canvas& canvas, const Rect& dirty)
{
    // With no tree (empty text, or after cleanup) nothing is drawn; the tree itself decides which
    // parts reach into dirty.
    if (topBlock_)
        topBlock_->displayOn(*this, canvas, dirty);
}

void RichTextPreview::drawPDF(const std::string& path, Size margins)
{
    if (!topBlock_ || !services_.pdfWriter)
        return;
    // Numbering restarts with each export, and newPDFPage increments before it prints, so the
    // first page shows 1.
    pageNumber_ = 0;
    std::unique_ptr<Canvas> pdf = services_.pdfWriter->openPdf(path);
    if (!pdf)
        return;
    // The page is the frame grown by a margin on each side: a 320x480 frame with 36x36 margins
    // gives a 392x552 page.
    const Rect page{{0, 0}, {frame_.size.width + 2 * margins.width, frame_.size.height + 2 * margins.height}};
    newPDFPage(page, *pdf);
    // The tree itself is moved right by the left margin; the top margin is passed to
    // drawPDFWithPageRect instead.
    topBlock_->shiftRight(margins.width);
    topBlock_->drawPDFWithPageRect(page, {margins.width, margins.height}, *this, *pdf);
}

void RichTextPreview::newPDFPage(const Rect& pageRect, Canvas& canvas)
{
    ++pageNumber_;
    canvas.beginPage(pageRect.size);
    const std::string number = std::to_string(pageNumber_);
    const double width = services_.measurer->measure(number, stdFont_).width;
    // The number is centred in a strip 50 high at the foot of the page, inset 50 at each side. On
    // a 392-wide page, a number 10 wide starts at x = 50 + (292 - 10) / 2 = 191.
    const Rect box{{50, pageRect.size.height - 50}, {pageRect.size.width - 100, 50}};
    canvas.drawText(number, {box.origin.x + (box.size.width - width) * 0.5, box.origin.y}, stdFont_, Color{0, 0, 0, 1});
}

void RichTextPreview::placeViews(const TextBlock& block)
{
    // The walk is depth first: a nested block is recursed into, and each line turns its image,
    // link and movie tokens into views.
    for (const auto& child : block.blocks()) {
        if (const auto* nested = std::get_if<std::unique_ptr<TextBlock>>(&child)) {
            placeViews(**nested);
            continue;
        }
        for (const TextToken& token : std::get<std::unique_ptr<TextLine>>(child)->tokens()) {
            if (token.command == TokenKind::Image && token.image)
                addImage(*token.image, token.rect());
            else if (token.command == TokenKind::Link)
                addLinkButton(LinkButton{token.rect(), token.string});
            else if (token.command == TokenKind::Movie && token.moviePlayer) {
                // The player's frame is the token's rectangle inset by 2 on every side.
                token.moviePlayer->frame = {{token.origin.x + 2, token.origin.y + 2},
                                            {token.size.width - 4, token.size.height - 4}};
                addMoviePlayer(token.moviePlayer);
            }
        }
    }
}

void RichTextPreview::addImage(const RichImage& image, const Rect& rect)
{
    // Images, link buttons and movies are recorded only in interactive mode; in static mode the
    // lists stay empty, so the hit tests find nothing.
    if (viewMode_ == InteractiveMode)
        images_.push_back(TextImage{image, rect});
}

void RichTextPreview::addLinkButton(LinkButton button)
{
    if (viewMode_ == InteractiveMode)
        linkButtons_.push_back(std::move(button));
}

void RichTextPreview::addMoviePlayer(const std::shared_ptr<MoviePlayer>& player)
{
    if (viewMode_ == InteractiveMode)
        moviePlayers_.push_back(player);
}

const RichImage* RichTextPreview::imageContainsPoint(const Point& p) const
{
    // Where rectangles overlap, the first one recorded wins. The pointer returned points into
    // images_ and dangles once dropLayout clears it.
    for (const auto& image : images_)
        if (image.containsPoint(p))
            return &image.image;
    return nullptr;
}

std::shared_ptr<MoviePlayer> RichTextPreview::movieContainsPoint(const Point& p) const
{
    for (const auto& player : moviePlayers_)
        if (player->frame.contains(p))
            return player;
    return nullptr;
}

void RichTextPreview::buttonTouchDown(LinkButton& button)
{
    button.highlighted = true;
}

void RichTextPreview::buttonTouchUp(LinkButton& button)
{
    // The button shows highlighted while goToLink runs and is cleared afterwards; with no goToLink
    // set, only the flag changes.
    button.highlighted = true;
    if (services_.goToLink)
        services_.goToLink(button.link);
    button.highlighted = false;
}

void RichTextPreview::buttonTouchCancel(LinkButton& button)
{
    button.highlighted = false;
}

void RichTextPreview::processSearchTerm(const std::string& term)
{
    // An empty term turns highlighting off. A term of only white space instead leaves an empty
    // list, which highlightWord also treats as no match.
    if (term.empty()) {
        searchTerms_.reset();
        return;
    }
    std::vector<std::string> stems;
    const std::string_view text = term;
    std::size_t at = 0, start = 0;
    // at runs up to text.size() inclusive so that the last word is flushed; nextCodePoint moves
    // next past one code point. "a  b" yields the stems of "a" and "b".
    while (at <= text.size()) {
        std::size_t next = at;
        if (at == text.size() || isWhiteSpace(nextCodePoint(text, next))) {
            // Runs of white space separate words; they make no empty words.
            if (at > start)
                stems.push_back(stem(std::string(text.substr(start, at - start))));
            if (at == text.size())
                break;
            start = next;
        }
        at = next;
    }
    searchTerms_ = std::move(stems);
}

bool RichTextPreview::highlightWord(const std::string& word) const
{
    if (!searchTerms_ || searchTerms_->empty())
        return false;
    // The page word is stemmed the same way as the terms, so words match on their stems rather
    // than their exact spelling.
    return std::find(searchTerms_->begin(), searchTerms_->end(), stem(word)) != searchTerms_->end();
}

void RichTextPreview::cleanup()
{
    // Only the layout is dropped; the text and fonts remain, so recompile can rebuild the same
    // tree.
    dropLayout();
}

} // namespace fb
