#include "core/search/SearchTerm.h"

#include <gtest/gtest.h>

namespace fb {
namespace {

struct CleaningCase {
    const char* typed;
    const char* term;
};

class SearchTermCleaning : public testing::TestWithParam<CleaningCase> {};

TEST_P(SearchTermCleaning, GivesTheQueryTerm)
{
    EXPECT_EQ(cleanSearchTerm(GetParam().typed), GetParam().term) << "typed: [" << GetParam().typed << "]";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SearchTermCleaning,
    testing::Values(
        CleaningCase{"The Torque-Wrench of a car", "torque wrench car"},
        CleaningCase{"torque", "torque"},
        CleaningCase{"TORQUE Wrench", "torque wrench"},
        // Stop words go whatever their case, and only as whole words.
        CleaningCase{"THE torque AND wrench", "torque wrench"},
        CleaningCase{"theory then", "theory"},
        CleaningCase{"nuts anD bolts", "nuts bolts"},
        CleaningCase{"the a", ""},
        CleaningCase{"AND", ""},
        CleaningCase{"a", ""},
        CleaningCase{"", ""},
        // Back to back, a stop word's matches share no space, so one copy stays.
        CleaningCase{"a a car", "a car"},
        CleaningCase{"the the the car", "the car"},
        // Hyphens become spaces only after the stop words are gone.
        CleaningCase{"of-the", "of the"},
        CleaningCase{"t-shirt", "t shirt"},
        CleaningCase{"torque-", "torque"},
        CleaningCase{"-", ""},
        // Spaces and tabs are trimmed; inner runs of them stay.
        CleaningCase{"\tTorque  wrench\t ", "torque  wrench"},
        CleaningCase{"torque\n", "torque\n"},
        // Capitals beyond A to Z are made small too; other characters and
        // bytes that are no UTF-8 stay.
        CleaningCase{"Écrou THE Nut", "écrou nut"},
        CleaningCase{"ÜBER Straße ŁÓDŹ ΣΟΦΙΑ МОСТ Ａ", "über straße łódź σοφια мост ａ"},
        CleaningCase{"bad \xff\xc3 BYTES \xe2\x82", "bad \xff\xc3 bytes \xe2\x82"},
        // Quotes and SQL pass through; the text is bound, never spliced.
        CleaningCase{"'; DROP TABLE keywords; --", "'; drop table keywords;"},
        CleaningCase{"\"torque", "\"torque"}));

} // namespace
} // namespace fb
