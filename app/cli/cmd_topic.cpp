// topic: builds a calculator topic as the topic screen would, applies typed
// values, runs layout passes and prints every field and text passage.
#include "app/cli/Command.h"
#include "app/cli/Json.h"
#include "core/calc/EntryField.h"
#include "core/calc/ListField.h"
#include "core/calc/TextField.h"
#include "core/calc/Topic.h"
#include "core/calc/UnitField.h"
#include "core/library/Library.h"

#include <charconv>
#include <ostream>

namespace fb::cli {
namespace {

struct Setting {
    std::string fieldId;
    std::string text;
};

struct TopicArguments {
    std::string link;
    std::vector<Setting> settings;
    int passes = 2;
};

TopicArguments parseArguments(const std::vector<std::string>& args)
{
    TopicArguments parsed;
    bool haveLink = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--set" || a == "--passes") {
            if (i + 1 >= args.size())
                throw UsageError{a + " needs a value"};
            const std::string& value = args[++i];
            if (a == "--set") {
                const std::size_t equals = value.find('=');
                if (equals == std::string::npos || equals == 0)
                    throw UsageError{"--set takes FIELD=TEXT"};
                parsed.settings.push_back({value.substr(0, equals), value.substr(equals + 1)});
            } else {
                const auto end = value.data() + value.size();
                auto [ptr, ec] = std::from_chars(value.data(), end, parsed.passes);
                if (ec != std::errc() || ptr != end || parsed.passes < 0)
                    throw UsageError{"--passes takes a whole number from 0"};
            }
        } else if (a.rfind("--", 0) == 0) {
            throw UsageError{"unknown option " + a};
        } else if (!haveLink) {
            parsed.link = a;
            haveLink = true;
        } else {
            throw UsageError{"topic takes one LINK"};
        }
    }
    if (!haveLink)
        throw UsageError{"topic needs a LINK"};
    return parsed;
}

void applySetting(Topic& topic, const Setting& setting)
{
    Field* field = topic.fieldForId(setting.fieldId);
    if (auto* entry = dynamic_cast<EntryField*>(field))
        entry->changeValue(setting.text);
    else if (auto* list = dynamic_cast<ListField*>(field))
        list->selectKey(setting.text);
    else
        throw UsageError{"no entry or list field '" + setting.fieldId + "' in topic " + topic.topicId};
}

Json valueJson(const ValuePtr& value)
{
    if (!value)
        return Json();
    return Json::object()
        .set("stringValue", value->stringValue())
        .set("numericValue", value->numericValue())
        .set("dataType", value->dataType())
        .set("errorString", value->errorString());
}

std::optional<std::string> unitsIdOf(const Field& field)
{
    auto* unitField = dynamic_cast<const UnitField*>(&field);
    if (!unitField || !unitField->currentUnits)
        return std::nullopt;
    return unitField->currentUnits->unitsId;
}

std::optional<std::string> textOf(const Field& field)
{
    if (auto* text = dynamic_cast<const TextField*>(&field))
        return text->processedText;
    return std::nullopt;
}

void printJson(std::ostream& out, const Topic& topic)
{
    Json fields = Json::array();
    for (const auto& field : topic.fields) {
        fields.push(Json::object()
                        .set("fieldId", field->fieldId)
                        .set("fieldType", field->fieldType)
                        .set("hidden", field->hidden)
                        .set("value", valueJson(field->value()))
                        .set("unitsId", unitsIdOf(*field))
                        .set("unitsLabel", field->unitsLabel())
                        .set("formatted", field->convertedStringValue())
                        .set("text", textOf(*field)));
    }
    out << Json::object()
               .set("topicId", topic.topicId)
               .set("title", topic.title)
               .set("type", topic.type)
               .set("fields", fields)
        << "\n";
}

void printText(std::ostream& out, const Topic& topic)
{
    out << topic.topicId << ": " << topic.title << " (" << topic.type << ")\n";
    for (const auto& field : topic.fields) {
        out << "  " << field->fieldId << "\t" << field->fieldType << (field->hidden ? " hidden" : "") << "\t"
            << field->convertedStringValue();
        if (const ValuePtr& value = field->value(); value && value->errorString())
            out << "\terror: " << *value->errorString();
        out << "\n";
        if (auto text = textOf(*field)) {
            out << "    | ";
            for (char c : *text)
                out << (c == '\n' ? std::string("\n    | ") : std::string(1, c));
            out << "\n";
        }
    }
}

int runTopic(CliContext& ctx, const std::vector<std::string>& args)
{
    const TopicArguments parsed = parseArguments(args);
    Library library(ctx.env);
    Topic topic(parsed.link, &library);
    for (const Setting& setting : parsed.settings)
        applySetting(topic, setting);
    for (int pass = 0; pass < parsed.passes; ++pass)
        topic.refreshFields();

    if (ctx.json)
        printJson(*ctx.out, topic);
    else
        printText(*ctx.out, topic);
    return 0;
}

CommandRegistration topicCommand({"topic", "LINK [--set FIELD=TEXT]... [--passes N]",
                                  "builds a calculator topic, applies typed values, runs layout passes and prints its fields",
                                  runTopic});

} // namespace
} // namespace fb::cli
