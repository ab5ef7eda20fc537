// What the commands that build a calculator topic share: their arguments
// (words, typed values with --set FIELD=TEXT, layout passes with --passes N)
// and building the topic from them as the topic screen would.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace fb {
class Library;
class Topic;
} // namespace fb

namespace fb::cli {

struct Setting {
    std::string fieldId;
    std::string text;
};

struct TopicArguments {
    std::vector<std::string> words; // the arguments that are no option, in order
    std::vector<Setting> settings;
    int passes = 2;
};

// Throws UsageError for an option it does not know or one without its value.
TopicArguments parseTopicArguments(const std::vector<std::string>& args);

// The topic of the link ("cc:ID" or the bare ID) with the typed values applied and the layout passes
// run. Throws UsageError when a setting names no entry or list field.
std::unique_ptr<Topic> buildTopic(Library& library, const std::string& link, const TopicArguments& arguments);

} // namespace fb::cli
