// The text tags of the markup: paragraphs and breaks, fonts, indents and
// tabs, lists and headings, links, sizes and colours, alignment and rules.
#include "core/richtext/RichTextPreview.h"

#include "core/richtext/MarkupText.h"
#include "core/richtext/TextMeasurer.h"

#include <cstdio>

namespace fb {
namespace {

const char* const kListMarkers[] = {"◆", "◊", "✦", "✧", "✱", "✲"};

// The digit at `at` as a number; anything else reads 0.
int digitAt(const std::string& tag, std::size_t at)
{
    // For example, digitAt("<li3", 3) is 3, while "<lix" or a tag too short both read 0.
    return at < tag.size() && tag[at] >= '0' && tag[at] <= '9' ? tag[at] - '0' : 0;
}

std::string romanNumeral(int n)
{
    // Parts are subtracted greedily from the largest: 14 becomes "x" then "iv", giving "xiv".
    // There are parts only up to ten, which covers the labels up to 26 asked for here.
    static const std::pair<int, const char*> parts[] = {{10, "x"}, {9, "ix"}, {5, "v"}, {4, "iv"}, {1, "i"}};
    std::string out;
    for (const auto& [value, text] : parts)
        for (; n >= value; n -= value)
            out += text;
    return out;
}

std::string upper(std::string s)
{
    for (char& c : s)
        if (c >= 'a' && c <= 'z')
            c = char(c - 'a' + 'A');
    return s;
}

// Label n (0-based, below 26) of a numbering style; none for an unknown style.
// Keys: "d" for "x." or "p" for "(x)", then n numbers, a/c lower/upper-case
// letters, s/r lower/upper-case roman numerals.
std::optional<std::string> numberingLabel(const std::string& style, int n)
{
    // For example, ("dn", 2) gives "3.", ("pa", 0) gives "(a)" and ("pr", 3) gives "(IV)"; any key
    // that is not two characters long gives none.
    if (style.size() != 2 || (style[0] != 'd' && style[0] != 'p'))
        return std::nullopt;
    std::string body;
    switch (style[1]) {
    case 'n': body = std::to_string(n + 1); break;
    case 'a': body.assign(1, char('a' + n)); break;
    case 'c': body.assign(1, char('A' + n)); break;
    case 's': body = romanNumeral(n + 1); break;
    case 'r': body = upper(romanNumeral(n + 1)); break;
    default: return std::nullopt;
    }
    std::string label;
    label.reserve(body.size() + 2);
    if (style[0] == 'p')
        label.push_back('(');
    label.append(body);
    label.push_back(style[0] == 'p' ? ')' : '.');
    return label;
}

} // namespace

void RichTextPreview::leaveSideColumn()
{
    // In the top block this does nothing; otherwise the line is aligned and the cursor climbs
    // exactly one block level.
    if (currentBlock_ == topBlock_.get())
        return;
    currentLine_->finishAlignment();
    currentBlock_ = currentBlock_->popBlock();
}

bool RichTextPreview::handleParagraphTag(const std::string& tag)
{
    const double lh = lineHeight_;
    // A plain "<p" starts a line at indent 0, half a line lower, and clears the indent. "<p@all"
    // first leaves any side column and keeps the indent. It is tested before the numbered form,
    // which would otherwise claim it.
    if (equalsNoCase(tag, "<p")) {
        newLine(0, lh);
        currentLine_->shiftDown(0.5 * lh);
        state_.indent = 0;
    } else if (startsWithNoCase(tag, "<p") && equalsNoCase(restAfter(tag, 2), "@all")) {
        leaveSideColumn();
        newLine(state_.indent, lh);
        currentLine_->shiftDown(0.5 * lh);
    } else if (startsWithNoCase(tag, "<p") && tag.size() > 2) {
        newLine(0, lh);
        // "<pN" moves the new line by N - 1 line heights, so N = 2 with an 18-point line adds 18.
        currentLine_->shiftDown(lh * double(float(tagNumber(restAfter(tag, 2))) - 1.0f));
        state_.indent = 0;
    } else if (equalsNoCase(tag, "<br")) {
        // Unlike "<p", "<br" adds no extra space and keeps the current indent.
        newLine(state_.indent, lh);
    } else if (startsWithNoCase(tag, "<br") && equalsNoCase(restAfter(tag, 3), "@all")) {
        leaveSideColumn();
        newLine(state_.indent, lh);
    } else if (startsWithNoCase(tag, "<br") && tag.size() > 3) {
        newLine(state_.indent, lh);
        currentLine_->shiftDown(lh * double(float(tagNumber(restAfter(tag, 3))) - 1.0f));
    } else {
        return false;
    }
    return true;
}

void RichTextPreview::pushFont(const TextFont& font)
{
    // The font being replaced is saved, so the closing tag can restore it.
    state_.fonts.push_back(currentFont_);
    currentFont_ = font;
    currentLine_->changeFont(currentFont_);
}

void RichTextPreview::popFont()
{
    // The top entry is restored, but the bottom entry is never removed, so surplus closing tags
    // keep returning the base font.
    currentFont_ = state_.fonts.back();
    if (state_.fonts.size() > 1)
        state_.fonts.pop_back();
    currentLine_->changeFont(currentFont_);
}

bool RichTextPreview::handleFontTag(const std::string& tag)
{
    const double size = currentFont_.pointSize;
    // From the standard font the prebuilt faces are used; from any other font, such as one set by
    // <fs>, a new face is made at the current point size. Any of the three closing tags pops one
    // level, so the tags close in stack order.
    if (equalsNoCase(tag, "<b"))
        pushFont(currentFont_ == stdFont_ ? boldFont_ : TextFont::system(size, true, false));
    else if (equalsNoCase(tag, "<bi"))
        pushFont(currentFont_ == stdFont_ ? boldItalicFont_ : boldItalicFont_.withSize(size));
    else if (equalsNoCase(tag, "<i"))
        pushFont(currentFont_ == stdFont_ ? italicFont_ : TextFont::system(size, false, true));
    else if (equalsNoCase(tag, "</b") || equalsNoCase(tag, "</bi") || equalsNoCase(tag, "</i"))
        popFont();
    else
        return false;
    return true;
}

bool RichTextPreview::handleIndentTag(const std::string& tag)
{
    const double sw = state_.spaceWidth;
    if (startsWithNoCase(tag, "<in") && tag.size() > 3) {
        // "<inN" sets the indent to N tab stops of seven spaces: with a space width of 4, N = 3
        // gives 84. The indent takes effect on lines that start later.
        state_.indent = sw * double(float(tagNumber(restAfter(tag, 3))) * 7.0f);
    } else if (startsWithNoCase(tag, "<ti") && tag.size() >= 4) {
        const std::string_view params = restAfter(tag, 3);
        const std::size_t at = params.find('@');
        const float n = float(tagNumber(params.substr(0, at)));
        state_.indent = sw * double(7.0f * n);
        // "<tiN" always begins on an empty line.
        if (!currentLine_->isNewLine())
            newLine(state_.indent, lineHeight_);
        if (at == std::string_view::npos) {
            currentLine_->shiftTo(state_.indent);
        } else {
            // With a label, the label is placed one tab stop left of the indent. The line then
            // moves to one space width short of the indent and adds a pending space. With a space
            // width of 4 and N = 2, the label sits at 28, then the line moves to 52.
            currentLine_->shiftTo(sw * double(7.0f * (n - 1.0f)));
            placeWord(std::string(params.substr(at + 1)));
            currentLine_->shiftTo(sw * double(7.0f * n - 1.0f));
            currentLine_->addSpace();
        }
    } else if (startsWithNoCase(tag, "<t") && tag.size() >= 3) {
        // "<tN" tabs within the current line only; the indent is unchanged.
        currentLine_->shiftTo(sw * double(float(tagNumber(restAfter(tag, 2))) * 7.0f));
    } else {
        return false;
    }
    return true;
}

void RichTextPreview::bulletItem(const std::string& tag)
{
    const double sw = state_.spaceWidth;
    // An item on a line that holds text starts a new line half a line lower; an empty line is used
    // as it is.
    if (!currentLine_->isNewLine()) {
        newLine(state_.indent, lineHeight_);
        currentLine_->shiftDown(double(float(lineHeight_ * 0.5)));
    }
    // "<li" means level 1 and "<liN" means level N. Levels 1 to 6 pick a marker, while a non-digit
    // reads 0 and gets the round bullet. "<liN@text" uses the text after '@' as the marker.
    const int level = tag.size() == 3 ? 1 : digitAt(tag, 3);
    std::string marker = level >= 1 && level <= 6 ? kListMarkers[level - 1] : "●";
    if (tag.size() > 4 && tag[4] == '@')
        marker = std::string(restAfter(tag, 5));
    // The marker is drawn at 70% of the size. The two moveOriginDown calls shift only the marker
    // and then undo the shift; e is three quarters of the height difference, so heights of 12
    // against 18 give e = -4.5.
    const TextFont markerFont = currentFont_.withSize(0.7 * currentFont_.pointSize);
    const double e = double(
        float((services_.measurer->measure(" ", markerFont).height - lineHeight_) * 3 * 0.25));
    currentLine_->shiftTo(sw * 7 * level);
    currentLine_->changeFont(markerFont);
    currentLine_->moveOriginDown(-e);
    placeWord(marker);
    currentLine_->changeFont(currentFont_);
    currentLine_->moveOriginDown(e);
    // Text after the marker, and wrapped lines later, start one tab stop past it: at level 1 with
    // a space width of 4, the marker sits at 28 and the text at 56.
    state_.indent = sw * (7 * level + 7);
    currentLine_->shiftTo(state_.indent);
}

void RichTextPreview::numberedItem(const std::string& tag)
{
    const double sw = state_.spaceWidth;
    if (!currentLine_->isNewLine()) {
        newLine(state_.indent, lineHeight_);
        currentLine_->shiftDown(double(float(lineHeight_ * 0.5)));
    }
    const int level = tag.size() == 3 ? 1 : digitAt(tag, 3);
    // "<ol2@pr" means level 2 in the "pr" style; a missing or unknown style falls back to "da".
    std::string style = tag.size() >= 7 && tag[4] == '@' ? tag.substr(5, 2) : "da";
    if (!numberingLabel(style, 0))
        style = "da";
    // Each level and style pair keeps its own counter, such as "2pr", so different styles at one
    // level count separately.
    const std::string key = std::to_string(level) + style;
    long long n = 0;
    // "<ol2@pr@5" restarts the counter so that this item is labelled 5.
    if (tag.size() >= 9 && tag[7] == '@')
        n = (long long)tagInteger(restAfter(tag, 8)) - 1;
    else if (auto counter = state_.listCounters.find(key); counter != state_.listCounters.end())
        n = counter->second;
    // An index outside 0 to 25 gets a round bullet, but the counter still advances.
    const std::string label = n >= 0 && n < 26 ? *numberingLabel(style, int(n)) : "●";
    state_.listCounters[key] = n + 1;
    currentLine_->shiftTo(sw * 7 * level);
    placeWord(label);
    state_.indent = sw * (7 * level + 7);
    currentLine_->shiftTo(state_.indent);
}

void RichTextPreview::numberedHeading(const std::string& tag)
{
    const double sw = state_.spaceWidth;
    // "<nD" puts a heading at D tab stops; when the line already holds text, a new line is started
    // at that position instead.
    const int level = digitAt(tag, 2);
    const double h = sw * 7 * level;
    if (currentLine_->isNewLine())
        currentLine_->shiftTo(h);
    else
        newLine(h, lineHeight_);
    currentLine_->shiftDown(double(float(lineHeight_ * 0.5)));

    std::optional<long long> start;
    // Any character after the level digit is skipped, and the rest is read as the heading's
    // number: "<n1@3" sets level 1 to 3.
    if (tag.size() >= 4)
        start = tagInteger(restAfter(tag, 4));
    long long number = start.value_or(-1);
    // Levels 0 to 6 have counters; each heading resets every deeper level to 0. Levels 7 to 9
    // bypass the counters and use the given number, or -1.
    if (level >= 0 && level <= 6) {
        auto& counters = state_.headings;
        counters[level] = start ? *start : counters[level] + 1;
        for (int deeper = level + 1; deeper <= 6; ++deeper)
            counters[deeper] = 0;
        number = counters[level];
    }
    char label[32];
    std::snprintf(label, sizeof label, "%lld.", number);
    if (!currentLine_->drawWord(label, true)) {
        newLine(state_.indent, lineHeight_);
        currentLine_->drawWord(label, true);
    }
    state_.indent = sw * (7 * level + 7);
    // Numbers up to 99 tab to the indent; a longer label leaves the text where the label ends.
    if (number <= 99)
        currentLine_->shiftTo(state_.indent);
}

bool RichTextPreview::handleListTag(const std::string& tag)
{
    if (startsWithNoCase(tag, "<li") && tag.size() >= 3)
        bulletItem(tag);
    else if (startsWithNoCase(tag, "<ol") && tag.size() >= 3)
        numberedItem(tag);
    else if (startsWithNoCase(tag, "<n") && tag.size() >= 3)
        numberedHeading(tag);
    else
        return false;
    return true;
}

void RichTextPreview::fontSizeTag(const std::string& tag)
{
    // The font and colour are both saved, so "</fs" can restore them.
    state_.fonts.push_back(currentFont_);
    state_.colors.push_back(currentColor_);
    const float size = float(tagNumber(restAfter(tag, 3)));
    // The size is relative to 15 points: "<fs20" on a 15-point base gives 20, and on an 18-point
    // base gives 24; a size of 0 or less keeps the font.
    if (size > 0)
        currentFont_ = currentFont_.withSize(fontSize_ * double(size / 15.0f));
    if (const std::size_t at = tag.find('@'); at != std::string::npos)
        if (auto color = convertColorString(tag.substr(at + 1)))
            currentColor_ = *color;
    const double h = services_.measurer->measure(" ", currentFont_).height;
    // c is five sixths of how much taller the new font's line is than the base line. When
    // positive, the line grows by c and the baseline is lowered by -c; c is saved for "</fs".
    // Heights of 24 and 18 give 5.
    const double c = double(float((h - lineHeight_) * 5 / 6));
    if (c > 0)
        currentLine_->shiftDown(c);
    state_.offsets.push_back(c);
    currentLine_->moveOriginDown(-c);
    currentLine_->changeFont(currentFont_);
    currentLine_->changeColor(currentColor_);
}

void RichTextPreview::alignLine(int alignment)
{
    if (!currentLine_->isNewLine())
        newLine(state_.indent, lineHeight_);
    currentLine_->changeAlignment(alignment);
}

bool RichTextPreview::handleStyleTag(const std::string& tag)
{
    // The last offset is never removed, so an extra closing tag reads the base offset of 0 again.
    auto popOffset = [this] {
        const double d = state_.offsets.back();
        if (state_.offsets.size() > 1)
            state_.offsets.pop_back();
        return d;
    };
    if (startsWithNoCase(tag, "<a@") && tag.size() > 3) {
        currentLine_->startLink(tag.substr(3), linkColor_);
    } else if (equalsNoCase(tag, "</a")) {
        currentLine_->endLink();
    } else if (startsWithNoCase(tag, "<fs") && tag.size() > 3) {
        fontSizeTag(tag);
    } else if (equalsNoCase(tag, "</fs")) {
        // "</fs" restores the font and colour, moves the baseline back by the saved offset, and
        // removes the added height when that offset was positive.
        popFont();
        currentColor_ = state_.colors.back();
        if (state_.colors.size() > 1)
            state_.colors.pop_back();
        const double d = popOffset();
        currentLine_->moveOriginDown(d);
        if (d > 0)
            currentLine_->setHeight(currentLine_->size().height - d);
        currentLine_->changeColor(currentColor_);
    } else if (equalsNoCase(tag, "<sub") || equalsNoCase(tag, "<super")) {
        const bool sub = equalsNoCase(tag, "<sub");
        // Sub- and superscripts use 70% of the base size. The baseline moves down 0.4 line for
        // <sub> and up 0.1 line for <super>, and the amount is saved for the closing tag.
        pushFont(currentFont_.withSize(double(float(fontSize_ * 0.7))));
        const double d = double(float(lineHeight_ * (sub ? 0.4 : 0.1)));
        state_.offsets.push_back(d);
        currentLine_->moveOriginDown(sub ? d : -d);
    } else if (equalsNoCase(tag, "</sub") || equalsNoCase(tag, "</super")) {
        const double d = popOffset();
        // The closing tag's own name decides which way the baseline moves back.
        currentLine_->moveOriginDown(equalsNoCase(tag, "</sub") ? -d : d);
        popFont();
    } else if (equalsNoCase(tag, "<center")) {
        // An alignment tag on a line that holds text starts a new line first. Every closing
        // alignment tag returns to left alignment.
        alignLine(AlignCenter);
    } else if (equalsNoCase(tag, "<right")) {
        alignLine(AlignRight);
    } else if (equalsNoCase(tag, "<full")) {
        alignLine(AlignJustified);
    } else if (equalsNoCase(tag, "<left") || equalsNoCase(tag, "</center") || equalsNoCase(tag, "</left") ||
               equalsNoCase(tag, "</right") || equalsNoCase(tag, "</full")) {
        alignLine(AlignLeft);
    } else if (startsWithNoCase(tag, "<hr")) {
        // The rule is 1.5 thick by default, and also when the number reads 0; its colour follows
        // '@' and is black otherwise.
        double thickness = tag.size() == 3 ? 1.5 : tagNumber(restAfter(tag, 3));
        if (thickness == 0)
            thickness = 1.5;
        const std::size_t at = tag.find('@');
        const auto color = convertColorString(at == std::string::npos ? "#000000" : tag.substr(at + 1));
        if (!currentLine_->isNewLine())
            newLine(state_.indent, lineHeight_);
        const Point o = currentLine_->origin();
        // The rule starts a quarter line below the line origin and spans the whole block width.
        // The next line starts a further quarter line down.
        currentLine_->drawRect({{o.x, o.y + 0.25 * lineHeight_}, {currentBlock_->size().width, thickness}}, 0,
                               std::nullopt, color);
        newLine(state_.indent, lineHeight_);
        currentLine_->shiftDown(0.25 * lineHeight_);
    } else {
        return false;
    }
    return true;
}

} // namespace fb
