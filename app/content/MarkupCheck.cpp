/*
 * Checks a text's markup against the library. Each tag found by forEachMarkupTag is sorted by name
 * into links or pictures and movies. A link must use a known scheme or lead to an existing topic
 * that is not a section, and to an existing field when it presets one. A picture or movie must
 * name a file present in the resource folder. Problems go through report with the caller's Place.
 */
#include "app/content/LibraryChecker.h"

#include "app/content/MarkupTags.h"

#include <cctype>
#include <filesystem>

namespace fb::content {
namespace {

// The file a picture tag names: the name is followed by one separator
// (whatever character it is, as the reader skips it) and the file name,
// which runs to the next "@".
std::string firstParameter(const std::string& tag, std::size_t nameLength)
{
    // A tag that ends at or just after its name names no file, and checkImage skips the empty
    // name. For "img:leaf.png@50" with nameLength 3, rest is "leaf.png@50" and the answer is
    // "leaf.png".
    if (tag.size() <= nameLength + 1)
        return "";
    const std::string rest = tag.substr(nameLength + 1);
    return rest.substr(0, rest.find('@'));
}

std::string lower(std::string text)
{
    for (auto& c : text)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

} // namespace

void LibraryChecker::checkMarkup(const std::string& markup, const Place& place)
{
    forEachMarkupTag(markup, [&](const std::string& tag) {
        // imgCaption is tested before img, which is its prefix. The size minimums require a
        // separator and at least one character after "img" (5) or "movie" (7).
        if (tagStartsWith(tag, "a@") && tag.size() > 2)
            checkLink(tag.substr(2), place);
        else if (tagStartsWith(tag, "imgCaption"))
            checkImage(firstParameter(tag, 10), place);
        else if (tagStartsWith(tag, "img") && tag.size() >= 5)
            checkImage(firstParameter(tag, 3), place);
        else if (tagStartsWith(tag, "movie") && tag.size() >= 7)
            checkImage(firstParameter(tag, 5), place);
    });
}

void LibraryChecker::checkLink(const std::string& target, const Place& place)
{
    if (target == "back" || target == "search")
        return;
    const std::string written = "the link " + target;
    const auto colon = target.find(':');
    // The scheme before the colon must have at least two characters, and only the first two, in
    // any case, decide the kind of link. Mail, web and phone links are not examined further.
    if (target.size() <= 3 || colon == std::string::npos || colon < 2) {
        report(place, written + " leads nowhere (links are cc:topic, mailto:, http:, tel: or back)");
        return;
    }
    const std::string prefix = lower(target.substr(0, 2));
    if (prefix == "ma" || prefix == "ht" || prefix == "te")
        return;
    if (prefix != "cc") {
        report(place, written + " leads nowhere (links are cc:topic, mailto:, http:, tel: or back)");
        return;
    }
    // cc:topic, or cc:topic@field=value to open the topic with a field preset.
    const std::string rest = target.substr(colon + 1);
    const std::string topicId = rest.substr(0, rest.find('@'));
    auto topics = section("topics");
    auto topic = topics ? topics->getDict(topicId) : nullptr;
    if (!topic) {
        report(place, written + " names topic " + topicId + ", which does not exist");
        return;
    }
    if (topic->stringOr("type", "") == "section") {
        report(place, written + " names topic " + topicId + ", which is a section row");
        return;
    }
    // For "cc:12@width=3", rest is "12@width=3", at is 2 and fieldId is "width". With no "@", or
    // no "=" after it, there is no preset to check.
    const auto at = rest.find('@');
    const auto equals = rest.find('=', at);
    if (at == std::string::npos || equals == std::string::npos)
        return;
    const std::string fieldId = rest.substr(at + 1, equals - at - 1);
    if (auto fields = topic->getArray("fields"))
        for (std::size_t i = 0; i < fields->size(); ++i)
            if (auto field = fields->dictAt(i); field && field->stringOr("fieldId", "") == fieldId)
                return;
    report(place, written + " presets " + fieldId + ", which is no field of topic " + topicId);
}

void LibraryChecker::checkImage(const std::string& file, const Place& place)
{
    // A name made by substitution is known only when the topic runs.
    if (file.empty() || file.find("[[") != std::string::npos)
        return;
    std::error_code ec;
    // Images are looked up directly in the resource folder, so a name with a folder in it is
    // reported as missing. A lookup that fails also counts as missing.
    if (file.find('/') != std::string::npos || !std::filesystem::is_regular_file(resources_ + "/" + file, ec))
        report(place, "the image " + file + " is missing");
}

} // namespace fb::content
