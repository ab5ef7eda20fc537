// outline: the library's title, the first book's chapters with their topics
// in list order, and the reading order from the first topic to the end.
#include "app/cli/Command.h"
#include "app/cli/Json.h"
#include "core/library/Library.h"

#include <ostream>
#include <set>

namespace fb::cli {
namespace {

int runOutline(CliContext& ctx, const std::vector<std::string>& args)
{
    if (!args.empty())
        throw UsageError{"outline takes no arguments"};
    Library library(ctx.env);

    Json chapters = Json::array();
    std::vector<std::string> chapterIds;
    // With no first book there are no chapters, so both the chapter list and the reading order
    // stay empty.
    if (auto first = library.firstBook())
        chapterIds = Book(*first, &library).chapterIds();
    // The chapter tree is built as JSON for either output; text output reads the library again
    // below.
    for (const auto& chapterId : chapterIds) {
        Chapter chapter(chapterId, &library);
        Json topics = Json::array();
        for (const auto& topicId : chapter.topicIds())
            topics.push(Json::object()
                            .set("topicId", topicId)
                            .set("type", library.typeForTopic(topicId))
                            .set("title", library.topicTitleForTopic(topicId)));
        chapters.push(Json::object()
                          .set("chapterId", chapterId)
                          .set("title", library.chapterTitleForChapter(chapterId))
                          .set("section", library.sectionTitleForChapter(chapterId))
                          .set("topics", topics));
    }

    // Walk the reading order as the page turns would, stopping should the
    // content ever lead back to a topic already visited.
    std::vector<std::string> order;
    // The walk starts at the first chapter's first topic and follows each topic's successor within
    // that topic's own chapter; a topic with no chapter passes an empty id.
    if (!chapterIds.empty()) {
        std::set<std::string> seen;
        auto topic = library.firstTopicInChapterId(chapterIds.front());
        // insert answers false for a topic already seen, so a loop from A to B and back to A gives
        // the order A, B and stops.
        while (topic && seen.insert(*topic).second) {
            order.push_back(*topic);
            auto chapterId = library.chapterIdForTopic(*topic).value_or("");
            topic = library.nextTopicForTopic(*topic, chapterId);
        }
    }

    std::ostream& out = *ctx.out;
    const std::string title = library.title.value_or("???");
    if (ctx.json) {
        Json readingOrder = Json::array();
        for (const auto& id : order)
            readingOrder.push(id);
        out << Json::object().set("title", title).set("chapters", chapters).set("readingOrder", readingOrder) << "\n";
        return 0;
    }
    out << title << "\n";
    for (const auto& chapterId : chapterIds) {
        // Text output queries each chapter again rather than reading the JSON built above; both
        // lists come from the same calls.
        Chapter chapter(chapterId, &library);
        out << "\nchapter " << chapterId << ": " << library.chapterTitleForChapter(chapterId);
        // The section is shown in brackets only when the chapter has one.
        if (auto section = library.sectionTitleForChapter(chapterId))
            out << "  [" << *section << "]";
        out << "\n";
        for (const auto& topicId : chapter.topicIds())
            out << "  " << library.typeForTopic(topicId) << "\t" << topicId << "\t" << library.topicTitleForTopic(topicId) << "\n";
    }
    out << "\nreading order:";
    for (const auto& id : order)
        out << " " << id;
    out << "\n";
    return 0;
}

CommandRegistration outline({"outline", "", "the first book's chapters and topics, and the reading order", runOutline});

} // namespace
} // namespace fb::cli
