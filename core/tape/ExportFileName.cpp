#include "core/tape/ExportFileName.h"

#include "core/calc/TextParts.h"
#include "core/richtext/Utf8.h"

#include <filesystem>
#include <string_view>

namespace fb {
namespace {

// Longer names cannot be created on the usual file systems.
constexpr std::size_t kMaxFileNameBytes = 255;
constexpr std::string_view kExtension = ".pdf";

bool isControl(char32_t c)
{
    return c < 0x20 || (c >= 0x7F && c <= 0x9F);
}

// Letters and digits. Outside ASCII every character that is not white
// space, punctuation, a control or a Latin-1 sign counts, which keeps the
// letters of every script without a full character database.
bool isAlphanumeric(char32_t c)
{
    if (c < 0x80)
        return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
    return c >= 0xC0 && c != 0xD7 && c != 0xF7 && c != 0xFFFD && !isWhiteSpace(c) && !isPunctuation(c);
}

// Walks the text by character, handing each well-formed character with its
// bytes to visit; bytes that are no UTF-8 sequence are handed one by one as
// U+FFFD so that no caller keeps them.
template <typename Visit>
void forEachCharacter(std::string_view text, Visit visit)
{
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t start = at;
        char32_t c = nextCodePoint(text, at);
        if (at - start == 1 && static_cast<unsigned char>(text[start]) >= 0x80)
            c = 0xFFFD;
        visit(c, text.substr(start, at - start));
    }
}

// Shortens the name, at a character boundary, so that it fits with the
// extension, and appends the extension.
std::string withExtension(std::string stem)
{
    const std::size_t room = kMaxFileNameBytes - kExtension.size();
    if (stem.size() > room) {
        std::size_t cut = room;
        while (cut > 0 && (static_cast<unsigned char>(stem[cut]) & 0xC0) == 0x80)
            --cut;
        stem.resize(cut);
    }
    return stem + std::string(kExtension);
}

} // namespace

std::string tapeExportFileName(const std::string& libraryTitle, const std::string& tapeTitle)
{
    std::string stem;
    bool leading = true;
    forEachCharacter(libraryTitle + " - " + tapeTitle, [&](char32_t c, std::string_view bytes) {
        leading = leading && c == '.';
        const bool unsafe = leading || c == '/' || c == '\\' || c == 0xFFFD || isControl(c);
        stem += unsafe ? std::string_view("_") : bytes;
    });
    return withExtension(std::move(stem));
}

std::string topicExportFileName(const std::string& libraryTitle, const std::string& topicTitle)
{
    std::string stem;
    forEachCharacter(trimWhitespace(libraryTitle + " - " + topicTitle), [&](char32_t c, std::string_view bytes) {
        if (isAlphanumeric(c))
            stem += bytes;
    });
    return withExtension(std::move(stem));
}

std::string exportPath(const std::string& folder, const std::string& fileName)
{
    return (std::filesystem::path(folder) / fileName).string();
}

} // namespace fb
