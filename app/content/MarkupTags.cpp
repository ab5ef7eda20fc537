/*
 * Splits markup into white-space chunks, then splits each chunk into text pieces and tags. The tag
 * walk and the plain text are both built on these two scanners, so both read tags the same way.
 */
#include "app/content/MarkupTags.h"

#include "app/content/SubstitutionTags.h"

#include <cctype>
#include <cstring>

namespace fb::content {
namespace {

bool isSpace(char c)
{
    return std::isspace(static_cast<unsigned char>(c)) != 0;
}

// Calls onText for the text pieces and onTag for the tags of one chunk.
template <typename OnText, typename OnTag>
void scanChunk(const std::string& chunk, OnText onText, OnTag onTag)
{
    std::size_t pos = 0;
    while (pos < chunk.size()) {
        const std::size_t open = chunk.find('<', pos);
        if (open == std::string::npos) {
            onText(chunk.substr(pos));
            return;
        }
        if (open > pos)
            onText(chunk.substr(pos, open - pos));
        const std::size_t close = chunk.find('>', open);
        if (close == std::string::npos) {
            onText(chunk.substr(open));
            return;
        }
        onTag(chunk.substr(open + 1, close - open - 1));
        // Every ">" that follows the tag's closing one is skipped as well, so "<b>>oak" gives the
        // tag "b" and the text "oak".
        pos = close;
        while (pos < chunk.size() && chunk[pos] == '>')
            ++pos;
    }
}

template <typename OnChunk>
void forEachChunk(const std::string& text, OnChunk onChunk)
{
    std::size_t pos = 0;
    while (pos < text.size()) {
        while (pos < text.size() && isSpace(text[pos]))
            ++pos;
        std::size_t end = pos;
        while (end < text.size() && !isSpace(text[end]))
            ++end;
        if (end > pos)
            onChunk(text.substr(pos, end - pos));
        pos = end;
    }
}

bool isStyleTag(const std::string& tag)
{
    static const char* const exact[] = {"b", "/b", "i", "/i", "bi", "/bi", "sub", "/sub", "super", "/super", "/fs", "/a"};
    for (const char* name : exact)
        if (tagIs(tag, name))
            return true;
    // Font-size and link tags carry a value after their name, so they are matched by prefix. A
    // bare "fs" or "a@" is not a style tag.
    return (tagStartsWith(tag, "fs") && tag.size() > 2) || (tagStartsWith(tag, "a@") && tag.size() > 2);
}

} // namespace

bool tagIs(const std::string& tag, const char* name)
{
    return tag.size() == std::strlen(name) && tagStartsWith(tag, name);
}

bool tagStartsWith(const std::string& tag, const char* prefix)
{
    const std::size_t n = std::strlen(prefix);
    if (tag.size() < n)
        return false;
    for (std::size_t i = 0; i < n; ++i)
        if (std::tolower(static_cast<unsigned char>(tag[i])) != std::tolower(static_cast<unsigned char>(prefix[i])))
            return false;
    return true;
}

void forEachMarkupTag(const std::string& markup, const std::function<void(const std::string&)>& onTag)
{
    forEachChunk(markup, [&](const std::string& chunk) { scanChunk(chunk, [](const std::string&) {}, onTag); });
}

std::string markupPlainText(const std::string& markup)
{
    std::string spaced;
    forEachChunk(replaceSubstitutionTags(markup, ""), [&](const std::string& chunk) {
        // The leading space keeps neighbouring chunks apart, and a style tag adds nothing. So
        // "<b>oak</b>en" stays "oaken", while "oak<br>leaf" becomes "oak leaf".
        spaced += ' ';
        scanChunk(
            chunk, [&](const std::string& text) { spaced += text; },
            [&](const std::string& tag) {
                if (!isStyleTag(tag))
                    spaced += ' ';
            });
    });
    std::string plain;
    // The second pass collapses runs of spaces and trims both ends, so " oak  leaf" becomes "oak
    // leaf".
    forEachChunk(spaced, [&](const std::string& word) {
        if (!plain.empty())
            plain += ' ';
        plain += word;
    });
    return plain;
}

} // namespace fb::content
