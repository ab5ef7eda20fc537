// Images, captioned images with the text column beside them, and movies.
#include "core/richtext/RichTextPreview.h"

#include "core/richtext/MarkupText.h"
#include "core/richtext/ResourceFiles.h"

#include <algorithm>

namespace fb {
namespace {

// "square-corner.avi" is shown as "Square corner".
std::string movieTitle(const std::string& file)
{
    // When there is no slash, npos + 1 wraps to 0 and the whole name is kept.
    std::string title = file.substr(file.find_last_of('/') + 1);
    // dot > 0 keeps a name such as ".avi" whole instead of emptying it.
    if (const std::size_t dot = title.find_last_of('.'); dot != std::string::npos && dot > 0)
        title.erase(dot);
    for (char& c : title)
        if (c == '-' || c == '_')
            c = ' ';
    if (!title.empty() && title[0] >= 'a' && title[0] <= 'z')
        title[0] = char(title[0] - 'a' + 'A');
    return title;
}

std::vector<std::string> splitWords(const std::string& text)
{
    std::vector<std::string> words;
    for (std::size_t at = 0; at < text.size();) {
        // Runs of spaces give no empty words; only ' ' separates, so tabs stay inside words.
        const std::size_t end = std::min(text.find(' ', at), text.size());
        if (end > at)
            words.push_back(text.substr(at, end - at));
        at = end + 1;
    }
    return words;
}

Size reduced(Size size)
{
    // Example: 300 by 200 becomes about 199.8 by 133.2.
    return {double(float(size.width) * 0.666f), double(float(size.height) * 0.666f)};
}

} // namespace

// "NNph" and "NNpw" give a height or width in points, "NNh" and "NNw" a percentage of cellWidth,
// and a bare number a width percentage. The other side keeps the image's proportions. For example,
// 400 by 200 with spec "50" in a 300-point cell gives 150 by 75.
Size RichTextPreview::calcNewImageSize(const std::string& spec, Size imageSize, double cellWidth) const
{
    const float w = float(imageSize.width), h = float(imageSize.height), available = float(cellWidth);
    // A natural size that is zero, negative or NaN gives 0 by 0, which also keeps the ratio
    // divisions from dividing by zero.
    if (!(w > 0 && h > 0))
        return {0, 0};
    const auto numberBefore = [&](std::size_t suffix) {
        // Cuts the suffix length off the end; tagNumber reads only the leading number, so "50ph"
        // and "50 ph" both give 50.
        return float(tagNumber(std::string_view(spec).substr(0, spec.size() - std::min(suffix, spec.size()))));
    };
    float width = w, height = h;
    if (spec.empty()) {
        // natural size
    } else if (containsNoCase(spec, "ph")) {
        height = numberBefore(2);
        width = height * w / h;
    } else if (containsNoCase(spec, "pw")) {
        width = numberBefore(2);
        height = width * h / w;
    } else if (containsNoCase(spec, "h")) {
        height = numberBefore(1) * available / 100.0f;
        width = height * w / h;
    } else if (containsNoCase(spec, "w")) {
        width = numberBefore(1) * available / 100.0f;
        height = width * h / w;
    } else {
        width = float(tagNumber(spec)) * available / 100.0f;
        height = width * h / w;
    }
    // Example: 400 by 200 with "200pw" in a 150-point cell gives 200 by 100, which is scaled to
    // 150 by 75.
    if (available < width)
        return {double(available), double(available / width * height)};
    return {double(width), double(height)};
}

std::optional<RichImage> RichTextPreview::loadImage(const std::string& name) const
{
    // Without an image loader, every image tag draws nothing.
    if (!services_.images)
        return std::nullopt;
    auto path = resourceFilePath(services_.resourceDir, name);
    if (!path)
        return std::nullopt;
    auto size = services_.images->naturalSize(*path);
    if (!size)
        return std::nullopt;
    return RichImage{*path, *size};
}

void RichTextPreview::inlineImage(const std::string& tag)
{
    // The first byte after "<img" is skipped below as the separator, so at least one parameter
    // byte must follow it.
    const std::string_view rest = restAfter(tag, 4);
    if (rest.size() < 2)
        return;
    const auto params = splitParameters(rest.substr(1));
    // params[0] always exists, because splitParameters returns at least one piece.
    const auto image = loadImage(params[0]);
    if (!image)
        return;
    const double available = currentBlock_->size().width;
    // Parameter 1 sizes narrow frames and parameter 2 frames wider than 500 points, defaulting to
    // two thirds of the narrow size; parameter 3 is the opacity.
    const Size first = params.size() > 1 ? calcNewImageSize(params[1], image->size, available) : image->size;
    const Size wide = params.size() > 2 ? calcNewImageSize(params[2], image->size, available) : reduced(first);
    const double alpha = params.size() > 3 ? tagNumber(params[3]) : 1;
    const Size size = frame_.size.width > 500 ? wide : first;
    // When the line has no room, the image is drawn again at the start of a new line.
    if (!currentLine_->drawImage(&*image, size, alpha, 0)) {
        newLine(state_.indent, lineHeight_);
        currentLine_->drawImage(&*image, size, alpha, 0);
    }
}

void RichTextPreview::placeAttribution(const std::string& imageFile)
{
    if (!services_.attribution)
        return;
    const auto credit = services_.attribution(imageFile);
    if (!credit || credit->attribution.empty())
        return;
    const bool linked = !credit->sourceURL.empty();
    if (linked)
        currentLine_->startLink(credit->sourceURL, linkColor_);
    // The credit reads "(by NAME)" or "(by NAME - modified)", wrapped in a link when a source URL
    // is given.
    const bool ownLines = placeCredit("(by " + credit->attribution + (credit->sourceChanged ? " - modified)" : ")"));
    if (linked)
        currentLine_->endLink();
    // A credit that took lines of its own is followed by a line break, so the next text does not
    // continue on its last line.
    if (ownLines)
        newLine(state_.indent, lineHeight_);
}

bool RichTextPreview::placeCredit(const std::string& credit)
{
    // The credit is one unit, followed by a space: whole on a line, on the
    // next one when this one has too little room left.
    if (!currentLine_->fits(credit) && !currentLine_->isNewLine())
        newLine(state_.indent, lineHeight_);
    if (currentLine_->fits(credit)) {
        currentLine_->drawWord(credit, true);
        return false;
    }
    // Too wide for any line: it takes lines of its own, broken between its
    // words but never right after "(by".
    std::vector<std::string> words = splitWords(credit);
    if (words.size() > 1) {
        // Joining the first two words keeps "(by" on the same line as the name that follows it.
        words[0] += " " + words[1];
        words.erase(words.begin() + 1);
    }
    placeWords(words);
    return true;
}

void RichTextPreview::placeWords(const std::vector<std::string>& words)
{
    for (std::size_t i = 0; i < words.size(); ++i) {
        if (i > 0)
            currentLine_->addSpace();
        placeWord(words[i]);
    }
}

void RichTextPreview::openCaption(const std::string& tag)
{
    const std::string_view rest = restAfter(tag, 11);
    // Without text after "<imgCaption" there are no parameters and no image, but the side and gap
    // are still reset.
    const auto params = rest.empty() ? std::vector<std::string>{} : splitParameters(rest.substr(1));
    const auto image = params.empty() ? std::nullopt : loadImage(params[0]);
    const auto param = [&](std::size_t i) -> const std::string* { return i < params.size() ? &params[i] : nullptr; };

    if (const std::string* side = param(3))
        state_.captionSide = equalsNoCase(*side, "Left") ? 0 : equalsNoCase(*side, "Right") ? 2 : 4;
    else
        state_.captionSide = 4;
    state_.captionGap = param(4) ? tagInteger(*param(4)) : 10;
    const double shadow = param(5) ? tagNumber(*param(5)) : 0;
    // Without an image no block is opened, while the side and gap set above stay in state_.
    if (!image)
        return;

    const double available = currentBlock_->size().width;
    // Unlike an inline image, a caption image without a size parameter gets 0 by 0.
    const Size first = param(1) ? calcNewImageSize(*param(1), image->size, available) : Size{0, 0};
    const Size wide = param(2) ? calcNewImageSize(*param(2), image->size, available) : reduced(first);
    const Size size = frame_.size.width > 500 ? wide : first;

    const Point blockOrigin = currentBlock_->origin();
    double x = blockOrigin.x + (available - size.width) * 0.5;
    if (state_.captionSide == 0)
        x = blockOrigin.x;
    else if (state_.captionSide == 2)
        x = blockOrigin.x + available - size.width;
    newBlock({x, currentLine_->nextLineOrigin().y}, {size.width, -1});
    // closeCaption finds this block through state_.captionBlock.
    state_.captionBlock = currentBlock_;
    newLine(0, lineHeight_);
    // The image is drawn at full opacity with the shadow parameter; the caption text after it is
    // half a line lower, smaller, italic, centred and black.
    currentLine_->drawImage(&*image, size, 1, shadow);
    newLine(0, lineHeight_);
    currentLine_->shiftDown(0.5 * lineHeight_);
    currentLine_->changeFont(TextFont::system(0.9 * italicFont_.pointSize, false, true));
    currentLine_->changeAlignment(AlignCenter);
    currentLine_->changeColor(Color{0, 0, 0, 1});
    // The indent is saved for closeCaption and zeroed, so the caption text starts at the caption
    // block's edge.
    state_.savedIndent = int(state_.indent);
    state_.indent = 0;
    placeAttribution(params[0]);
}

void RichTextPreview::closeCaption()
{
    // Without an image there is no caption block, and nothing to close.
    TextBlock* caption = state_.captionBlock;
    if (!caption)
        return;
    state_.captionBlock = nullptr;
    caption->finish();
    TextBlock* parent = caption->popBlock();
    currentBlock_ = parent;
    const Rect d{caption->origin(), caption->size()};
    // The text column takes the parent width minus the caption width and the gap, at the caption's
    // height: a parent of 500, an image of 200 and a gap of 10 give 290.
    const Size column{parent->size().width - d.size.width - state_.captionGap, d.size.height};
    if (state_.captionSide == 0)
        newBlock({d.right() + state_.captionGap, d.origin.y}, column);
    else if (state_.captionSide == 2)
        newBlock({parent->origin().x, d.origin.y}, column);
    else
        currentLine_->finishAlignment();
    state_.indent = state_.savedIndent;
    newLine(state_.indent, lineHeight_);
}

void RichTextPreview::movie(const std::string& tag)
{
    const std::string_view rest = restAfter(tag, 6);
    // In static mode a 40 by 50 placeholder is drawn centred, even when the tag names no movie or
    // the icon is missing.
    if (viewMode_ == StaticMode) {
        if (!currentLine_->isNewLine())
            newLine(state_.indent, lineHeight_);
        currentLine_->changeAlignment(AlignCenter);
        const auto placeholder = loadImage("movie.png");
        currentLine_->drawImage(placeholder ? &*placeholder : nullptr, {40, 50}, 1, 0);
        newLine(state_.indent, lineHeight_);
        // On paper nothing plays: the icon stands over the movie's title.
        if (rest.size() >= 2) {
            const TextFont font = currentLine_->font();
            currentLine_->changeFont(TextFont::system(0.9 * italicFont_.pointSize, false, true));
            // The title comes from the first parameter: "square-corner.avi" gives the words
            // "Square" and "corner".
            placeWords(splitWords(movieTitle(splitParameters(rest.substr(1))[0])));
            newLine(state_.indent, lineHeight_);
            currentLine_->changeFont(font);
        }
        currentLine_->changeAlignment(AlignLeft);
        return;
    }
    if (rest.size() < 2)
        return;
    const auto params = splitParameters(rest.substr(1));
    Size aspect{4, 3};
    // "W:H" sets the ratio used for sizing; without a colon the ratio stays 4 by 3, and a zero
    // side makes calcNewImageSize return 0 by 0.
    if (params.size() > 1 && params[1] != "4:3") {
        const std::size_t colon = params[1].find(':');
        if (colon != std::string::npos)
            aspect = {double(tagInteger(params[1].substr(0, colon))), double(tagInteger(params[1].substr(colon + 1)))};
    }
    auto player = std::make_shared<MoviePlayer>();
    player->file = params[0];
    // The path is empty when the name does not resolve, but the player is placed anyway.
    player->path = resourceFilePath(services_.resourceDir, params[0]);
    const double available = currentBlock_->size().width;
    // Without a size parameter, the player is 0 by 0 in narrow frames.
    const Size first = params.size() > 2 ? calcNewImageSize(params[2], aspect, available) : Size{0, 0};
    const Size wide = params.size() > 3 ? calcNewImageSize(params[3], aspect, available) : reduced(first);
    const Size size = frame_.size.width > 500 ? wide : first;
    if (!currentLine_->drawMovie(player, size)) {
        newLine(state_.indent, lineHeight_);
        currentLine_->drawMovie(player, size);
    }
}

bool RichTextPreview::handleMediaTag(const std::string& tag)
{
    // "<imgCaption" is tested before "<img", since it also starts with "<img".
    if (startsWithNoCase(tag, "<imgCaption") && tag.size() >= 11)
        openCaption(tag);
    else if (equalsNoCase(tag, "</imgCaption"))
        closeCaption();
    else if (startsWithNoCase(tag, "<img") && tag.size() >= 4)
        inlineImage(tag);
    else if (startsWithNoCase(tag, "<movie") && tag.size() >= 6)
        movie(tag);
    else
        return false;
    // Returns true for tags handled here and false for tags left to the caller.
    return true;
}

} // namespace fb
