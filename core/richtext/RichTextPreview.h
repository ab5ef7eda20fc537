// The formatted-text view. `displayText` compiles markup in one pass straight
// into a tree of blocks, lines and tokens positioned in the view's
// coordinates; the tree is then drawn on a canvas or paginated into a PDF
// file. Fonts, images and drawing surfaces are reached through the services
// given at construction.
#pragma once

#include "core/base/Color.h"
#include "core/richtext/Geometry.h"
#include "core/richtext/RichImage.h"
#include "core/richtext/TextBlock.h"
#include "core/richtext/TextFont.h"
#include "core/richtext/TextTable.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace fb {

class Canvas;
class PdfWriterFactory;
class TextMeasurer;

// The credit printed under a captioned image.
struct ImageAttribution {
    std::string attribution;
    std::string sourceURL; // of the image's copyright source; the credit links there
    bool sourceChanged = false;
};

struct RichTextServices {
    const TextMeasurer* measurer = nullptr;       // required
    const ImageLoader* images = nullptr;          // none: no image loads
    const PdfWriterFactory* pdfWriter = nullptr;  // none: no PDF output
    std::string resourceDir;                      // where images and movies are looked up
    std::function<std::optional<ImageAttribution>(const std::string& imageFile)> attribution;
    std::function<void(const std::string& link)> goToLink; // followed link buttons
};

// An image shown over the text in the interactive mode.
struct TextImage {
    RichImage image;
    Rect imageRect;
    bool containsPoint(const Point& p) const { return imageRect.contains(p); }
};

// A transparent touch area over a link's words.
struct LinkButton {
    Rect frame;
    std::string link;
    bool highlighted = false;
};

enum ViewMode { InteractiveMode = 0, StaticMode = 1 };

class RichTextPreview {
public:
    RichTextPreview(RichTextServices services, Rect frame);
    ~RichTextPreview();
    RichTextPreview(const RichTextPreview&) = delete;
    RichTextPreview& operator=(const RichTextPreview&) = delete;

    // Lays the markup out in the view's current width; answers the height it needs.
    float displayText(const std::string& text, double baseFontSize = 15, int inMode = InteractiveMode);
    void compile();
    void recompile();
    bool newLine(double indent, double lineHeight);
    bool newBlock(Point origin, Size size);
    static std::optional<Color> convertColorString(const std::string& colorString);
    Size calcNewImageSize(const std::string& spec, Size imageSize, double cellWidth) const;

    // Output.
    // Draws what reaches into `dirty` (view coordinates).
    void drawRect(Canvas& canvas, const Rect& dirty);
    void drawPDF(const std::string& path, Size margins);
    void newPDFPage(const Rect& pageRect, Canvas& canvas);
    void addImage(const RichImage& image, const Rect& rect);
    void addLinkButton(LinkButton button);
    void addMoviePlayer(const std::shared_ptr<MoviePlayer>& player);
    const RichImage* imageContainsPoint(const Point& p) const;
    std::shared_ptr<MoviePlayer> movieContainsPoint(const Point& p) const;
    void buttonTouchDown(LinkButton& button);
    void buttonTouchUp(LinkButton& button);
    void buttonTouchCancel(LinkButton& button);
    void processSearchTerm(const std::string& term);
    bool highlightWord(const std::string& word) const;
    void cleanup();

    Rect frame() const { return frame_; }
    void setFrame(const Rect& frame) { frame_ = frame; }
    bool isInitialized() const { return isInitialized_; }
    int viewMode() const { return viewMode_; }
    int pageNumber() const { return pageNumber_; }
    const std::string& richText() const { return richText_; }
    const TextFont& stdFont() const { return stdFont_; }
    const TextFont& currentFont() const { return currentFont_; }
    const TextFont& boldFont() const { return boldFont_; }
    const TextFont& italicFont() const { return italicFont_; }
    const TextFont& boldItalicFont() const { return boldItalicFont_; }
    const Color& textColor() const { return textColor_; }
    const Color& currentColor() const { return currentColor_; }
    const Color& linkColor() const { return linkColor_; }
    double fontSize() const { return fontSize_; }
    double textHeight() const { return textHeight_; }
    double lineHeight() const { return lineHeight_; }
    const TextBlock* topBlock() const { return topBlock_.get(); }
    TextBlock* currentBlock() const { return currentBlock_; }
    TextLine* currentLine() const { return currentLine_; }
    const TextTable* currentTable() const { return currentTable_.get(); }
    const std::vector<TextImage>& images() const { return images_; }
    std::vector<LinkButton>& linkButtons() { return linkButtons_; }
    const std::vector<std::shared_ptr<MoviePlayer>>& moviePlayers() const { return moviePlayers_; }
    const std::optional<std::vector<std::string>>& searchTerms() const { return searchTerms_; }

private:
    // The state of one compile run, made afresh each time.
    struct CompileState {
        double spaceWidth = 0;
        double indent = 0;
        std::vector<TextFont> fonts;
        std::vector<Color> colors;
        std::vector<double> offsets;
        long long headings[7] = {};
        std::map<std::string, long long> listCounters;
        int captionSide = 4;
        int captionGap = 10;
        int savedIndent = 0;
        TextBlock* captionBlock = nullptr; // the open caption block, if any
    };

    void readChunk(std::string_view chunk);
    void placeWord(const std::string& word);
    void handleTag(const std::string& tag);
    bool handleParagraphTag(const std::string& tag);
    bool handleTableTag(const std::string& tag);
    bool handleFontTag(const std::string& tag);
    bool handleIndentTag(const std::string& tag);
    bool handleListTag(const std::string& tag);
    bool handleStyleTag(const std::string& tag);
    bool handleMediaTag(const std::string& tag);
    void leaveSideColumn();
    void alignLine(int alignment);
    void openTable(const std::string& tag);
    void closeTable();
    void openCell(const std::string& tag);
    void pushFont(const TextFont& font);
    void popFont();
    void bulletItem(const std::string& tag);
    void numberedItem(const std::string& tag);
    void numberedHeading(const std::string& tag);
    void fontSizeTag(const std::string& tag);
    void inlineImage(const std::string& tag);
    void openCaption(const std::string& tag);
    void closeCaption();
    void movie(const std::string& tag);
    std::optional<RichImage> loadImage(const std::string& name) const;
    void placeAttribution(const std::string& imageFile);
    // True when the credit was too wide for a line and took lines of its own.
    bool placeCredit(const std::string& credit);
    // Plain words, a space between them, each on a new line where it does not fit.
    void placeWords(const std::vector<std::string>& words);
    void dropLayout();
    // Once a layout is done, the interactive mode keeps its images, link
    // buttons and movies as views that answer touches.
    void placeViews(const TextBlock& block);

    RichTextServices services_;
    Rect frame_;
    bool isInitialized_ = true;
    int viewMode_ = InteractiveMode;
    int pageNumber_ = 0;
    std::string richText_;
    TextFont stdFont_, currentFont_, boldFont_, italicFont_, boldItalicFont_;
    Color textColor_, currentColor_, linkColor_;
    double fontSize_ = 15;
    double textHeight_ = 0;
    double lineHeight_ = 0;
    std::unique_ptr<TextBlock> topBlock_;
    TextBlock* currentBlock_ = nullptr;
    TextLine* currentLine_ = nullptr;
    std::unique_ptr<TextTable> currentTable_;
    std::vector<TextImage> images_;
    std::vector<LinkButton> linkButtons_;
    std::vector<std::shared_ptr<MoviePlayer>> moviePlayers_;
    std::optional<std::vector<std::string>> searchTerms_;
    CompileState state_;
};

} // namespace fb
