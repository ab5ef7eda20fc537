/*
 * Builds the drawable tokens of a laid-out text through one factory per kind, each setting only
 * the fields its kind uses and leaving the rest at their defaults. Layout moves tokens with
 * shiftRight and shiftDown; process then draws a token on a canvas by its kind: words with an
 * optional yellow highlight, images in their rectangle, rectangles filled and stroked, movies as a
 * black box, and links not at all.
 */
#include "core/richtext/TextToken.h"

#include "core/richtext/Canvas.h"
#include "core/richtext/RichTextPreview.h"

#include <cmath>

namespace fb {

TextToken TextToken::initWithWord(std::string word, const TextFont& font, const Color& color, Point origin, Size size)
{
    TextToken t;
    t.command = TokenKind::Word;
    t.string = std::move(word);
    t.font = font;
    t.color = color;
    t.origin = origin;
    t.size = size;
    return t;
}

TextToken TextToken::initWithImage(const RichImage& image, double alpha, Point origin, Size size, double shadow)
{
    TextToken t;
    t.command = TokenKind::Image;
    t.image = image;
    t.alpha = alpha;
    t.shadowSize = shadow;
    t.origin = origin;
    t.size = size;
    return t;
}

TextToken TextToken::initWithRect(const Rect& rect, double lineWidth, std::optional<Color> strokeColor,
                                  std::optional<Color> fillColor)
{
    TextToken t;
    t.command = TokenKind::Rectangle;
    t.lineWidth = lineWidth;
    // The stroke colour shares the color field with a word's colour; process strokes only when it
    // is set and the line width is positive.
    t.color = strokeColor;
    t.fillColor = fillColor;
    t.origin = rect.origin;
    t.size = rect.size;
    return t;
}

TextToken TextToken::initWithLink(std::string target, Point origin, Size size)
{
    TextToken t;
    t.command = TokenKind::Link;
    t.string = std::move(target);
    t.origin = origin;
    t.size = size;
    return t;
}

TextToken TextToken::initWithMovie(std::shared_ptr<MoviePlayer> player, Point origin, Size size)
{
    TextToken t;
    t.command = TokenKind::Movie;
    t.moviePlayer = std::move(player);
    t.origin = origin;
    t.size = size;
    return t;
}

void TextToken::shiftRight(double dx)
{
    if (command != TokenKind::Movie)
        origin.x += dx;
}

void TextToken::shiftDown(double dy)
{
    if (command != TokenKind::Movie)
        origin.y += dy;
}

void TextToken::process(RichTextPreview& view, Canvas& canvas) const
{
    switch (command) {
    case TokenKind::Word:
        // The highlight box uses the origin rounded to whole units, while the text is drawn at the
        // unrounded origin.
        if (view.highlightWord(string))
            canvas.fillRect({{std::round(origin.x), std::round(origin.y)}, size}, Color{1, 1, 0, 1});
        // A word with no colour draws in a default-constructed Color.
        canvas.drawText(string, origin, font, color.value_or(Color{}));
        break;
    case TokenKind::Image:
        if (image)
            canvas.drawImage(*image, rect());
        break;
    case TokenKind::Rectangle: {
        const double b = lineWidth;
        if (fillColor)
            canvas.fillRect({{origin.x + b / 2, origin.y + b / 2}, {size.width - b, size.height - b}}, *fillColor);
        if (color && b > 0)
            canvas.strokeRect(rect(), *color, b);
        break;
    }
    case TokenKind::Link:
        break;
    case TokenKind::Movie:
        canvas.fillRect(rect(), Color{0, 0, 0, 1});
        break;
    }
}

} // namespace fb
