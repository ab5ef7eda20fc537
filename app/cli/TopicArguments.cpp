/*
 * Parses the shared topic options into a TopicArguments, then builds a Topic from a link, applies
 * each --set to its field in the given order, and runs the layout passes last.
 */
#include "app/cli/TopicArguments.h"

#include "app/cli/Command.h"
#include "core/calc/EntryField.h"
#include "core/calc/ListField.h"
#include "core/calc/Topic.h"

#include <charconv>

namespace fb::cli {
namespace {

void applySetting(Topic& topic, const Setting& setting)
{
    // dynamic_cast of a null pointer gives null, so a field id that finds no field also ends in
    // the UsageError.
    Field* field = topic.fieldForId(setting.fieldId);
    if (auto* entry = dynamic_cast<EntryField*>(field))
        entry->changeValue(setting.text);
    else if (auto* list = dynamic_cast<ListField*>(field))
        list->selectKey(setting.text);
    else
        throw UsageError{"no entry or list field '" + setting.fieldId + "' in topic " + topic.topicId};
}

} // namespace

TopicArguments parseTopicArguments(const std::vector<std::string>& args)
{
    TopicArguments parsed;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--set" || a == "--passes") {
            if (i + 1 >= args.size())
                throw UsageError{a + " needs a value"};
            const std::string& value = args[++i];
            if (a == "--set") {
                // Split at the first '=': "a=b=c" sets field a to "b=c", "a=" sets an empty text,
                // and "=x" is refused.
                const std::size_t equals = value.find('=');
                if (equals == std::string::npos || equals == 0)
                    throw UsageError{"--set takes FIELD=TEXT"};
                parsed.settings.push_back({value.substr(0, equals), value.substr(equals + 1)});
            } else {
                const auto end = value.data() + value.size();
                // The whole value must be a number: "2x" stops early and is refused, and "-1"
                // parses but fails the check. A repeated --passes keeps the last.
                auto [ptr, ec] = std::from_chars(value.data(), end, parsed.passes);
                if (ec != std::errc() || ptr != end || parsed.passes < 0)
                    throw UsageError{"--passes takes a whole number from 0"};
            }
        } else if (a.rfind("--", 0) == 0) {
            // Only a leading "--" marks an option, so "-x" is taken as a word.
            throw UsageError{"unknown option " + a};
        } else {
            parsed.words.push_back(a);
        }
    }
    return parsed;
}

std::unique_ptr<Topic> buildTopic(Library& library, const std::string& link, const TopicArguments& arguments)
{
    // A link as the text writes it ("cc:21") names the same topic as its id.
    const std::string topicId = link.rfind("cc:", 0) == 0 ? link.substr(3) : link;
    auto topic = std::make_unique<Topic>(topicId, &library);
    // Settings apply in order, so a later --set of the same field wins; with --passes 0 no refresh
    // runs.
    for (const Setting& setting : arguments.settings)
        applySetting(*topic, setting);
    for (int pass = 0; pass < arguments.passes; ++pass)
        topic->refreshFields();
    return topic;
}

} // namespace fb::cli
