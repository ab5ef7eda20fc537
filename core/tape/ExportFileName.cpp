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

// Signs, format controls and symbols outside ASCII: what a file name drops
// of a title besides white space and punctuation. Everything else counts as
// a letter, mark or digit, which keeps every script and the numbers of
// titles such as "½" and "m²" without a full character database.
struct CharRange {
    char32_t first;
    char32_t last;
};
constexpr CharRange kNonAlphanumeric[] = {
    {0x80, 0xA9},       {0xAB, 0xB1},       {0xB4, 0xB4},       {0xB6, 0xB8},     {0xBB, 0xBB},
    {0xBF, 0xBF},       {0xD7, 0xD7},       {0xF7, 0xF7},       {0x200B, 0x200F}, {0x2044, 0x2044},
    {0x2052, 0x2052},   {0x2060, 0x206F},   {0x20A0, 0x20CF},   {0x2100, 0x2101}, {0x2103, 0x2106},
    {0x2108, 0x2109},   {0x2114, 0x2114},   {0x2116, 0x2118},   {0x211E, 0x2123}, {0x2125, 0x2125},
    {0x2127, 0x2127},   {0x2129, 0x2129},   {0x212E, 0x212E},   {0x213A, 0x213B}, {0x2140, 0x2144},
    {0x214A, 0x214D},   {0x214F, 0x214F},   {0x2190, 0x23FF},   {0x2500, 0x2BFF},
    {0xE000, 0xF8FF},   {0xFEFF, 0xFEFF},   {0xFFF0, 0xFFFF},   {0x1F000, 0x1FAFF},
};

bool isAlphanumeric(char32_t c)
{
    if (c < 0x80)
        return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
    for (const CharRange& range : kNonAlphanumeric)
        if (c >= range.first && c <= range.last)
            return false;
    return !isWhiteSpace(c) && !isPunctuation(c);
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
