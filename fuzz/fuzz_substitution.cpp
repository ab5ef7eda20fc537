// The text substitution over a calculator topic with fields of every kind
// (see sampleContent): the input's leading lines "@field=value" type values
// into entry fields and "@field#key" select list entries; the rest is
// substituted as a passage and as a query, and the topic then takes a layout
// pass, which recalculates, reruns its query and saves its state.
#include "core/calc/EntryField.h"
#include "core/calc/ListField.h"
#include "core/calc/Topic.h"
#include "core/library/Library.h"
#include "fuzz/FuzzSupport.h"

#include <string>

using namespace fb;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static fuzz::World world;
    world.plist.clearFiles();
    const auto library = world.open();
    Topic topic("t", library.get());

    std::string_view text = fuzz::asText(data, size);
    int settings = 0;
    while (text.starts_with("@") && ++settings <= 16) {
        const std::size_t end = std::min(text.find('\n'), text.size());
        const std::string_view line = text.substr(1, end - 1);
        text.remove_prefix(std::min(end + 1, text.size()));
        const std::size_t mark = line.find_first_of("=#");
        if (mark == std::string_view::npos)
            continue;
        Field* field = topic.fieldForId(std::string(line.substr(0, mark)));
        const std::string value(line.substr(mark + 1));
        if (auto entry = dynamic_cast<EntryField*>(field); entry && line[mark] == '=')
            entry->changeValue(value);
        else if (auto choice = dynamic_cast<ListField*>(field); choice && line[mark] == '#')
            choice->selectKey(value);
    }
    topic.windowWidth = settings % 2 ? 768 : 320;
    // A query field reset inside a loop rewinds it until the passage's
    // 100,000 passes are spent (TextSubstitution::nextPass): bounded by
    // design, yet minutes under the sanitizers. Such passages are left out.
    if (text.find(".reset") != std::string_view::npos && text.find("next") != std::string_view::npos)
        return 0;

    std::string passage(text);
    topic.processString(passage, "?");
    const SqlQuery query = topic.processSql(std::string(text));
    query.expandedText();
    topic.refreshFields();
    library->saveStates();
    return 0;
}
