#include "app/content/SearchText.h"

#include "app/content/MarkupTags.h"

#include <cctype>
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
        auto bar = line.find('|');
        if (bar != std::string::npos && line.find('|', bar + 1) != std::string::npos)
            continue; // more than two parts: the list skips the entry
        out += ' ';
        out += bar == std::string::npos ? line : line.substr(bar + 1);
    }
    return out;
}

void appendPlain(std::string& text, const std::string& markup)
{
    auto plain = markupPlainText(markup);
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
        if (field->stringOr("fieldType", "") == "list" && field->stringOr("fromDb", "") != "YES")
            appendPlain(text, listDisplayTexts(field->stringOr("keyValues", "")));
    }
    return text;
}

std::vector<std::string> searchWords(const std::string& text)
{
    std::vector<std::string> words;
    std::string word;
    for (unsigned char c : text) {
        if (c >= 0x80 || std::isalnum(c)) {
            word += char(std::tolower(c));
        } else if (!word.empty()) {
            words.push_back(word);
            word.clear();
        }
    }
    if (!word.empty())
        words.push_back(word);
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
        if (topic && topic->stringOr("type", "") != "section" && seen.insert(id).second)
            order.push_back(id);
    };
    auto settings = root.getDict("library");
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
    for (const auto& id : topics->keys())
        add(id);
    return order;
}

} // namespace fb::content
