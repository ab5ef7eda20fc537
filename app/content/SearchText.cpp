/*
 * Builds the plain text a topic is indexed under and cuts text into index words.
 * searchTextForTopic passes the topic's titles and description, then each field's labels, text and
 * list or range-table words, through markupPlainText and joins the pieces with single spaces.
 * searchWords splits such text into folded words. topicsInReadingOrder gives the order in which
 * topics are visited: first those reached through the library's books and chapters, then the rest.
 */
#include "app/content/SearchText.h"

#include "app/content/MarkupTags.h"
#include "core/library/SearchHitCase.h"

#include <cctype>
#include <cstdlib>
#include <set>
#include <sstream>

namespace fb::content {
namespace {

// The display texts of a list written as "key|text" lines.
std::string listDisplayTexts(const std::string& keyValues)
{
    std::string out;
    std::istringstream lines(keyValues);
    std::string line;
    while (std::getline(lines, line)) {
        // A line without a bar adds itself whole, and a line with one bar adds its part after the
        // bar, each preceded by a space: "a|Apple\nPear" gives " Apple Pear".
        auto bar = line.find('|');
        if (bar != std::string::npos && line.find('|', bar + 1) != std::string::npos)
            continue; // more than two parts: the list skips the entry
        out += ' ';
        out += bar == std::string::npos ? line : line.substr(bar + 1);
    }
    return out;
}

std::vector<std::string> split(const std::string& text, const std::string& separator)
{
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (auto at = text.find(separator); at != std::string::npos; at = text.find(separator, start)) {
        parts.push_back(text.substr(start, at - start));
        start = at + separator.size();
    }
    // The piece after the last separator is always pushed, so the result is never empty: "" gives
    // [""] and "a|b|" gives ["a", "b", ""].
    parts.push_back(text.substr(start));
    return parts;
}

bool isNumber(const std::string& text)
{
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos)
        return false;
    char* end = nullptr;
    std::strtod(text.c_str() + first, &end);
    // True only when strtod consumed at least one character after the leading whitespace and
    // nothing but whitespace follows: " 2.5 " is a number, "2.5 m" is not, and a blank text never
    // is.
    return end != text.c_str() + first && text.find_first_not_of(" \t\r\n", std::size_t(end - text.c_str())) == std::string::npos;
}

// The value texts of a lookup's range table that read as words: numbers are
// left out, and so are the "@value" and "@field" references a value is
// filled with.
std::string rangeValueTexts(const std::string& table)
{
    auto rows = split(table, "\n");
    // Rows are lines, unless the second line is empty; then the rows are taken as separated by
    // blank lines and the table is split at "\n\n".
    if (rows.size() > 1 && rows[1].empty())
        rows = split(table, "\n\n");
    std::string out;
    for (const auto& row : rows) {
        const auto parts = split(row, "|");
        // split never answers an empty list, so parts.back() is the value column.
        if (parts.size() > 3 || isNumber(parts.back()))
            continue;
        out += ' ';
        const std::string& value = parts.back();
        for (std::size_t i = 0; i < value.size(); ++i) {
            if (value[i] != '@') {
                out += value[i];
                continue;
            }
            // The '@' and the run of letters and digits after it are dropped, so the value "@value
            // m" adds " m".
            while (i + 1 < value.size() && std::isalnum(static_cast<unsigned char>(value[i + 1])))
                ++i;
        }
    }
    return out;
}

void appendPlain(std::string& text, const std::string& markup)
{
    auto plain = markupPlainText(markup);
    // Empty pieces are skipped so that no doubled spaces appear.
    if (plain.empty())
        return;
    if (!text.empty())
        text += ' ';
    text += plain;
}

} // namespace

std::string searchTextForTopic(const PlistDict& topic)
{
    std::string text;
    for (const char* key : {"title", "shortTitle", "desc"})
        appendPlain(text, topic.stringOr(key, ""));
    auto fields = topic.getArray("fields");
    if (!fields)
        return text;
    for (const auto& value : *fields) {
        auto field = value.dict();
        if (!field)
            continue;
        for (const char* key : {"label", "shortLabel", "text"})
            appendPlain(text, field->stringOr(key, ""));
        const std::string type = field->stringOr("fieldType", "");
        // Only lists written out in keyValues add their texts; a list whose fromDb is YES adds
        // none.
        if (type == "list" && field->stringOr("fromDb", "") != "YES")
            appendPlain(text, listDisplayTexts(field->stringOr("keyValues", "")));
        else if (type == "lookup")
            appendPlain(text, rangeValueTexts(field->stringOr("valueRanges", "")));
    }
    return text;
}

std::vector<std::string> searchWords(const std::string& text)
{
    std::vector<std::string> words;
    std::string word;
    // Keywords are folded as the search folds what is typed, so that "Über"
    // completes to a keyword written "über" and the other way round.
    for (unsigned char c : text) {
        // Bytes of 0x80 and above stay inside words, so a multi-byte UTF-8 letter is kept whole;
        // every other byte that is not an ASCII letter or digit ends the word.
        if (c >= 0x80 || std::isalnum(c)) {
            word += char(c);
        } else if (!word.empty()) {
            words.push_back(lowercaseText(word));
            word.clear();
        }
    }
    if (!word.empty())
        words.push_back(lowercaseText(word));
    return words;
}

std::vector<std::string> topicsInReadingOrder(const PlistDict& root)
{
    auto topics = root.getDict("topics");
    if (!topics)
        return {};
    std::vector<std::string> order;
    std::set<std::string> seen;
    auto add = [&](const std::string& id) {
        auto topic = topics->getDict(id);
        // An id is kept at most once, only when the topics dictionary holds it and its type is not
        // section.
        if (topic && topic->stringOr("type", "") != "section" && seen.insert(id).second)
            order.push_back(id);
    };
    auto settings = root.getDict("library");
    // Missing settings, books, chapters or id lists are read as empty, so those branches of the
    // walk add nothing.
    auto bookIds = settings ? settings->getArray("books") : nullptr;
    auto books = root.getDict("books");
    auto chapters = root.getDict("chapters");
    for (const auto& bookId : bookIds ? bookIds->strings() : std::vector<std::string>{}) {
        auto book = books ? books->getDict(bookId) : nullptr;
        auto chapterIds = book ? book->getArray("chapters") : nullptr;
        for (const auto& chapterId : chapterIds ? chapterIds->strings() : std::vector<std::string>{}) {
            auto chapter = chapters ? chapters->getDict(chapterId) : nullptr;
            auto topicIds = chapter ? chapter->getArray("topics") : nullptr;
            for (const auto& topicId : topicIds ? topicIds->strings() : std::vector<std::string>{})
                add(topicId);
        }
    }
    // The seen set keeps topics already placed from appearing twice.
    for (const auto& id : topics->keys())
        add(id);
    return order;
}

} // namespace fb::content
