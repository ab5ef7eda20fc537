/*
 * Finds "[[...]]" substitution tags in a text and rewrites the text around them. scanTags is the
 * single scanner that all three public functions share: it hands each tag and its bounds to a
 * callback, and the callers copy the text between tags while deciding what each tag becomes.
 * takeBranches keeps a stack of open conditions so that only the chosen branch of each condition
 * is copied.
 */
#include "app/content/SubstitutionTags.h"

#include <algorithm>
#include <cctype>

namespace fb::content {
namespace {

// Calls visit(tag, begin, end) for every tag, begin and end bounding the
// tag with its brackets.
template <typename Visit>
void scanTags(const std::string& text, Visit visit)
{
    std::size_t pos = text.find("[[");
    while (pos != std::string::npos) {
        SubstitutionTag tag;
        const std::size_t contentStart = pos + 2;
        std::size_t close = text.find("]]", contentStart);
        tag.closed = close != std::string::npos;
        if (!tag.closed)
            close = text.size();
        tag.content = text.substr(contentStart, close - contentStart);
        std::size_t start = 0;
        while (true) {
            auto dot = tag.content.find('.', start);
            // Content is split at every '.', so "a.b.c" gives ["a", "b", "c"] and "[[]]" gives
            // [""]; parts always has a first element.
            tag.parts.push_back(tag.content.substr(start, dot == std::string::npos ? std::string::npos : dot - start));
            if (dot == std::string::npos)
                break;
            start = dot + 1;
        }
        const std::size_t end = tag.closed ? close + 2 : close;
        visit(tag, pos, end);
        // Scanning resumes after the tag, so an unclosed tag takes the rest of the text and ends
        // the scan.
        pos = text.find("[[", end);
    }
}

} // namespace

std::vector<SubstitutionTag> findSubstitutionTags(const std::string& text)
{
    std::vector<SubstitutionTag> tags;
    scanTags(text, [&](const SubstitutionTag& tag, std::size_t, std::size_t) { tags.push_back(tag); });
    return tags;
}

std::string replaceSubstitutionTags(const std::string& text, const std::string& replacement)
{
    std::string out;
    std::size_t copied = 0;
    scanTags(text, [&](const SubstitutionTag&, std::size_t begin, std::size_t end) {
        out.append(text, copied, begin - copied);
        out += replacement;
        copied = end;
    });
    out.append(text, copied, std::string::npos);
    return out;
}

std::string takeBranches(const std::string& text, const std::string& replacement, bool conditionsHold)
{
    struct Condition {
        std::string owner;
        bool outerActive;
    };
    std::vector<Condition> open;
    bool active = true;
    std::string out;
    std::size_t copied = 0;
    scanTags(text, [&](const SubstitutionTag& tag, std::size_t begin, std::size_t end) {
        if (active)
            out.append(text, copied, begin - copied);
        copied = end;
        // A tag without a key counts as "value"; keys are compared in lower case, so "[[x.IF]]"
        // also opens a condition.
        std::string key = tag.parts.size() > 1 ? tag.parts[1] : "value";
        std::transform(key.begin(), key.end(), key.begin(), [](unsigned char c) { return char(std::tolower(c)); });
        const std::string& object = tag.parts[0];
        if (key == "_if" || key == "if" || key == "ifnotempty" || key == "_ifodd" || key == "ifodd" || key == "ifipad") {
            // A condition met while the text is inactive is never opened.
            if (active) {
                // The entry remembers whether the surrounding text was active, which else and
                // endif restore: with conditionsHold true, "A[[x.if]]B[[x.else]]C[[x.endif]]D"
                // gives "ABD", and with false it gives "ACD".
                open.push_back({object, active});
                active = conditionsHold;
            }
        } else if (key == "_else" || key == "else") {
            // Else and endif act only when their object owns the innermost open condition;
            // otherwise the tag is dropped and nothing changes.
            if (!open.empty() && open.back().owner == object)
                active = open.back().outerActive && !conditionsHold;
        } else if (key == "_endif" || key == "endif") {
            if (!open.empty() && open.back().owner == object) {
                active = open.back().outerActive;
                open.pop_back();
            }
        } else if (active) {
            out += replacement;
        }
    });
    if (active)
        out.append(text, copied, std::string::npos);
    return out;
}

} // namespace fb::content
