#include "core/search/SearchTerm.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace fb {
namespace {

// Each with its spaces, so only whole words match; they are taken out in
// this order.
constexpr std::array<std::string_view, 35> kStopWords = {
    " a ",   " an ",   " and ",   " are ",   " as ",  " at ",   " be ",    " but ",  " by ",
    " for ", " if ",   " in ",    " into ",  " is ",  " it ",   " no ",    " not ",  " of ",
    " on ",  " or ",   " s ",     " such ",  " t ",   " that ", " the ",   " their ", " then ",
    " there ", " these ", " they ", " this ", " to ", " was ", " will ", " with ",
};

char asciiLower(char c)
{
    return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
}

bool matchesIgnoringCase(std::string_view text, std::size_t at, std::string_view lowerWord)
{
    if (text.size() - at < lowerWord.size())
        return false;
    for (std::size_t i = 0; i < lowerWord.size(); ++i)
        if (asciiLower(text[at + i]) != lowerWord[i])
            return false;
    return true;
}

// Every occurrence, left to right and never overlapping: after a match the
// search goes on behind it, so "a a" loses only its first "a".
std::string replaceIgnoringCase(const std::string& text, std::string_view lowerWord, char replacement)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        if (matchesIgnoringCase(text, at, lowerWord)) {
            out += replacement;
            at += lowerWord.size();
        } else {
            out += text[at++];
        }
    }
    return out;
}

std::string trimSpacesAndTabs(const std::string& text)
{
    const auto blank = [](char c) { return c == ' ' || c == '\t'; };
    const auto first = std::find_if_not(text.begin(), text.end(), blank);
    const auto last = std::find_if_not(text.rbegin(), std::string::const_reverse_iterator(first), blank).base();
    return std::string(first, last);
}

} // namespace

std::string cleanSearchTerm(const std::string& text)
{
    std::string term = " " + text + " ";
    for (std::string_view word : kStopWords)
        term = replaceIgnoringCase(term, word, ' ');
    std::replace(term.begin(), term.end(), '-', ' ');
    return lowercaseText(trimSpacesAndTabs(term));
}

} // namespace fb
