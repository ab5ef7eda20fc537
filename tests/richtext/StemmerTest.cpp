// Porter stems of the reference vocabulary, and the clean-up of a word
// before stemming.
#include "core/richtext/PorterStemmer.h"

#include <gtest/gtest.h>

#include <utility>

namespace fb {
namespace {

TEST(PorterStemmer, ReferenceVocabulary)
{
    const std::pair<const char*, const char*> words[] = {
        {"caresses", "caress"}, {"ponies", "poni"}, {"ties", "ti"}, {"caress", "caress"}, {"cats", "cat"},
        {"feed", "feed"}, {"agreed", "agre"}, {"plastered", "plaster"}, {"bled", "bled"}, {"motoring", "motor"},
        {"sing", "sing"}, {"conflated", "conflat"}, {"troubled", "troubl"}, {"sized", "size"}, {"hopping", "hop"},
        {"tanned", "tan"}, {"falling", "fall"}, {"hissing", "hiss"}, {"fizzed", "fizz"}, {"failing", "fail"},
        {"filing", "file"}, {"happy", "happi"}, {"sky", "sky"}, {"relational", "relat"}, {"conditional", "condit"},
        {"rational", "ration"}, {"valenci", "valenc"}, {"hesitanci", "hesit"}, {"digitizer", "digit"},
        {"conformabli", "conform"}, {"radicalli", "radic"}, {"differentli", "differ"}, {"vileli", "vile"},
        {"analogousli", "analog"}, {"vietnamization", "vietnam"}, {"predication", "predic"}, {"operator", "oper"},
        {"feudalism", "feudal"}, {"decisiveness", "decis"}, {"hopefulness", "hope"}, {"callousness", "callous"},
        {"formaliti", "formal"}, {"sensitiviti", "sensit"}, {"sensibiliti", "sensibl"}, {"triplicate", "triplic"},
        {"formative", "form"}, {"formalize", "formal"}, {"electriciti", "electr"}, {"electrical", "electr"},
        {"hopeful", "hope"}, {"goodness", "good"}, {"revival", "reviv"}, {"allowance", "allow"},
        {"inference", "infer"}, {"airliner", "airlin"}, {"gyroscopic", "gyroscop"}, {"adjustable", "adjust"},
        {"defensible", "defens"}, {"irritant", "irrit"}, {"replacement", "replac"}, {"adjustment", "adjust"},
        {"dependent", "depend"}, {"adoption", "adopt"}, {"homologou", "homolog"}, {"communism", "commun"},
        {"activate", "activ"}, {"angulariti", "angular"}, {"homologous", "homolog"}, {"effective", "effect"},
        {"bowdlerize", "bowdler"}, {"probate", "probat"}, {"rate", "rate"}, {"cease", "ceas"},
        {"controlling", "control"}, {"roll", "roll"}, {"generalizations", "gener"}, {"oscillators", "oscil"},
        {"abominable", "abomin"}, {"archaeology", "archaeolog"}, {"knightly", "knightli"}, {"as", "as"},
        {"is", "is"}, {"news", "new"}, {"ied", "i"}};
    for (const auto& [word, expected] : words)
        EXPECT_EQ(stem(word), expected) << word;
}

TEST(PorterStemmer, LowerCasesAndTrimsBeforeStemming)
{
    EXPECT_EQ(stem("Running,"), "run");
    EXPECT_EQ(stem("  \"Tapes!\" "), "tape");
    EXPECT_EQ(stem(" Measure"), "measur");
    EXPECT_EQ(stem("—dash—"), "dash");
    EXPECT_EQ(stem("$5"), "$5") << "symbols are not punctuation";
    EXPECT_EQ(stem(""), "");
    EXPECT_EQ(stem("A"), "a");
    EXPECT_EQ(stem("café"), "café") << "bytes outside a to z count as consonants";
    EXPECT_EQ(stem(std::string(400, 'b')).size(), 255u);
    EXPECT_EQ(PorterStemmer::stemFromString("Walking"), stem("walking"));
}

} // namespace
} // namespace fb
