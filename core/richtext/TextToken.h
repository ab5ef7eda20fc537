// One drawable item of a laid-out text with its final rectangle.
#pragma once

#include "core/base/Color.h"
#include "core/richtext/Geometry.h"
#include "core/richtext/RichImage.h"
#include "core/richtext/TextFont.h"

#include <memory>
#include <optional>
#include <string>

namespace fb {

class Canvas;
class RichTextPreview;

enum class TokenKind { Word = 1, Image = 2, Rectangle = 3, Link = 4, Movie = 5 };

struct TextToken {
    static TextToken initWithWord(std::string word, const TextFont& font, const Color& color, Point origin, Size size);
    static TextToken initWithImage(const RichImage& image, double alpha, Point origin, Size size, double shadow);
    static TextToken initWithRect(const Rect& rect, double lineWidth, std::optional<Color> strokeColor,
                                  std::optional<Color> fillColor);
    static TextToken initWithLink(std::string target, Point origin, Size size);
    static TextToken initWithMovie(std::shared_ptr<MoviePlayer> player, Point origin, Size size);

    // Movies stay where they were placed; everything else moves.
    void shiftRight(double dx);
    void shiftDown(double dy);
    Rect rect() const { return {origin, size}; }

    // Draws the token. The views a token stands for in the interactive mode
    // (image, link button, movie player) are placed once after layout, not
    // here: a widget repaints many times.
    void process(RichTextPreview& view, Canvas& canvas) const;

    TokenKind command = TokenKind::Word;
    std::string string;              // a word's text or a link's target
    TextFont font;                   // words
    std::optional<Color> color;      // a word's colour, a rectangle's border colour
    std::optional<RichImage> image;  // images
    double alpha = 1, shadowSize = 0; // carried with an image, not drawn
    std::shared_ptr<MoviePlayer> moviePlayer;
    double lineWidth = 0;
    std::optional<Color> fillColor;
    Point origin;
    Size size;
    // The target of the link a word was placed in, for the layout dump.
    std::string link;
};

} // namespace fb
