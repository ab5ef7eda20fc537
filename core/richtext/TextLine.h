// A row of tokens: places words, images, movies, rectangles and link areas
// from left to right and aligns them when the row is done.
#pragma once

#include "core/base/Color.h"
#include "core/richtext/Geometry.h"
#include "core/richtext/TextFont.h"
#include "core/richtext/TextToken.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace fb {

class Canvas;
class RichTextPreview;
class TextMeasurer;

enum TextAlignment { AlignLeft = 0, AlignCenter = 1, AlignRight = 2, AlignJustified = 3 };

class TextLine {
public:
    // The line's width is its cursor: where the next item goes, indent included.
    TextLine(const TextMeasurer* measurer, Point origin, Size size, double maxWidth, TextFont font, Color color,
             int alignment);

    // False, with nothing changed, when the line is not empty and the word does not fit.
    bool drawWord(const std::string& word, bool addSpace);
    // Whether the word fits in what is left of the line, an empty line included.
    bool fits(const std::string& word) const;
    bool drawImage(const RichImage* image, Size size, double alpha, double shadow);
    bool drawMovie(std::shared_ptr<MoviePlayer> player, Size size);
    bool drawRect(const Rect& rect, double borderWidth, std::optional<Color> strokeColor, std::optional<Color> fillColor);
    // A rectangle under everything on the line, which then takes its place and size.
    bool drawBorder(const Rect& rect, double borderWidth, std::optional<Color> strokeColor,
                    std::optional<Color> fillColor);

    void startLink(const std::string& target, const Color& linkColor);
    void endLink();

    void changeFont(const TextFont& font) { font_ = font; }
    void changeColor(const Color& color) { color_ = color; }
    void changeAlignment(int alignment) { alignment_ = alignment; }
    void addSpace() { pendingSpace_ = true; }
    void shiftTo(double x);
    // Moves the line with everything on it.
    void shiftDown(double dy);
    void shiftRight(double dx);
    // Moves only the line's origin, so that items placed from now on sit higher or lower.
    void moveOriginDown(double dy) { origin_.y += dy; }
    void setHeight(double height) { size_.height = height; }

    void finishAlignment();
    Point nextLineOrigin() const { return {origin_.x, origin_.y + size_.height}; }
    bool isNewLine() const { return tokens_.empty(); }

    // Draws the tokens that reach into the rows from dirty's top to its bottom.
    void displayOn(RichTextPreview& view, Canvas& canvas, const Rect& dirty) const;
    Point drawPDFWithPageRect(const Rect& pageRect, Point offsets, RichTextPreview& view, Canvas& canvas);

    Point origin() const { return origin_; }
    Size size() const { return size_; }
    int alignment() const { return alignment_; }
    bool pendingSpace() const { return pendingSpace_; }
    bool pendingLink() const { return pendingLink_; }
    const TextFont& font() const { return font_; }
    const Color& color() const { return color_; }
    const std::vector<TextToken>& tokens() const { return tokens_; }
    int wordCount() const { return wordCount_; }
    double maxWidth() const { return maxWidth_; }
    const std::string& link() const { return link_; }
    const Color& linkColor() const { return linkColor_; }
    Point linkOrigin() const { return linkOrigin_; }

private:
    bool placeFits(double width) const { return isNewLine() || size_.width + width <= maxWidth_; }

    const TextMeasurer* measurer_;
    bool pendingSpace_ = false;
    bool pendingLink_ = false;
    bool aligned_ = false;
    int alignment_;
    int wordCount_ = 0;
    double maxWidth_;
    TextFont font_;
    Color color_;
    std::vector<TextToken> tokens_;
    Color linkColor_;
    std::string link_;
    Point origin_;
    Size size_;
    Point linkOrigin_;
};

} // namespace fb
