/*
 * Turns markup into the laid-out tree. displayText resets mode, colours and the four fonts, then
 * compile walks the text once: it cuts it into chunks between white space, readChunk cuts each
 * chunk into words and tags, words go to the current line, and tags go through the handle…Tag
 * functions. newLine and newBlock move currentBlock_ and currentLine_ through the tree as lines
 * fill or blocks open. Those pointers, currentTable_ and state_ are shared by every tag handler,
 * and dropLayout clears them all together. When the tree is done, placeViews collects images, link
 * buttons and movies for the interactive mode.
 */
#include "core/richtext/RichTextPreview.h"

#include "core/richtext/MarkupText.h"
#include "core/richtext/TextMeasurer.h"
#include "core/richtext/Utf8.h"

#include <algorithm>

namespace fb {

// The measurer in services must be set before displayText, since compile dereferences it without a
// check.
RichTextPreview::RichTextPreview(RichTextServices services, Rect frame) : services_(std::move(services)), frame_(frame)
{
}

RichTextPreview::~RichTextPreview() = default;

std::optional<Color> RichTextPreview::convertColorString(const std::string& colorString)
{
    auto color = colorFromHexString(colorString);
    // Markup colours are kept in single precision.
    if (color)
        *color = Color{float(color->red), float(color->green), float(color->blue), 1.0};
    return color;
}

float RichTextPreview::displayText(const std::string& text, double baseFontSize, int inMode)
{
    // Every call resets mode, colours and fonts from baseFontSize before compiling, so no tag
    // state carries over from an earlier text; the result is textHeight_, which is 0 for empty
    // text.
    viewMode_ = inMode;
    isInitialized_ = true;
    richText_ = text;
    textColor_ = Color{0, 0, 0, 1};
    linkColor_ = Color{0.036, 0.24, 0.57, 1};
    fontSize_ = baseFontSize;
    stdFont_ = TextFont::system(baseFontSize);
    boldFont_ = TextFont::system(baseFontSize, true, false);
    italicFont_ = TextFont::system(baseFontSize, false, true);
    boldItalicFont_ = TextFont::system(baseFontSize, true, true);
    currentLine_ = nullptr;
    compile();
    return float(textHeight_);
}

void RichTextPreview::dropLayout()
{
    // currentBlock_ and currentLine_ point into the tree owned by topBlock_, so they are cleared
    // in the same step that frees it.
    currentTable_.reset();
    currentLine_ = nullptr;
    currentBlock_ = nullptr;
    topBlock_.reset();
    images_.clear();
    linkButtons_.clear();
    moviePlayers_.clear();
    state_ = CompileState{};
}

void RichTextPreview::recompile()
{
    // compile also calls dropLayout for non-empty text; the call here also covers empty text,
    // where compile returns early.
    dropLayout();
    compile();
}

void RichTextPreview::compile()
{
    textHeight_ = 0;
    // For empty text only the height is reset; any tree built earlier is left as it was.
    if (richText_.empty())
        return;
    dropLayout();

    const TextMeasurer& measure = *services_.measurer;
    currentFont_ = stdFont_;
    currentColor_ = textColor_;
    // A space's width is the unit for all indents and tab stops (seven per step in the tag
    // handlers), and its height is the base line height.
    const Size space = measure.measure(" ", stdFont_);
    lineHeight_ = space.height;
    state_ = CompileState{};
    state_.spaceWidth = space.width;
    // The font, colour and offset stacks each start with one entry; the pops in the tag handlers
    // never remove that last entry, so an extra closing tag falls back to the base values.
    state_.fonts = {stdFont_};
    state_.colors = {textColor_};
    state_.offsets = {0};

    topBlock_ = std::make_unique<TextBlock>(services_.measurer, nullptr, Point{0, 0}, Size{frame_.size.width, -1});
    currentBlock_ = topBlock_.get();
    // A first line must exist before any chunk, because readChunk and the tag handlers use
    // currentLine_ without checking it.
    newLine(0, lineHeight_);

    // Chunks are the runs between white space; a white-space run becomes
    // at most one pending space on a line that already holds something.
    const std::string_view text = richText_;
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t next = at;
        if (isWhiteSpace(nextCodePoint(text, next))) {
            at = next;
            continue;
        }
        const std::size_t start = at;
        std::size_t end = at;
        // end stops before the first white-space code point, so the chunk holds no white space.
        while (end < text.size()) {
            std::size_t after = end;
            if (isWhiteSpace(nextCodePoint(text, after)))
                break;
            end = after;
        }
        readChunk(text.substr(start, end - start));
        at = end;
        bool moreText = false;
        // After a chunk the white space is skipped; one space is added only if more text follows
        // and the line already holds something. For "a <br> b", a space follows "a", but none
        // follows "<br>", because its new line is still empty.
        while (at < text.size()) {
            std::size_t after = at;
            if (!isWhiteSpace(nextCodePoint(text, after))) {
                moreText = true;
                break;
            }
            at = after;
        }
        if (moreText && !currentLine_->isNewLine())
            currentLine_->addSpace();
    }

    // A table left open at the end of the text is closed here, so its cells are finished before
    // the tree is.
    if (currentTable_)
        closeTable();
    if (!currentLine_->isNewLine())
        currentLine_->finishAlignment();
    topBlock_->finish();
    // The height needed is the bottom of the top block plus a 10-point margin.
    textHeight_ = topBlock_->origin().y + topBlock_->size().height + 10;
    placeViews(*topBlock_);
}

void RichTextPreview::readChunk(std::string_view chunk)
{
    std::size_t at = 0;
    while (at < chunk.size()) {
        // Text before a '<' is a word and the tag runs up to, but not including, its '>'. For
        // "x<b>y": "x" is placed, handleTag gets "<b", and then "y" is placed when no '<' is left.
        const std::size_t open = chunk.find('<', at);
        if (open != at) {
            placeWord(std::string(chunk.substr(at, open == std::string_view::npos ? std::string_view::npos : open - at)));
            if (open == std::string_view::npos)
                return;
        }
        const std::size_t close = chunk.find('>', open);
        // A '<' with no '>' after it makes the rest of the chunk one plain word.
        if (close == std::string_view::npos) {
            placeWord(std::string(chunk.substr(open)));
            return;
        }
        handleTag(std::string(chunk.substr(open, close - open)));
        // Every '>' in a row is skipped, so "<b>>" yields the tag "<b" and drops the second '>'.
        at = close;
        while (at < chunk.size() && chunk[at] == '>')
            ++at;
    }
}

void RichTextPreview::placeWord(const std::string& word)
{
    // A word that does not fit opens a new line at the current indent; the result of the second
    // attempt is not checked.
    if (!currentLine_->drawWord(word, false)) {
        newLine(state_.indent, lineHeight_);
        currentLine_->drawWord(word, false);
    }
}

bool RichTextPreview::newLine(double indent, double)
{
    std::optional<std::string> link;
    // An open link is ended on the full line and restarted with the same target on the new one, so
    // each line carries its own run of the link.
    if (currentLine_ && currentLine_->pendingLink()) {
        link = currentLine_->link();
        currentLine_->endLink();
    }
    // A bounded block (the column beside an image) refuses lines once full;
    // the text then goes on in the enclosing block right below the column.
    TextBlock* block = currentBlock_;
    bool leftColumn = false;
    double columnBottom = 0;
    // A block that refuses is finished, its lowest text is recorded, and the cursor climbs to its
    // parent; popBlock returning the same block means there is no parent, and the climb stops.
    while (!block->newLine(this, indent, 0)) {
        if (currentLine_)
            currentLine_->finishAlignment();
        block->finish();
        columnBottom = std::max(columnBottom, block->lastTextY());
        TextBlock* parent = block->popBlock();
        if (parent == block)
            break;
        block = parent;
        leftColumn = true;
    }
    currentBlock_ = block;
    currentLine_ = block->currentLine();
    if (leftColumn)
        currentLine_->shiftDown(columnBottom - currentLine_->origin().y - currentLine_->size().height);
    if (link)
        currentLine_->startLink(*link, linkColor_);
    // This always answers true.
    return true;
}

bool RichTextPreview::newBlock(Point origin, Size size)
{
    // The open line is aligned before the child block is opened, and the cursor then moves down
    // into that child.
    if (currentLine_)
        currentLine_->finishAlignment();
    currentBlock_->newBlock(origin, size);
    currentBlock_ = currentBlock_->currentBlock();
    return true;
}

void RichTextPreview::handleTag(const std::string& tag)
{
    // Handlers are tried in this order and the first one to claim the tag wins. The order matters
    // where prefixes overlap: the table handler must see "<table", "<tr" and "<td" before the
    // indent handler, which takes any tag starting "<t".
    if (handleParagraphTag(tag) || handleMediaTag(tag) || handleTableTag(tag) || handleFontTag(tag) ||
        handleIndentTag(tag) || handleListTag(tag) || handleStyleTag(tag))
        return;
    // A tag no handler claims is shown as literal text, with its '>' put back.
    placeWord(tag + ">");
}

} // namespace fb
