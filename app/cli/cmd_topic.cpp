// topic: builds a calculator topic as the topic screen would, applies typed
// values, runs layout passes and prints every field and text passage.
#include "app/cli/Command.h"
#include "app/cli/Json.h"
#include "app/cli/TopicArguments.h"
#include "app/cli/ValueJson.h"
#include "core/calc/ListField.h"
#include "core/calc/SpacerField.h"
#include "core/calc/TextField.h"
#include "core/calc/Topic.h"
#include "core/calc/UnitField.h"
#include "core/library/Library.h"

#include <ostream>

namespace fb::cli {
namespace {

// Only a unit field with current units has a units id; every other field gives null.
std::optional<std::string> unitsIdOf(const Field& field)
{
    auto* unitField = dynamic_cast<const UnitField*>(&field);
    if (!unitField || !unitField->currentUnits)
        return std::nullopt;
    return unitField->currentUnits->unitsId;
}

// What the field's row shows: a list shows the display text of its choice,
// not the key that is its value.
std::string shownValue(const Field& field)
{
    // A list field shows its selected display text; every other field shows its converted string
    // value.
    if (auto* list = dynamic_cast<const ListField*>(&field))
        return list->selectedValue();
    return field.convertedStringValue();
}

// The markup a passage or a section heading shows, after substitution.
std::optional<std::string> textOf(Field& field)
{
    // Text passages give their processed text, and spacers give their label as a section heading.
    // Every other field gives nothing, which is null in JSON and no passage in text mode.
    if (auto* text = dynamic_cast<const TextField*>(&field))
        return text->processedText;
    if (auto* spacer = dynamic_cast<SpacerField*>(&field))
        return spacer->fieldLabel();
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
                        .set("value", field->value() ? valueJson(*field->value()) : Json())
                        .set("unitsId", unitsIdOf(*field))
                        .set("unitsLabel", field->unitsLabel())
                        .set("formatted", shownValue(*field))
                        .set("text", textOf(*field)));
    }
    out << Json::object()
               .set("topicId", topic.topicId)
               .set("title", topic.title)
               .set("type", topic.type)
               .set("fields", fields)
        << "\n";
}

// Prints one header line and then one tab-separated line per field. Hidden fields are listed too,
// with a "hidden" marker.
void printText(std::ostream& out, const Topic& topic)
{
    out << topic.topicId << ": " << topic.title << " (" << topic.type << ")\n";
    for (const auto& field : topic.fields) {
        out << "  " << field->fieldId << "\t" << field->fieldType << (field->hidden ? " hidden" : "") << "\t"
            << shownValue(*field);
        // A value that carries an error string has it appended after the shown value.
        if (const ValuePtr& value = field->value(); value && value->errorString())
            out << "\terror: " << *value->errorString();
        out << "\n";
        if (auto text = textOf(*field)) {
            out << "    | ";
            // Each newline in the passage starts a new "    | " line, so multi-line passages stay
            // indented under their field.
            for (char c : *text)
                out << (c == '\n' ? std::string("\n    | ") : std::string(1, c));
            out << "\n";
        }
    }
}

int runTopic(CliContext& ctx, const std::vector<std::string>& args)
{
    const TopicArguments parsed = parseTopicArguments(args);
    if (parsed.words.size() != 1)
        throw UsageError{parsed.words.empty() ? "topic needs a LINK" : "topic takes one LINK"};
    Library library(ctx.env);
    reportStateFile(ctx, library);
    const std::unique_ptr<Topic> built = buildTopic(library, parsed.words.front(), parsed);
    // An unknown link is a usage error here, whereas tape add reports it and returns 1.
    if (built->topicId == "???")
        throw UsageError{"no topic '" + parsed.words.front() + "'"};
    const Topic& topic = *built;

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
