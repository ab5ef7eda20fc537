// Porter's suffix-stripping stemmer, so that search and highlighting agree
// on which words belong together ("measuring", "Measure" and "measures").
#pragma once

#include <string>

namespace fb {

class PorterStemmer {
public:
    // Lower-cases the word, trims white space and then punctuation from both
    // ends, and stems the first 255 bytes. Words of one or two letters come
    // back as they are.
    static std::string stemFromString(const std::string& word);
};

inline std::string stem(const std::string& word)
{
    return PorterStemmer::stemFromString(word);
}

} // namespace fb
